#pragma once
// A hidden message-only window that records every hook message it is sent,
// reading the record through the hook's own check, an observer hook of each
// kind installed before the hook under test (so it sees only what that hook
// passes on), and typing and clicking through SendInput.

#include <windows.h>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "device_link/input_hook.h"

struct ReceivedHookMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool recordValid = false;
    DWORD vkCode = 0;
    POINT point{};
    DWORD mouseData = 0;
};

struct ObservedInput {
    WPARAM message = 0;
    DWORD vkCode = 0;
};

// Filled by the test window and the observer hooks on the test thread.
extern std::vector<ReceivedHookMessage> g_received;
extern std::vector<ObservedInput> g_observedKeys;
extern std::vector<ObservedInput> g_observedMouse;

template <typename Predicate>
size_t CountReceived(Predicate predicate)
{
    return static_cast<size_t>(std::count_if(g_received.begin(), g_received.end(), predicate));
}

class InputHookTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Pumps this thread's messages (the low-level hooks run from them) until
    // the condition holds or a generous bound passes.
    template <typename Condition>
    bool PumpUntil(Condition condition);

    void TypeKey(WORD virtualKey);
    void Click(DWORD downFlag, DWORD upFlag, DWORD mouseData = 0);
    // Types Caps Lock twice (the lock keys always pass on) and waits until
    // the observer has seen both: every event typed before is done with.
    bool FlushKeyboard();
    bool ObserverSawKey(DWORD vkCode) const;
    size_t ObservedMouseCount(WPARAM message) const;

    HWND m_window = nullptr;
    HHOOK m_keyboardObserver = nullptr;
    HHOOK m_mouseObserver = nullptr;
    CDeviceHook m_hook;
};

template <typename Condition>
bool InputHookTest::PumpUntil(Condition condition)
{
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (!condition()) {
        if (::GetTickCount64() >= deadline) {
            return false;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return true;
}
