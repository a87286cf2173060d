#include "device_link/debug_log.h"
#include "devices/device_kind.h"
#include "devices/device_option.h"
#include "devices/halvorn_usb_device.h"
#include "devices/sync_usage.h"

namespace {

constexpr DWORD LIGHT_STOP_WAIT_MS = 1000;
constexpr DWORD LIGHT_PASS_WAIT_MS = 1;
constexpr DWORD LIGHT_IDLE_TURN_MS = 100;
constexpr DWORD SYNC_PASS_WAIT_MS = 1;

// The sync rows number the second channel's links 0 (cable) and 1 (receiver).
ChannelLink SyncChannelLink(int linkIndex)
{
    return linkIndex == 0 ? ChannelLink::Cable : ChannelLink::Receiver;
}

}  // namespace

void CHalvornUSBDevice::StartLightThread()
{
    StopLightThread();
    m_lightThread.Start([this](const WorkerStop& stop) { RunLightThread(stop); }, L"light");
}

void CHalvornUSBDevice::StopLightThread()
{
    m_lightThread.Stop(LIGHT_STOP_WAIT_MS);
}

void CHalvornUSBDevice::RunLightThread(const WorkerStop& stop)
{
    const LightTickRule rule = DeviceKindOrDefault(m_deviceType).TickRule;
    LightPacer pacer;
    pacer.Restart(LightTick());
    // The pass's 1 ms is slept, not waited on the stop event: a thousand
    // passes a second would otherwise be a thousand round trips to the wine
    // server. The flag read after it keeps a stop prompt.
    while (!stop.PauseStopped(*m_clock, LIGHT_PASS_WAIT_MS)) {
        // Read on every turn, idle or not, so that a test clock sees the
        // thread go round.
        const DWORD now = LightTick();
        // A removed device is looked for again every turn.
        if (!m_mainChannel.IsOpen()) {
            if (IdleLightTurnStopped(stop, LIGHT_IDLE_TURN_MS)) {
                break;
            }
            continue;
        }
        // No frame is made while light output is off, and colours that reach
        // neither the device nor a picture on view change nothing: the
        // thread sleeps until either changes rather than turning all day in
        // the tray. Both changes wake it.
        if (!IsLightOutput() || !IsLightWatched()) {
            if (IdleLightTurnStopped(stop, INFINITE)) {
                break;
            }
            continue;
        }
        // The cross-device light effect owns the colours meanwhile.
        if (m_mainChannel.IsLightSync()) {
            continue;
        }
        pacer.CountTick(rule, now);
        RunLightPass(pacer);
        if (rule == LightTickRule::EveryPass) {
            m_clock->Pause(LIGHT_PASS_WAIT_MS);
        }
    }
    DebugLog(DeviceKindOrDefault(m_deviceType).LightThreadEndText);
}

// The idle waits are long or unbounded: they wait on the stop event, which
// keeps a stop prompt; the stop comes first in the list, so it wins over a
// wake.
bool CHalvornUSBDevice::IdleLightTurnStopped(const WorkerStop& stop, DWORD waitMs)
{
    const HANDLE events[2] = {stop.Event, m_lightWake};
    const DWORD count = m_lightWake != nullptr ? 2 : 1;
    const DWORD waited = m_clock->WaitForAny(events, count, waitMs);
    return waited != WAIT_TIMEOUT && waited != WAIT_OBJECT_0 + 1;
}

void CHalvornUSBDevice::PlayLightSequence(uint8_t liveSpeed)
{
    const LightStepList list{m_stepListLock, m_lightSteps, m_stepCount, m_stepIndex,
                             m_stepListFresh};
    ::PlayLightSequence(m_stepPlayer, list, liveSpeed, LightTick(), m_ledColors);
}

void CHalvornUSBDevice::FlushLightFrame()
{
    CCriticalSectionGuard guard(m_frameLock);
    RenderAreaLights(m_areaLights, m_areaRecords, LightTick(), m_ledColors);
}

void CHalvornUSBDevice::SetAreaRecords(const std::vector<LightInfoRecord>& records)
{
    CCriticalSectionGuard guard(m_frameLock);
    for (size_t index = 0; index < m_areaRecords.size(); ++index) {
        m_areaRecords[index] = index < records.size() ? records[index] : LightInfoRecord{};
    }
    ::RestartAreaLights(m_areaLights, m_areaRecords, m_ledColors.Count());
}

HidLink& CHalvornUSBDevice::SyncLink(int linkIndex)
{
    return m_secondChannel.Link(SyncChannelLink(linkIndex));
}

bool CHalvornUSBDevice::OpenSyncInterface(const wchar_t* path, int interfaceType)
{
    const std::optional<SyncInterfaceRow> row = FindSyncInterface(m_deviceType, interfaceType);
    if (!row) {
        return false;
    }
    StopSyncThread(row->LinkIndex, row->StopWaitMs);
    m_syncLinkOpen[row->LinkIndex].store(false);
    const bool opened = m_secondChannel.OpenLink(SyncChannelLink(row->LinkIndex), path);
    m_syncLinkOpen[row->LinkIndex].store(opened);
    StartSyncThread(interfaceType, row->LinkIndex);
    return opened;
}

void CHalvornUSBDevice::CloseSyncInterface(int interfaceType)
{
    const std::optional<SyncInterfaceRow> row = FindSyncInterface(m_deviceType, interfaceType);
    if (row) {
        CloseSyncLink(row->LinkIndex, row->StopWaitMs);
    }
}

bool CHalvornUSBDevice::ReopenSyncInterface(const wchar_t* path, int interfaceType)
{
    CloseSyncInterface(interfaceType);
    return OpenSyncInterface(path, interfaceType);
}

bool CHalvornUSBDevice::IsSyncInterfaceOpen(int interfaceType) const
{
    const std::optional<SyncInterfaceRow> row = FindSyncInterface(m_deviceType, interfaceType);
    return row && m_syncLinkOpen[row->LinkIndex].load();
}

// The thread stops whether or not its link opened: a thread left polling a
// link that never opened would run until the device goes.
void CHalvornUSBDevice::CloseSyncLink(int linkIndex, DWORD stopWaitMs)
{
    StopSyncThread(linkIndex, stopWaitMs);
    if (m_syncLinkOpen[linkIndex].exchange(false)) {
        m_secondChannel.CloseLink(SyncChannelLink(linkIndex));
    }
}

void CHalvornUSBDevice::StartSyncThread(int interfaceType, int linkIndex)
{
    // The read buffer lives with the thread's block, not on its stack, so a
    // read still in flight after a forced end writes into owned memory.
    auto readBuffer = std::make_shared<std::vector<BYTE>>();
    m_syncThreads[linkIndex].Start([this, interfaceType, linkIndex, readBuffer](const WorkerStop& stop) {
        RunSyncThread(stop, interfaceType, linkIndex, *readBuffer);
    }, L"device sync");
}

void CHalvornUSBDevice::StopSyncThread(int linkIndex, DWORD stopWaitMs)
{
    HidLink& link = SyncLink(linkIndex);
    // The thread's stop event is set before its read is woken, so the woken
    // thread cannot start another read.
    const ThreadStopOutcome outcome =
        m_syncThreads[linkIndex].Stop(stopWaitMs, [&link]() { SetEvent(link.Stop); });
    if (outcome == ThreadStopOutcome::NotRunning) {
        return;
    }
    if (outcome == ThreadStopOutcome::TimedOut || outcome == ThreadStopOutcome::WaitFailed) {
        // The ended reader can no longer clear its pending mark, and closing
        // the link would wait for it for ever; closing the handle ends the read.
        link.ReadPending.store(false);
    }
    // A wake that found no read in progress must not fail the next one.
    ResetEvent(link.Stop);
}

void CHalvornUSBDevice::RunSyncThread(const WorkerStop& stop, int interfaceType, int linkIndex,
                                      std::vector<BYTE>& readBuffer)
{
    HidLink& link = SyncLink(linkIndex);
    // Slept, as the light thread's pass is; the read blocks on the link and
    // is woken by its own stop event.
    while (!stop.PauseStopped(*m_clock, SYNC_PASS_WAIT_MS)) {
        if (!m_syncLinkOpen[linkIndex].load() || link.Input.Buffer.empty()) {
            continue;
        }
        readBuffer.assign(link.Input.Buffer.size(), 0);
        DWORD bytesRead = 0;
        if (!HidLinkReadReport(link, readBuffer.data(), static_cast<DWORD>(readBuffer.size()),
                               HID_LINK_INFINITE, &bytesRead)) {
            continue;
        }
        if (!HidLinkUnpackInput(link.Input.Data.data(), link.Input.Data.size(), readBuffer.data(),
                                bytesRead, HidP_Input, link.PreparsedData)) {
            continue;
        }
        DebugLog(L"接收到自动添加设备的同步信息要求  TEST");
        const int usage = SyncUsageOf(link.Input.Data);
        if (usage == SYNC_USAGE_READ_BACK) {
            DebugLog(L"接收到自动添加设备的同步信息要求");
        }
        m_syncRequests.Push({interfaceType, usage});
    }
    DebugLog(DeviceKindOrDefault(m_deviceType).SyncThreadEndText);
}

void CHalvornUSBDevice::SetSyncRequestWake(std::function<void()> wake)
{
    m_syncRequests.SetWake(std::move(wake));
}

void CHalvornUSBDevice::DrainSyncRequests()
{
    for (const DeviceSyncRequest& request : m_syncRequests.TakeAll()) {
        HandleSyncRequest(request);
    }
}

void CHalvornUSBDevice::HandleSyncRequest(const DeviceSyncRequest& request)
{
    const SyncAction action = SyncActionFor(m_deviceType, request.InterfaceType, request.Usage);
    switch (action.Kind) {
    case SyncActionKind::ReadBack:
        if (m_optionControl != nullptr) {
            m_optionControl->ArmTimer(TIMER_READ_ACTIVE_PROFILE, action.DelayMs);
        }
        break;
    case SyncActionKind::ResetAndReload:
        ResetSelectedProfile();
        LoadProfile();
        if (m_optionControl != nullptr) {
            m_optionControl->ArmTimer(TIMER_READ_ACTIVE_PROFILE, action.DelayMs);
        }
        break;
    case SyncActionKind::ProfileSwitched:
        OnProfileSwitched(request.Usage);
        break;
    case SyncActionKind::DeviceNotify:
        OnDeviceNotify(request.Usage);
        break;
    case SyncActionKind::None:
        break;
    }
}
