/*
 * Builds the control tree, the device and the slot rows the discovery tests run on. The
 * SelectorTree constructor makes the named containers, AddDevice then hangs a page, a power
 * control and an entry into them, and UseRows fills the slot table and adds one device for its
 * first row. Entries reach their page and power control by container name and tab index, so the
 * names and the order of adding must agree.
 */
#include "tests/discovery/discovery_fixture.h"

#include "devices/device_option.h"

// Tries all six types, because the device keeps no note here of which sync interfaces a test left
// open.
RecordingDevice::~RecordingDevice()
{
    for (int type : {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER, DEVICE_TYPE_MOUSE,
                     DEVICE_TYPE_MOUSE_RECEIVER, DEVICE_TYPE_MOUSE_PAD, DEVICE_TYPE_HEADSET}) {
        CloseSyncInterface(type);
    }
}

SelectorTree::SelectorTree()
{
    // Set before any control exists, so timers run on the manual clock and fire only when a test
    // advances it.
    manager.SetTimerDriver(&clock);
    root = new CContainerUI;
    entries = new CContainerUI;
    entries->SetName(L"device_select_layout");
    pages = new CTabLayoutUI;
    pages->SetName(L"device_switch");
    powerControls = new CTabLayoutUI;
    powerControls->SetName(L"device_power_switch");
    noDevice = new CControlUI;
    noDevice->SetName(L"No_device_Link");
    for (CControlUI* control : {static_cast<CControlUI*>(entries), static_cast<CControlUI*>(pages),
                                static_cast<CControlUI*>(powerControls), noDevice}) {
        root->Add(control);
    }
    manager.AttachDialog(root);
}

int SelectorTree::AddDevice(RecordingDevice* device, const DeviceIdentity& identity,
                            int deviceIndex)
{
    device->SetDeviceIndex(deviceIndex);
    device->SetDeviceIdentity(identity);
    powerControls->Add(new CControlUI);
    // The page switch owns the device from here on; the device list and the entry only point to
    // it.
    pages->Add(device);
    devices.ListOfType(identity.DeviceType)->push_back(device);

    auto* entry = new CDeviceOptionUI;
    auto* option = new COptionUI;
    option->SetName(L"device_select");
    auto* synchro = new COptionUI;
    synchro->SetName(L"synchro_device_select");
    entry->Add(option);
    entry->Add(synchro);
    entries->Add(entry);
    entry->SetGroup(L"tab_header_device");
    // The page was added last, so count - 1 is its index: 0 for the first device. The power
    // control's index below is found the same way.
    entry->BindTab(L"device_switch", pages->GetCount() - 1);
    entry->SetDeviceKey(L"device_power_switch", powerControls->GetCount() - 1);
    entry->SetDeviceType(identity.DeviceType, identity.SubType);
    entry->SetVisible(false);
    entry->SetDevice(device);
    return entries->GetCount() - 1;
}

void DiscoveryTest::UseRows(const DeviceIdentity* rows, size_t count)
{
    slots.Assign(rows, count);
    device = new RecordingDevice(rows[0].DeviceType);
    ui.AddDevice(device, rows[0], 1);
    attacher.SetBringToFront([this] { ++broughtToFront; });
}

std::vector<DeviceIdentity> CableAndReceiverRows()
{
    const DeviceTableSet& shipped = ShippedDeviceTables();
    std::vector<DeviceIdentity> rows(shipped.Interfaces, shipped.Interfaces + 2);
    // The result has four rows, the cable's at 0 and 1 and the receiver's at 2 and 3, so row 0
    // pairs with 2 and row 1 with 3.
    rows[0].PartnerIndex = 2;
    rows[1].PartnerIndex = 3;
    for (int cable = 0; cable < 2; ++cable) {
        // Copying the cable row keeps its usage page and subtype; only the product, type and
        // partner change.
        DeviceIdentity receiver = rows[cable];
        receiver.ProductId = EMULATED_KEYBOARD_RECEIVER_PRODUCT_ID;
        receiver.DeviceType = DEVICE_TYPE_KEYBOARD_RECEIVER;
        receiver.PartnerIndex = static_cast<uint16_t>(cable);
        rows.push_back(receiver);
    }
    return rows;
}
