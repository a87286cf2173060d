/*
 * Goes through the kind table and, for each kind with a supported device row, builds a power
 * control, a selector entry and a page from layouts, then adds them to three containers. The entry
 * finds its page and power control by index, so the three must be added together or not at all,
 * and the entry is bound only after the other two are in place. The finished page is also recorded
 * in the device lists, where later arrivals look for it.
 */
#include "shell/device_page_builder.h"

#include "device_link/debug_log.h"
#include "devices/device_kind.h"
#include "devices/device_option.h"
#include "devices/halvorn_usb_device.h"
#include "panels/controls/select_panel.h"

const wchar_t* const DEVICE_POWER_LAYOUT = L"XML\\CustomControlXML\\MpDevicePower.xml";

namespace {

const wchar_t* const PAGE_SWITCH = L"device_switch";
const wchar_t* const PAGE_NOT_LOADED_LINE = L"device_page_not_loaded";

struct PageContainers {
    CContainerUI* Pages = nullptr;
    CContainerUI* PowerControls = nullptr;
    CContainerUI* Entries = nullptr;
};

// Null both when no control has the name and when the one found is not a container.
CContainerUI* FindContainer(CPaintManagerUI& manager, const wchar_t* name)
{
    CControlUI* control = manager.FindControl(name);
    return control == nullptr ? nullptr
                              : static_cast<CContainerUI*>(control->GetInterface(DUI_CTR_CONTAINER));
}

// The kind row of a slot, or -1.
int KindRowOfSlot(const DevicePageSetup& setup, int slot, int subType, const DeviceKind& deviceKind)
{
    DeviceIdentity row;
    setup.Slots->GetSlot(slot, row);
    DeviceIdentity ids = row;
    int type = row.DeviceType;
    // For kinds with this flag, a receiver slot is looked up under the cable's type and its
    // partner's ids, so it ends at the same table row as the cable. Other slots are looked up by
    // their own ids and type.
    if (deviceKind.ReceiverSlotFindsCableRow && deviceKind.IsReceiverType(type)) {
        type = deviceKind.DeviceType;
        setup.Slots->GetPartner(slot, ids);
    }
    return FindDeviceOptionRow(*setup.Tables, ids.VendorId, ids.ProductId, type, subType);
}

void SetUpDevice(CHalvornUSBDevice& device, const DevicePageSetup& setup, int kindRow, int slot,
                 const DeviceKind& deviceKind, IDevicePowerView* powerView)
{
    // Kinds and Layouts run in parallel: one row number must serve for both.
    const DeviceKindEntry& kind = setup.Tables->Kinds[kindRow];
    const DeviceLayoutEntry& layout = setup.Tables->Layouts[kindRow];
    DeviceSetUp values;
    values.pageLayout = layout.PageLayout;
    values.mainWindow = setup.MainWindow;
    values.keyCount = layout.KeyCount;
    values.ledCount = layout.LedCount;
    // Either the table row or the index the device object already has, as its kind demands.
    values.deviceIndex = deviceKind.IndexedByKindRow ? kindRow : device.GetDeviceIndex();
    values.powerState = layout.PowerDisplay;
    values.profileName = setup.ProfileBaseName;
    values.modelFolder = kind.KindName;
    // Null when the power layout's control is not a power view.
    values.powerControl = powerView;
    setup.Slots->GetSlot(slot, values.identity);
    values.defaultLightIndex = kind.DefaultLightIndex;
    values.configName = layout.LightListBaseName;
    device.SetUp(values);
}

void SetUpEntry(CDeviceOptionUI& entry, const DeviceKindEntry& kind, CHalvornUSBDevice& device,
                const PageContainers& containers)
{
    entry.ShowSynchro(false);
    entry.SetGroup(kind.TabHeaderControl.GetData());
    // Counts minus one give the last control added, so the page and power control must be in their
    // containers before this runs. After the third page is added the count is 3 and the entry is
    // bound to index 2.
    entry.BindTab(PAGE_SWITCH, containers.Pages->GetCount() - 1);
    entry.SetDeviceKey(kind.PowerSwitchControl.GetData(), containers.PowerControls->GetCount() - 1);
    entry.SetDeviceType(kind.DeviceType, kind.SubType);
    // Hidden until CDeviceAttacher shows it for an attached device.
    entry.SetVisible(false);
    entry.SetDeviceName(kind.KindName.GetData());
    entry.SetDevice(&device);
    entry.SetLinkedControl(device.GetSelectPanel());
}

// A device whose page layout cannot be built still shows in the selector
// when it is plugged in: its page says so, and the log names the layout.
CHalvornUSBDevice* PageNotLoaded(const CDuiString& layout)
{
    DebugLogFormat(L"device page %s could not be built\n", layout.GetData());
    auto* device = new CHalvornUSBDevice;
    auto* line = new CTextUI;
    line->SetName(PAGE_NOT_LOADED_LINE);
    // The text set next is a resource key, not the words to show.
    line->SetResourceText(true);
    line->SetText(L"page_not_loaded_text");
    device->Add(line);
    return device;
}

// Never returns null: a layout that fails, or whose root is not a device, is replaced by the plain
// page. The kind therefore keeps its entry.
CHalvornUSBDevice* BuildDevice(const DevicePageSetup& setup, const CDuiString& layout)
{
    CControlUI* page = setup.BuildLayout(layout);
    if (auto* device = dynamic_cast<CHalvornUSBDevice*>(page)) {
        return device;
    }
    // Reached with null or with a control of another class; deleting null does nothing.
    delete page;
    return PageNotLoaded(layout);
}

void CreateDevicePage(const DevicePageSetup& setup, const PageContainers& containers, int slot,
                      int subType)
{
    DeviceIdentity row;
    setup.Slots->GetSlot(slot, row);
    const DeviceKind* deviceKind = FindDeviceKindOfSlot(row.DeviceType);
    const int kindRow =
        deviceKind == nullptr ? -1 : KindRowOfSlot(setup, slot, subType, *deviceKind);
    if (kindRow < 0) {
        return;
    }
    const DeviceKindEntry& kind = setup.Tables->Kinds[kindRow];
    CControlUI* power = setup.BuildLayout(DEVICE_POWER_LAYOUT);
    CControlUI* option = setup.BuildLayout(kind.OptionLayout);
    CHalvornUSBDevice* device = BuildDevice(setup, setup.Tables->Layouts[kindRow].PageLayout);
    auto* entry = dynamic_cast<CDeviceOptionUI*>(option);
    // Checked before the first Add, because a container takes over what is added to it. Up to here
    // the three controls still belong to this function and can be deleted. A container already
    // filled for this kind would shift the indexes of later ones.
    if (power == nullptr || device == nullptr || entry == nullptr) {
        // Nothing of a kind that cannot be built whole stays behind.
        delete power;
        delete device;
        delete option;
        return;
    }
    containers.PowerControls->Add(power);
    // A power layout whose control shows no reports still takes its place,
    // so the entries' power indexes hold.
    auto* powerView = dynamic_cast<IDevicePowerView*>(power);
    if (powerView != nullptr) {
        powerView->SetDeviceType(deviceKind->DeviceType, subType);
        if (setup.PowerControls != nullptr) {
            setup.PowerControls->push_back(powerView);
        }
    }
    SetUpDevice(*device, setup, kindRow, slot, *deviceKind, powerView);
    containers.Pages->Add(device);
    // Not null, since a kind was found for this same type above.
    setup.Devices->ListOfType(row.DeviceType)->push_back(device);
    containers.Entries->Add(entry);
    // Comes last, as it reads the counts the Add calls have just raised.
    SetUpEntry(*entry, kind, *device, containers);
}

}  // namespace

void CreateAllDevicePages(const DevicePageSetup& setup)
{
    PageContainers containers{FindContainer(*setup.Manager, PAGE_SWITCH),
                              FindContainer(*setup.Manager, L"device_power_switch"),
                              FindContainer(*setup.Manager, L"device_select_layout")};
    // Without all three containers the indexes could not agree, so no page is built.
    if (containers.Pages == nullptr || containers.PowerControls == nullptr ||
        containers.Entries == nullptr) {
        return;
    }
    const DeviceTableSet& tables = *setup.Tables;
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceKindEntry& kind = tables.Kinds[row];
        // The row found in the supported devices is used as the slot number in the slot table too.
        const int slot = FindSupportedDeviceRow(tables, kind.VendorId, kind.ProductId,
                                                kind.DeviceType, kind.SubType);
        // A skipped kind takes no index: if row 1 has no slot and rows 0 and 2 are built, row 2
        // gets page 1.
        if (slot >= 0) {
            CreateDevicePage(setup, containers, slot, kind.SubType);
        }
    }
}
