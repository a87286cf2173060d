/*
 * Runs the device scanner on a worker thread against an emulated keyboard and checks what a real
 * window receives from it. The test thread owns a message-only window whose procedure records each
 * scanner message along with the slot's claimed state at that moment. The scanner waits inside its
 * send until the window answers, so the test thread has to keep pumping until the worker has
 * ended, even after the stop is set. Records are written and read on that one thread, which is why
 * they need no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "shell/device_scanner.h"
#include "shell/device_tables.h"
#include "tests/support/owned_worker_stop.h"

namespace {

const UINT TEST_INSTANCE_MESSAGE = WM_APP + 7;

// The main window's side of the scanner's messages: each handler reads the
// slot table while the scanner waits in its send, as the attach code does.
class ScanMessageWindow {
public:
    explicit ScanMessageWindow(CDeviceSlotTable& slots) : m_slots(slots)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QorantDiscoveryTestWindow";
        RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window: it is never visible and gets no broadcast
        // messages.
        m_window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, windowClass.hInstance, nullptr);
        // Stored after creation, so messages that arrive during CreateWindowExW find a null
        // pointer in WindowProc and fall through to DefWindowProcW.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ScanMessageWindow() { DestroyWindow(m_window); }
    ScanMessageWindow(const ScanMessageWindow&) = delete;
    ScanMessageWindow& operator=(const ScanMessageWindow&) = delete;

    HWND Handle() const { return m_window; }
    // Pumps this thread's messages until the condition holds or the bound passes.
    template <typename Condition>
    bool PumpUntil(Condition condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            // The 10 ms limit matters for conditions that no message accompanies, such as the
            // worker's ended flag: they are tested again even when the queue stays quiet.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            MSG message;
            // A message sent by another thread is delivered to WindowProc inside PeekMessageW
            // itself; the loop body sees posted messages.
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
        }
        return true;
    }

    struct Received {
        UINT Message;
        WPARAM Slot;
        bool ClaimedThen;
    };
    std::vector<Received> received;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ScanMessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && (message == MSG_DEVICE_ARRIVED || message == MSG_DEVICE_REMOVED ||
                                message == TEST_INSTANCE_MESSAGE)) {
            self->received.push_back(
                Received{message, wParam, self->m_slots.IsClaimed(static_cast<int>(wParam))});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    CDeviceSlotTable& m_slots;
    HWND m_window = nullptr;
};

TEST(ScanThreadWindow, ArrivalsAndRemovalsAreSentAndTheWindowIsToldToShowItselfOnce)
{
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    CDeviceSlotTable slots;
    slots.Assign(ShippedDeviceTables().Interfaces, ShippedDeviceTables().InterfaceCount);
    ScanMessageWindow window(slots);
    CWindowScanEvents events(window.Handle(), TEST_INSTANCE_MESSAGE);
    CDeviceScanner scanner(slots, events);
    OwnedWorkerStop stop;
    // Set after Run returns, so the test can pump until then. Joining straight away would stop the
    // pump and leave a scanner caught in a send waiting forever.
    std::atomic<bool> ended{false};
    std::thread thread([&] {
        scanner.Run(stop.View());
        ended = true;
    });

    auto count = [&](UINT message) {
        size_t found = 0;
        for (const auto& received : window.received) {
            found += received.Message == message ? 1 : 0;
        }
        return found;
    };
    EXPECT_TRUE(window.PumpUntil([&] { return count(TEST_INSTANCE_MESSAGE) == 1; }));
    // Both arrivals are already counted here because the scanner announces its claims before it
    // reports the first pass.
    EXPECT_EQ(2u, count(MSG_DEVICE_ARRIVED));
    keyboard.PlugCable(false);
    EXPECT_TRUE(window.PumpUntil([&] { return count(MSG_DEVICE_REMOVED) == 2; }));
    keyboard.PlugCable(true);
    // Counts run over the whole test, so the replug brings the arrivals to 2 + 2 = 4.
    EXPECT_TRUE(window.PumpUntil([&] { return count(MSG_DEVICE_ARRIVED) == 4; }));
    stop.Set();
    // A scanner inside a send ends once the send is answered.
    EXPECT_TRUE(window.PumpUntil([&] { return ended.load(); }));
    thread.join();

    EXPECT_EQ(1u, count(TEST_INSTANCE_MESSAGE));
    for (const auto& received : window.received) {
        if (received.Message == MSG_DEVICE_ARRIVED) {
            EXPECT_TRUE(received.ClaimedThen) << "claimed before it is announced";
        } else if (received.Message == MSG_DEVICE_REMOVED) {
            EXPECT_FALSE(received.ClaimedThen) << "freed before it is announced";
        }
    }
}

}  // namespace
