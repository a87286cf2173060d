#include "shell/device_scanner.h"

#include "device_link/debug_log.h"
#include "device_link/hid_path.h"

void CWindowScanEvents::OnSlotClaimed(int slot)
{
    SendMessageW(m_window, MSG_DEVICE_ARRIVED, static_cast<WPARAM>(slot), 0);
}

void CWindowScanEvents::OnSlotFreed(int slot)
{
    SendMessageW(m_window, MSG_DEVICE_REMOVED, static_cast<WPARAM>(slot), 0);
}

void CWindowScanEvents::OnFirstPassDone()
{
    PostMessageW(m_window, m_instanceMessage, 0, 0);
}

CDeviceScanner::CDeviceScanner(CDeviceSlotTable& slots, IDeviceScanEvents& events)
    : m_slots(slots), m_events(events)
{
    HidLinkInit(m_probe);
}

CDeviceScanner::~CDeviceScanner() { HidLinkRelease(m_probe); }

// The stop belongs to the owner: a stop set before the thread got here ends
// it before its first pass. The pauses are slept and the flag read after
// each: a wait on the stop event would cost a round trip to the wine server
// ten times a second all day, for a stop that comes at most an interval
// sooner, well within the owner's bound. The interval after a pass and the
// pause before the next are one sleep: nothing but the stop's check came
// between them, and every wake of a sleeping thread costs all day too.
void CDeviceScanner::Run(const WorkerStop& stop)
{
    DWORD pause = DEVICE_SCAN_PASS_PAUSE_MS;
    while (!stop.PauseStopped(*m_clock, pause)) {
        RunPass();
        pause = DEVICE_SCAN_INTERVAL_MS + DEVICE_SCAN_PASS_PAUSE_MS;
    }
    DebugLog(L"抓取设备线程设定退出");
}

void CDeviceScanner::RunPass()
{
    if (!m_slots.AreAllSlotsConnected()) {
        ClaimPresentInterfaces();
        // Even after a failed listing: the window waits for this to show itself.
        if (!m_firstPassDone) {
            m_firstPassDone = true;
            m_events.OnFirstPassDone();
        }
    }
    FreeRemovedSlots();
}

void CDeviceScanner::ClaimPresentInterfaces()
{
    // A failed listing is tried again on the next pass.
    if (!HidLinkBeginEnum(m_probe)) {
        DebugLog(L"HID enumeration failed; trying again on the next pass");
        return;
    }
    while (const wchar_t* path = HidLinkNextPath(m_probe)) {
        ClaimIfServed(path);
    }
    HidLinkFreePaths(m_probe);
}

void CDeviceScanner::ClaimIfServed(const wchar_t* path)
{
    DeviceIdentity identity;
    identity.VendorId = ParseVidFromPath(path);
    identity.ProductId = ParsePidFromPath(path);
    identity.CollectionNumber = ParseColFromPath(path);
    identity.InterfaceNumber = ParseMiFromPath(path);
    identity.Path = path;
    HIDD_ATTRIBUTES attributes = {};
    HIDP_CAPS caps = {};
    if (!m_slots.IsKnownFreeSlot(identity) || !HidLinkProbe(m_probe, path, attributes, caps)) {
        return;
    }
    identity.VendorId = attributes.VendorID;
    identity.ProductId = attributes.ProductID;
    identity.UsagePage = caps.UsagePage;
    identity.Usage = caps.Usage;
    int slot = -1;
    if (m_slots.ClaimDeviceSlot(identity, slot)) {
        m_events.OnSlotClaimed(slot);
    }
}

void CDeviceScanner::FreeRemovedSlots()
{
    for (const ClaimedSlot& claimed : m_slots.ClaimedSlots()) {
        if (!HidLinkPathPresent(claimed.Path.GetData()) &&
            m_slots.FreeClaimedSlot(claimed.Slot, claimed.Path)) {
            m_events.OnSlotFreed(claimed.Slot);
        }
    }
}
