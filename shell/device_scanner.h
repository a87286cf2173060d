#pragma once
// Finds devices by polling: each pass walks the HID interfaces present while
// a slot is free, claims a slot for every served interface that is plugged
// in, and probes the path of every claimed slot to notice its removal. What
// it finds goes to the events; the window's events send the arrival and
// removal messages synchronously, so each is handled before the pass goes on.

#include <windows.h>

#include "device_link/hid_link.h"
#include "devices/tick_clock.h"
#include "devices/worker_stop.h"
#include "shell/app_messages.h"
#include "shell/device_slot_table.h"

constexpr DWORD DEVICE_SCAN_PASS_PAUSE_MS = 1;
constexpr DWORD DEVICE_SCAN_INTERVAL_MS = 100;

class IDeviceScanEvents {
public:
    virtual ~IDeviceScanEvents() = default;
    virtual void OnSlotClaimed(int slot) = 0;
    virtual void OnSlotFreed(int slot) = 0;
    // Once, after the first pass that looked for devices.
    virtual void OnFirstPassDone() = 0;
};

// The main window's side: the two messages sent and the show-yourself message
// posted to the window.
class CWindowScanEvents : public IDeviceScanEvents {
public:
    CWindowScanEvents(HWND window, UINT instanceMessage)
        : m_window(window), m_instanceMessage(instanceMessage)
    {
    }
    void OnSlotClaimed(int slot) override;
    void OnSlotFreed(int slot) override;
    void OnFirstPassDone() override;

private:
    HWND m_window;
    UINT m_instanceMessage;
};

class CDeviceScanner {
public:
    CDeviceScanner(CDeviceSlotTable& slots, IDeviceScanEvents& events);
    ~CDeviceScanner();
    CDeviceScanner(const CDeviceScanner&) = delete;
    CDeviceScanner& operator=(const CDeviceScanner&) = delete;

    // Only while the thread does not run.
    void SetClock(ITickClock& clock) { m_clock = &clock; }
    void RunPass();
    // Passes until the stop is set.
    void Run(const WorkerStop& stop);

private:
    void ClaimPresentInterfaces();
    void ClaimIfServed(const wchar_t* path);
    void FreeRemovedSlots();

    CDeviceSlotTable& m_slots;
    IDeviceScanEvents& m_events;
    ITickClock* m_clock = &SystemTickClock();
    HidLink m_probe;  // used by the scanning thread alone
    bool m_firstPassDone = false;
};
