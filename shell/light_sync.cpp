#include "shell/light_sync.h"

#include "device_link/debug_log.h"
#include "devices/halvorn_usb_device.h"
#include "shell/device_lists.h"

namespace {

constexpr DWORD PASS_WAIT_MS = 1;

}  // namespace

void CLightSync::SetParams(const SyncLightParams& params)
{
    CCriticalSectionGuard guard(m_paramsLock);
    m_params = params;
}

SyncLightParams CLightSync::GetParams() const
{
    CCriticalSectionGuard guard(m_paramsLock);
    return m_params;
}

// An active pass sleeps its 1 ms and reads the stop's flag, as the devices'
// light threads do. Idle is the usual state: it waits on the stop event, so
// a stop never has to wait out an idle second.
void CLightSync::Run(const WorkerStop& stop)
{
    m_pacer.Restart(m_clock->Now());
    for (;;) {
        const bool active = IsActive();
        if (active) {
            RunActivePass();
        }
        // A failed wait ends the thread as a stop does.
        const bool stopped = active ? stop.PauseStopped(*m_clock, PASS_WAIT_MS)
                                    : m_clock->WaitForAny(&stop.Event, 1, m_idleWaitMs) != WAIT_TIMEOUT;
        if (stopped) {
            break;
        }
    }
    DebugLog(L"同步灯光线程设定退出");
}

bool CLightSync::IsActive() const
{
    bool active = false;
    m_devices.ForEach([&active](CHalvornUSBDevice& device) {
        active = active || (device.MainChannel().IsOpen() && device.MainChannel().IsLightSync());
    });
    return active;
}

void CLightSync::RunActivePass()
{
    const DWORD now = m_clock->Now();
    m_pacer.CountTick(LightTickRule::Elapsed2Ms, now);
    const SyncLightParams params = GetParams();
    if (!m_pacer.StepDue(STANDARD_LIGHT_THRESHOLDS, params.speed)) {
        return;
    }
    if (const std::optional<SyncColor> color = RunSyncStep(m_steps, params, now)) {
        SendSyncColor(*color);
    }
}

void CLightSync::SendSyncColor(const SyncColor& color) const
{
    const uint32_t packed = color.Packed();
    m_devices.ForEach([packed](CHalvornUSBDevice& device) {
        if (!device.MainChannel().IsLightSync()) {
            return;
        }
        for (int index = 0; index < device.GetLedCount(); ++index) {
            device.SetLedColor(index, packed);
        }
    });
}
