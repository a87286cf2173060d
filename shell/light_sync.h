#pragma once
// The cross-device light sync: one effect, computed on the light-sync
// thread, written into every LED of every device that follows it. The UI
// thread sets the effect's parameters; the thread reads them once per pass,
// so a step may still show the previous setting.

#include <windows.h>

#include "device_link/critical_section.h"
#include "devices/light_pacing.h"
#include "devices/tick_clock.h"
#include "devices/worker_stop.h"
#include "shell/sync_light_state.h"

class DeviceLists;

class CLightSync {
public:
    // The lists are filled before the thread starts and never change afterwards.
    explicit CLightSync(const DeviceLists& devices) : m_devices(devices) {}
    CLightSync(const CLightSync&) = delete;
    CLightSync& operator=(const CLightSync&) = delete;

    // Only while the thread does not run.
    void SetClock(ITickClock& clock) { m_clock = &clock; }
    // How long an idle pass waits for the stop; a second in the program.
    void SetIdleWaitMs(DWORD waitMs) { m_idleWaitMs = waitMs; }

    void SetParams(const SyncLightParams& params);
    SyncLightParams GetParams() const;

    // The thread's body, until the stop is set.
    void Run(const WorkerStop& stop);
    // True while some device with its channel open follows the effect.
    bool IsActive() const;
    // One pass while active: a tick counted by the clock and, when the
    // effect's speed makes the step due, the step sent.
    void RunActivePass();
    // Every LED of every device in light sync takes the colour.
    void SendSyncColor(const SyncColor& color) const;

private:
    const DeviceLists& m_devices;
    ITickClock* m_clock = &SystemTickClock();
    DWORD m_idleWaitMs = 1000;
    mutable CCriticalSection m_paramsLock;
    SyncLightParams m_params;
    // The thread's own.
    SyncStepState m_steps;
    LightPacer m_pacer;
};
