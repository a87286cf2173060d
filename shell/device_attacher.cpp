#include "shell/device_attacher.h"

#include "device_link/debug_log.h"
#include "devices/halvorn_usb_device.h"

// One row per kind of device: how its slots attach and go.
struct DeviceFamily {
    int WiredType;
    int ReceiverType;  // 0: reached by cable only
    // A family without a receiver keeps the channel as it was made (main
    // link, receiver-sized chunks) and closes only the main link.
    bool SetsConnectionType;
    const wchar_t* ArrivedLine;  // null: nothing written
    const wchar_t* RemovedLine;
    const wchar_t* LostLine;
};

namespace {

const DeviceFamily FAMILIES[] = {
    {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER, true, L"添加一个键盘设备",
     L"删除一个键盘设备", L"键盘设备丢失"},
    {DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE_RECEIVER, true, L"添加一个鼠标设备",
     L"删除一个鼠标设备", L"鼠标设备丢失"},
    {DEVICE_TYPE_MOUSE_PAD, 0, false, L"添加一个鼠标垫设备", L"删除一个鼠标垫设备", nullptr},
    {DEVICE_TYPE_HEADSET, 0, false, nullptr, nullptr, nullptr},
};

const DeviceFamily* FamilyOfType(int deviceType)
{
    for (const DeviceFamily& family : FAMILIES) {
        if (deviceType == family.WiredType ||
            (family.ReceiverType != 0 && deviceType == family.ReceiverType)) {
            return &family;
        }
    }
    return nullptr;
}

void WriteLine(const wchar_t* line)
{
    if (line != nullptr) {
        DebugLog(line);
    }
}

// The interface switch's notion of the same device: ids and type.
bool SameDevice(const DeviceIdentity& a, const DeviceIdentity& b)
{
    return a.VendorId == b.VendorId && a.ProductId == b.ProductId && a.DeviceType == b.DeviceType;
}

bool IsReceiverType(int deviceType)
{
    return deviceType == DEVICE_TYPE_KEYBOARD_RECEIVER || deviceType == DEVICE_TYPE_MOUSE_RECEIVER;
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
    if (const DeviceFamily* family = FamilyOfType(row.DeviceType)) {
        WriteLine(family->ArrivedLine);
        Attach(slot, *family);
    }
    if (m_bringToFront) {
        m_bringToFront();
    }
}

void CDeviceAttacher::OnDeviceRemoved(int slot)
{
    DeviceIdentity row;
    if (!m_slots.GetSlot(slot, row) || !m_slots.IsFree(slot)) {
        return;
    }
    if (const DeviceFamily* family = FamilyOfType(row.DeviceType)) {
        WriteLine(family->RemovedLine);
        OnLost(slot, *family);
    }
}

DeviceIdentity CDeviceAttacher::DeviceIdentityOfSlot(const DeviceIdentity& slot,
                                                     const DeviceFamily& family,
                                                     int slotIndex) const
{
    DeviceIdentity partner;
    if (family.ReceiverType != 0 && slot.DeviceType == family.ReceiverType &&
        m_slots.GetPartner(slotIndex, partner)) {
        return partner;
    }
    return slot;
}

CHalvornUSBDevice* CDeviceAttacher::FindDevice(const DeviceFamily& family,
                                               const DeviceIdentity& identity)
{
    for (CHalvornUSBDevice* device : *m_devices.ListOfType(family.WiredType)) {
        if (device->GetDeviceIdentity() == identity) {
            return device;
        }
    }
    return nullptr;
}

void CDeviceAttacher::Attach(int slot, const DeviceFamily& family)
{
    DeviceIdentity row;
    m_slots.GetSlot(slot, row);
    if (row.SubType == DEVICE_SUBTYPE_NOTIFICATION) {
        AttachSecondaryInterface(slot, row.DeviceType);
        return;
    }
    const bool receiver = family.ReceiverType != 0 && row.DeviceType == family.ReceiverType;
    if (family.ReceiverType != 0 && m_slots.IsPairedInterfaceConnected(slot)) {
        // Online through its other link already.
        if (!receiver) {
            SwitchMouseLink(slot);
        }
        return;
    }
    const DeviceIdentity identity = DeviceIdentityOfSlot(row, family, slot);
    CHalvornUSBDevice* device = FindDevice(family, identity);
    if (device == nullptr || device->MainChannel().IsOpen()) {
        return;
    }
    // A device whose channel did not open is not shown as attached: its slot
    // goes free, so the next scan pass tries again.
    if (!OpenCommandChannel(*device, row, identity, family)) {
        DebugLogFormat(L"Device link did not open, retried on the next pass: %s",
                       row.Path.GetData());
        FreeSlotOf(slot);
        return;
    }
    ShowAttachedEntry(*device, receiver);
}

bool CDeviceAttacher::OpenCommandChannel(CHalvornUSBDevice& device, const DeviceIdentity& slot,
                                         const DeviceIdentity& identity, const DeviceFamily& family)
{
    const bool receiver = family.ReceiverType != 0 && slot.DeviceType == family.ReceiverType;
    CHidProtocol& channel = device.MainChannel();
    if (!channel.Open(receiver ? ChannelLink::Receiver : ChannelLink::Cable, slot.Path.GetData())) {
        return false;
    }
    if (family.SetsConnectionType) {
        channel.SetConnectionType(receiver ? CONNECTION_TYPE_RECEIVER : CONNECTION_TYPE_CABLE);
    }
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
        m_selector.ShowDeviceOption(position, true, !m_selector.AnyEntryShown());
    }
    entry->StartSyncTimer();
}

void CDeviceAttacher::OnLost(int slot, const DeviceFamily& family)
{
    DeviceIdentity row;
    m_slots.GetSlot(slot, row);
    if (row.SubType == DEVICE_SUBTYPE_NOTIFICATION) {
        DetachSecondaryInterface(slot, row.DeviceType);
        return;
    }
    WriteLine(family.LostLine);
    if (family.ReceiverType != 0 && m_slots.IsPairedInterfaceConnected(slot)) {
        // Still online through its other link.
        if (row.DeviceType == family.WiredType) {
            SwitchMouseLink(slot);
        }
        return;
    }
    CHalvornUSBDevice* device = FindDevice(family, DeviceIdentityOfSlot(row, family, slot));
    if (device == nullptr) {
        return;
    }
    device->MainChannel().Close();
    m_selector.RemoveDeviceOption(m_selector.FindEntryOfDevice(device));
}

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
    std::vector<CHalvornUSBDevice*>* list = m_devices.ListOfType(deviceType);
    if (list == nullptr || !m_slots.GetSlot(slot, row)) {
        return;
    }
    const wchar_t* path = row.Path.GetData();
    DeviceIdentity slotPartner;
    const bool slotHasPartner = m_slots.GetPartner(slot, slotPartner);
    for (CHalvornUSBDevice* device : *list) {
        const DeviceIdentity identity = device->GetDeviceIdentity();
        const bool open = device->IsSyncInterfaceOpen(deviceType);
        if (deviceType == DEVICE_TYPE_KEYBOARD || deviceType == DEVICE_TYPE_MOUSE) {
            DeviceIdentity devicePartner;
            if (!open && SameDevice(row, identity)) {
                device->OpenSyncInterface(path, deviceType);
            } else if (open && identity.HasPartner != 0 &&
                       m_slots.GetSlot(identity.PartnerIndex, devicePartner) &&
                       SameDevice(row, devicePartner)) {
                device->ReopenSyncInterface(path, deviceType);
            }
        } else if (IsReceiverType(deviceType)) {
            if (!open && SameDevice(slotHasPartner ? slotPartner : row, identity)) {
                device->OpenSyncInterface(path, deviceType);
            }
        } else if (!open && SameDevice(row, identity)) {
            // A mouse pad or headset has one notification interface each.
            device->OpenSyncInterface(path, deviceType);
            return;
        }
    }
}

void CDeviceAttacher::DetachSecondaryInterface(int slot, int deviceType)
{
    DeviceIdentity row;
    std::vector<CHalvornUSBDevice*>* list = m_devices.ListOfType(deviceType);
    if (list == nullptr || !m_slots.GetSlot(slot, row)) {
        return;
    }
    DeviceIdentity match = row;
    if (IsReceiverType(deviceType)) {
        m_slots.GetPartner(slot, match);
    }
    for (CHalvornUSBDevice* device : *list) {
        if (device->IsSyncInterfaceOpen(deviceType) &&
            SameDevice(match, device->GetDeviceIdentity())) {
            device->CloseSyncInterface(deviceType);
        }
    }
}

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
        WaitReceiverOnline(device.MainChannel(), device.GetTickClock());
        DebugLog(L"获取2");
        device.RequestDeviceStatus();
    }
    if (CDeviceOptionUI* entry = device.GetOptionControl()) {
        entry->StartLinkWatch(LINK_WATCH_AFTER_SWITCH_MS);
    }
}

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
