/*
 * Keeps the device objects, their command channels and their selector entries in step with the
 * slot table. The arrival and removal handlers read the slot again, look up its kind and pass both
 * on to Attach or OnLost. From there a notification interface goes to its device's sync interface,
 * a change beside a link that is still connected goes to SwitchMouseLink, and other cases open or
 * close the command channel and its entry. A slot whose path does not open is freed, which lets
 * the scanner claim it and announce it again.
 */
#include "shell/device_attacher.h"

#include "device_link/debug_log.h"
#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"

namespace {

void WriteLine(const wchar_t* line)
{
    if (line != nullptr) {
        DebugLog(line);
    }
}

// The interface switch's notion of the same device: ids and type.
bool SameDevice(const DeviceIdentity& a, const DeviceIdentity& b)
{
    // Path and subtype are not looked at here, so the rows of two interfaces of one device match.
    return a.VendorId == b.VendorId && a.ProductId == b.ProductId && a.DeviceType == b.DeviceType;
}

}  // namespace

CDeviceAttacher::CDeviceAttacher(CDeviceSlotTable& slots, DeviceLists& devices,
                                 CDeviceSelector& selector)
    : m_slots(slots), m_devices(devices), m_selector(selector)
{
}

void CDeviceAttacher::OnDeviceArrived(int slot)
{
    DeviceIdentity row;
    if (!m_slots.GetSlot(slot, row) || !m_slots.IsClaimed(slot)) {
        return;
    }
    if (const DeviceKind* kind = FindDeviceKindOfSlot(row.DeviceType)) {
        WriteLine(kind->ArrivedLine);
        Attach(slot, *kind);
    }
    // Runs for a claimed slot even when its type has no kind or its channel did not open.
    if (m_bringToFront) {
        m_bringToFront();
    }
}

void CDeviceAttacher::OnDeviceRemoved(int slot)
{
    DeviceIdentity row;
    // The slot is free by now, yet its row is still needed: type, ids and partner of the removed
    // device are all read from it here and in OnLost.
    if (!m_slots.GetSlot(slot, row) || !m_slots.IsFree(slot)) {
        return;
    }
    if (const DeviceKind* kind = FindDeviceKindOfSlot(row.DeviceType)) {
        WriteLine(kind->RemovedLine);
        OnLost(slot, *kind);
    }
}

DeviceIdentity CDeviceAttacher::DeviceIdentityOfSlot(const DeviceIdentity& slot,
                                                     const DeviceKind& kind,
                                                     int slotIndex) const
{
    DeviceIdentity partner;
    // With a receiver in slot 5 whose wired partner is slot 2, the result is row 2, so both links
    // lead to the same device object. A receiver without a partner is known by its own row.
    if (kind.IsReceiverType(slot.DeviceType) && m_slots.GetPartner(slotIndex, partner)) {
        return partner;
    }
    return slot;
}

CHalvornUSBDevice* CDeviceAttacher::FindDevice(const DeviceKind& kind,
                                               const DeviceIdentity& identity)
{
    for (CHalvornUSBDevice* device : *m_devices.ListOfType(kind.DeviceType)) {
        if (device->GetDeviceIdentity() == identity) {
            return device;
        }
    }
    return nullptr;
}

void CDeviceAttacher::Attach(int slot, const DeviceKind& kind)
{
    DeviceIdentity row;
    m_slots.GetSlot(slot, row);
    if (row.SubType == DEVICE_SUBTYPE_NOTIFICATION) {
        AttachSecondaryInterface(slot, row.DeviceType);
        return;
    }
    const bool receiver = kind.IsReceiverType(row.DeviceType);
    // A cable arriving beside a connected receiver takes the channel over. A receiver arriving
    // beside a connected cable changes nothing, and its slot stays claimed for a later switch.
    if (kind.HasReceiver() && m_slots.IsPairedInterfaceConnected(slot)) {
        // Online through its other link already.
        if (!receiver) {
            SwitchMouseLink(slot);
        }
        return;
    }
    const DeviceIdentity identity = DeviceIdentityOfSlot(row, kind, slot);
    CHalvornUSBDevice* device = FindDevice(kind, identity);
    // No device object carries this identity, or its channel is in use already; the slot stays
    // claimed in both cases.
    if (device == nullptr || device->MainChannel().IsOpen()) {
        return;
    }
    // A device whose channel did not open is not shown as attached: its slot
    // goes free, so the next scan pass tries again.
    if (!OpenCommandChannel(*device, row, identity, kind)) {
        DebugLogFormat(L"Device link did not open, retried on the next pass: %s",
                       row.Path.GetData());
        FreeSlotOf(slot);
        return;
    }
    ShowAttachedEntry(*device, receiver);
}

bool CDeviceAttacher::OpenCommandChannel(CHalvornUSBDevice& device, const DeviceIdentity& slot,
                                         const DeviceIdentity& identity, const DeviceKind& kind)
{
    const bool receiver = kind.IsReceiverType(slot.DeviceType);
    CHidProtocol& channel = device.MainChannel();
    // The path is the one of the slot that arrived, while the identity stored below may be the
    // wired partner's: a paired receiver is opened by its own path but recorded under the cable's
    // row.
    if (!channel.Open(receiver ? ChannelLink::Receiver : ChannelLink::Cable, slot.Path.GetData())) {
        return false;
    }
    // A kind without a receiver keeps the channel as it was made (main link,
    // receiver-sized chunks).
    if (kind.HasReceiver()) {
        channel.SetConnectionType(receiver ? CONNECTION_TYPE_RECEIVER : CONNECTION_TYPE_CABLE);
    }
    // Stored only once the channel is open. The notification interfaces and FindSwitchedDevice
    // later match against this identity.
    device.SetDeviceIdentity(identity);
    return true;
}

void CDeviceAttacher::ShowAttachedEntry(CHalvornUSBDevice& device, bool receiver)
{
    const int position = m_selector.FindEntryOfDevice(&device);
    CDeviceOptionUI* entry = m_selector.EntryAt(position);
    if (entry == nullptr) {
        return;
    }
    // A receiver's entry waits until its link reports the device reachable.
    if (!receiver) {
        // The last argument is worked out before this entry is shown, so it is true only when no
        // other entry was visible.
        m_selector.ShowDeviceOption(position, true, !m_selector.AnyEntryShown());
    }
    // Started for a receiver too, although its entry is still hidden.
    entry->StartSyncTimer();
}

void CDeviceAttacher::OnLost(int slot, const DeviceKind& kind)
{
    DeviceIdentity row;
    m_slots.GetSlot(slot, row);
    if (row.SubType == DEVICE_SUBTYPE_NOTIFICATION) {
        DetachSecondaryInterface(slot, row.DeviceType);
        return;
    }
    WriteLine(kind.LostLine);
    if (kind.HasReceiver() && m_slots.IsPairedInterfaceConnected(slot)) {
        // Still online through its other link.
        if (row.DeviceType == kind.DeviceType) {
            SwitchMouseLink(slot);
        }
        return;
    }
    CHalvornUSBDevice* device = FindDevice(kind, DeviceIdentityOfSlot(row, kind, slot));
    if (device == nullptr) {
        return;
    }
    device->MainChannel().Close();
    m_selector.RemoveDeviceOption(m_selector.FindEntryOfDevice(device));
}

// Frees the slot without a removal event, so OnDeviceRemoved does not run for it. If the interface
// is still present, a later scan pass can claim it and send a new arrival.
void CDeviceAttacher::FreeSlotOf(int slot)
{
    DeviceIdentity row;
    if (m_slots.GetSlot(slot, row)) {
        m_slots.FreeClaimedSlot(slot, row.Path);
    }
}

void CDeviceAttacher::AttachSecondaryInterface(int slot, int deviceType)
{
    DeviceIdentity row;
    const DeviceKind* kind = FindDeviceKindOfSlot(deviceType);
    if (kind == nullptr || !m_slots.GetSlot(slot, row)) {
        return;
    }
    const wchar_t* path = row.Path.GetData();
    DeviceIdentity slotPartner;
    const bool slotHasPartner = m_slots.GetPartner(slot, slotPartner);
    for (CHalvornUSBDevice* device : *m_devices.ListOfType(deviceType)) {
        const DeviceIdentity identity = device->GetDeviceIdentity();
        const bool open = device->IsSyncInterfaceOpen(deviceType);
        if (kind->IsReceiverType(deviceType)) {
            // A paired receiver is compared by its wired partner's row, because that is the
            // identity Attach gave the device.
            if (!open && SameDevice(slotHasPartner ? slotPartner : row, identity)) {
                device->OpenSyncInterface(path, deviceType);
            }
        } else if (kind->HasReceiver()) {
            DeviceIdentity devicePartner;
            if (!open && SameDevice(row, identity)) {
                device->OpenSyncInterface(path, deviceType);
            } else if (open && identity.HasPartner != 0 &&
                       m_slots.GetSlot(identity.PartnerIndex, devicePartner) &&
                       SameDevice(row, devicePartner)) {
                device->ReopenSyncInterface(path, deviceType);
            }
        } else if (!open && SameDevice(row, identity)) {
            // A kind reached by cable only has one notification interface.
            device->OpenSyncInterface(path, deviceType);
            // The first match ends the search here, while the branches above go on through the
            // rest of the list.
            return;
        }
    }
}

void CDeviceAttacher::DetachSecondaryInterface(int slot, int deviceType)
{
    DeviceIdentity row;
    const DeviceKind* kind = FindDeviceKindOfSlot(deviceType);
    if (kind == nullptr || !m_slots.GetSlot(slot, row)) {
        return;
    }
    // Chosen as on the attach side: a cable slot is matched by its own row, a paired receiver by
    // its wired partner's.
    DeviceIdentity match = row;
    if (kind->IsReceiverType(deviceType)) {
        m_slots.GetPartner(slot, match);
    }
    for (CHalvornUSBDevice* device : *m_devices.ListOfType(deviceType)) {
        if (device->IsSyncInterfaceOpen(deviceType) &&
            SameDevice(match, device->GetDeviceIdentity())) {
            device->CloseSyncInterface(deviceType);
        }
    }
}

// Looks for either row, because the device may carry the wired one or, when its receiver was
// attached without a partner, the receiver's own. The switch itself does not change the stored
// identity.
CHalvornUSBDevice* CDeviceAttacher::FindSwitchedDevice(const DeviceIdentity& wired,
                                                       const DeviceIdentity& partner)
{
    for (int position = 0; position < m_selector.EntryCount(); ++position) {
        CHalvornUSBDevice* device = m_selector.EntryAt(position)->GetDevice();
        if (device == nullptr) {
            continue;
        }
        const DeviceIdentity identity = device->GetDeviceIdentity();
        if (identity == wired || identity == partner) {
            return device;
        }
    }
    return nullptr;
}

// Both callers pass the cable's slot, whether the cable has just come or just gone. The direction
// is taken from the link the channel is using now, not from the event.
void CDeviceAttacher::SwitchMouseLink(int wiredSlot)
{
    DeviceIdentity wired;
    DeviceIdentity partner;
    if (!m_slots.GetSlot(wiredSlot, wired) || !m_slots.GetPartner(wiredSlot, partner)) {
        return;
    }
    CHalvornUSBDevice* device = FindSwitchedDevice(wired, partner);
    if (device == nullptr) {
        return;
    }
    CHidProtocol& channel = device->MainChannel();
    // On the receiver: the cable came. On the cable: it went.
    const bool toCable = channel.IsWireless();
    // With the cable in slot 2 and PartnerIndex 5, a wireless channel moves to slot 2 and a wired
    // one to slot 5. Slot, row and link must be chosen together, since a failed switch frees the
    // slot whose path was tried.
    const int targetSlot = toCable ? wiredSlot : wired.PartnerIndex;
    const DeviceIdentity& target = toCable ? wired : partner;
    const ChannelLink link = toCable ? ChannelLink::Cable : ChannelLink::Receiver;
    if (!channel.SwitchLink(link, target.Path.GetData())) {
        // Freed, the target's slot arrives again on the next pass and the
        // switch is tried anew.
        DebugLogFormat(L"Link switch did not open %s", target.Path.GetData());
        FreeSlotOf(targetSlot);
        return;
    }
    if (toCable) {
        FinishSwitchToCable(*device);
    } else {
        FinishSwitchToReceiver(*device);
    }
}

void CDeviceAttacher::FinishSwitchToReceiver(CHalvornUSBDevice& device)
{
    device.MainChannel().SetConnectionType(CONNECTION_TYPE_RECEIVER);
    if (device.GetPowerState() != 0) {
        // The result is not used: the status request follows even when the receiver did not report
        // the device online in time.
        WaitReceiverOnline(device.MainChannel(), device.GetTickClock());
        DebugLog(L"获取2");
        device.RequestDeviceStatus();
    }
    // The link watch starts whatever the power state, after the wait above has ended.
    if (CDeviceOptionUI* entry = device.GetOptionControl()) {
        entry->StartLinkWatch(LINK_WATCH_AFTER_SWITCH_MS);
    }
}

// Needs no online wait, unlike the move to the receiver.
void CDeviceAttacher::FinishSwitchToCable(CHalvornUSBDevice& device)
{
    device.MainChannel().SetConnectionType(CONNECTION_TYPE_CABLE);
    if (CDeviceOptionUI* entry = device.GetOptionControl()) {
        entry->StartSyncTimer();
    }
    if (device.GetPowerState() != 0) {
        device.RequestDeviceStatus();
    }
}

bool WaitReceiverOnline(CHidProtocol& channel, ITickClock& clock)
{
    const DWORD start = clock.Now();
    for (int query = 1; query <= RECEIVER_ONLINE_QUERIES; ++query) {
        if (channel.QueryWirelessOnline()) {
            return true;
        }
        // Quick answers are bounded by the count: 26 queries with 25 pauses of 50 ms take about
        // 1250 ms. Slow ones are bounded by the deadline: at 500 ms each, the third ends at 1600
        // ms and is the last. A query already under way is not cut short, so the total can pass
        // 1300 ms.
        const bool last = query == RECEIVER_ONLINE_QUERIES ||
                          clock.Now() - start >= RECEIVER_ONLINE_DEADLINE_MS;
        if (last) {
            break;
        }
        DebugLog(L"获取2.4G模式失败");
        clock.Pause(RECEIVER_ONLINE_PAUSE_MS);
    }
    return false;
}
