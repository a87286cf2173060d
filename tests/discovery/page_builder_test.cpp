/*
 * Checks which selector entries, pages and power controls CreateAllDevicePages makes from a set of
 * device tables, and how it ties them together. The fixture replaces the layout loader with a
 * callback that returns simple controls and can be told to fail for one layout. Tests pass either
 * the shipped tables or a set with more kinds in play to Build, then read the results from the
 * selector tree, the device lists and the list of power views.
 */
#include "tests/discovery/discovery_fixture.h"

#include "shell/device_page_builder.h"
#include "tests/support/debug_log_capture.h"

namespace {

int g_controlsAlive = 0;

class CountedControl : public CControlUI {
public:
    CountedControl() { ++g_controlsAlive; }
    ~CountedControl() override { --g_controlsAlive; }
};

// A power indicator, as far as the devices and the builder see it.
class CountedPowerControl : public CountedControl, public IDevicePowerView {
public:
    void SetDeviceType(int type, int subType) override
    {
        deviceType = type;
        deviceSubType = subType;
    }
    void SetPowerVisible(bool shown) override { visible = shown ? 1 : 0; }
    void ShowPowerReport(const uint8_t* /*bytes*/, int /*length*/) override {}
    int deviceType = 0;
    // Starts at a value the builder is not expected to pass, so the 0 checked later proves that
    // SetDeviceType was called.
    int deviceSubType = -1;
    // Three states: -1 until SetPowerVisible is called, then 0 or 1, so hidden can be told from
    // never set.
    int visible = -1;
};

class CountedDevice : public RecordingDevice {
public:
    CountedDevice() : RecordingDevice(0) { ++g_controlsAlive; }
    ~CountedDevice() override { --g_controlsAlive; }
};

class PageBuilderTest : public ::testing::Test {
protected:
    PageBuilderTest() { g_controlsAlive = 0; }

    void Build(const DeviceTableSet& tables)
    {
        slots.Assign(tables.Interfaces, tables.InterfaceCount);
        DevicePageSetup setup;
        setup.Tables = &tables;
        setup.Slots = &slots;
        setup.Devices = &ui.devices;
        setup.PowerControls = &powerViews;
        setup.Manager = &ui.manager;
        setup.BuildLayout = [this](const CDuiString& layout) -> CControlUI* {
            // Counted before the layout is looked at, so a build that returns null counts too.
            ++builds;
            if (layout == missingLayout) {
                return nullptr;
            }
            if (layout == DEVICE_POWER_LAYOUT) {
                return new CountedPowerControl;
            }
            // Find gives a position, or -1 when the text is absent, so any layout path containing
            // DeviceXml is treated as a device page. What is left after this test is taken for a
            // selector entry.
            if (layout.Find(L"DeviceXml") >= 0) {
                return new CountedDevice;
            }
            auto* entry = new CDeviceOptionUI;
            auto* option = new COptionUI;
            option->SetName(L"device_select");
            entry->Add(option);
            return entry;
        };
        CreateAllDevicePages(setup);
    }

    std::vector<CHalvornUSBDevice*>& DevicesOf(int deviceType)
    {
        // The list pointer is dereferenced unchecked, so ask only for types that have a list, even
        // if it is empty.
        return *ui.devices.ListOfType(deviceType);
    }

    CHalvornUSBDevice* DeviceAt(int position)
    {
        return ui.selector.EntryAt(position)->GetDevice();
    }

    SelectorTree ui;
    CDeviceSlotTable slots;
    CDuiString missingLayout;
    int builds = 0;
    std::vector<IDevicePowerView*> powerViews;
};

TEST_F(PageBuilderTest, TheShippedTablesGiveTheKeyboardAloneItsHiddenPage)
{
    Build(ShippedDeviceTables());
    ASSERT_EQ(1, ui.entries->GetCount());
    EXPECT_EQ(1, ui.pages->GetCount());
    EXPECT_EQ(1, ui.powerControls->GetCount());
    ASSERT_EQ(1u, DevicesOf(DEVICE_TYPE_KEYBOARD).size());
    EXPECT_TRUE(DevicesOf(DEVICE_TYPE_MOUSE).empty() && DevicesOf(DEVICE_TYPE_MOUSE_PAD).empty() &&
                DevicesOf(DEVICE_TYPE_HEADSET).empty());

    CDeviceOptionUI* entry = ui.selector.EntryAt(0);
    CHalvornUSBDevice* device = DevicesOf(DEVICE_TYPE_KEYBOARD)[0];
    EXPECT_FALSE(entry->IsShown());
    EXPECT_EQ(device, entry->GetDevice());
    EXPECT_EQ(entry, device->GetOptionControl());
    EXPECT_EQ(L"device_switch", entry->GetBindTabName());
    EXPECT_EQ(0, entry->GetBindTabIndex());
    EXPECT_EQ(L"device_power_switch", entry->GetDeviceKey());
    EXPECT_EQ(0, entry->GetDeviceKeyIndex());
    EXPECT_EQ(DEVICE_TYPE_KEYBOARD, entry->GetDeviceType());

    // The device index and the tab index are numbered apart: this device has index 1 while its
    // page, the only one built, sits at tab 0.
    EXPECT_EQ(1, device->GetDeviceIndex());
    EXPECT_EQ(L"XML\\DeviceXml\\keyboarddevice.xml", device->GetPageLayout());
    EXPECT_EQ(126, device->GetKeyCount());
    EXPECT_EQ(126, device->GetLedCount());
    EXPECT_EQ(L"keyboard", device->GetModelFolder());
    EXPECT_EQ(L"vomel_light", device->GetConfigName());
    EXPECT_EQ(0, device->GetDefaultLightIndex());
    EXPECT_TRUE(device->GetDeviceIdentity() == ShippedDeviceTables().Interfaces[0]);
}

// The mouse and headset kinds brought into play with fake ids.
class MoreKindsTables {
public:
    MoreKindsTables()
    {
        const DeviceTableSet& shipped = ShippedDeviceTables();
        // The array has exactly four places, and KindCount is taken over from the shipped set
        // below, so the two must agree.
        for (size_t row = 0; row < 4; ++row) {
            kinds[row] = shipped.Kinds[row];
        }
        kinds[0].VendorId = 0xAAAA;
        kinds[0].ProductId = 0x0001;
        kinds[3].VendorId = 0xBBBB;
        kinds[3].ProductId = 0x0002;
        // The interface rows run headset, keyboard, mouse, the reverse of the kind rows. Pages
        // that come out mouse first can therefore only have been ordered by kind.
        interfaces.push_back(Row(0xBBBB, 0x0002, DEVICE_TYPE_HEADSET));
        interfaces.push_back(shipped.Interfaces[0]);
        interfaces.push_back(Row(0xAAAA, 0x0001, DEVICE_TYPE_MOUSE));
        set = shipped;
        // Points into this object, so the set is valid only while the object lives and must not be
        // used from a copy.
        set.Kinds = kinds;
        set.Interfaces = interfaces.data();
        set.InterfaceCount = interfaces.size();
    }

    // Only ids and type are filled in; the pages are built without a scan, so no interface or
    // usage has to match a real device.
    static DeviceIdentity Row(uint16_t vendorId, uint16_t productId, uint16_t type)
    {
        DeviceIdentity row;
        row.VendorId = vendorId;
        row.ProductId = productId;
        row.DeviceType = type;
        return row;
    }

    DeviceKindEntry kinds[4];
    std::vector<DeviceIdentity> interfaces;
    DeviceTableSet set;
};

TEST_F(PageBuilderTest, EveryKindWithAnInterfaceRowGetsAPageInKindOrder)
{
    MoreKindsTables tables;
    Build(tables.set);
    ASSERT_EQ(3, ui.entries->GetCount());
    ASSERT_EQ(1u, DevicesOf(DEVICE_TYPE_MOUSE).size());
    ASSERT_EQ(1u, DevicesOf(DEVICE_TYPE_KEYBOARD).size());
    ASSERT_EQ(1u, DevicesOf(DEVICE_TYPE_HEADSET).size());
    EXPECT_EQ(DevicesOf(DEVICE_TYPE_MOUSE)[0], DeviceAt(0));
    EXPECT_EQ(DevicesOf(DEVICE_TYPE_KEYBOARD)[0], DeviceAt(1));
    EXPECT_EQ(DevicesOf(DEVICE_TYPE_HEADSET)[0], DeviceAt(2));
    EXPECT_EQ(0, DeviceAt(0)->GetDeviceIndex());
    EXPECT_EQ(-1, DeviceAt(2)->GetDeviceIndex()) << "the headset keeps its index";
    EXPECT_EQ(L"HD", DeviceAt(2)->GetModelFolder());
    for (int position = 0; position < 3; ++position) {
        // Positions follow the pages actually built: the mouse pad has no interface row here and
        // leaves no gap, so the headset is at 2.
        EXPECT_EQ(position, ui.selector.EntryAt(position)->GetBindTabIndex());
        EXPECT_EQ(position, ui.selector.EntryAt(position)->GetDeviceKeyIndex());
    }
}

TEST_F(PageBuilderTest, EachDeviceIsGivenItsOwnPowerControlWhichKnowsTheDeviceType)
{
    MoreKindsTables tables;
    Build(tables.set);
    ASSERT_EQ(3u, powerViews.size());
    const int types[] = {DEVICE_TYPE_MOUSE, DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_HEADSET};
    // Only the mouse's layout row has a power display.
    const int shown[] = {1, 0, 0};
    for (int position = 0; position < 3; ++position) {
        auto* control = dynamic_cast<CountedPowerControl*>(ui.powerControls->GetItemAt(position));
        ASSERT_NE(control, nullptr);
        // The view is a second base of the control and has its own address inside it, so the
        // control is cast before the pointers are compared.
        EXPECT_EQ(static_cast<IDevicePowerView*>(control), powerViews[position]);
        EXPECT_EQ(DeviceAt(position)->GetPowerControl(), powerViews[position]);
        EXPECT_EQ(control->deviceType, types[position]);
        EXPECT_EQ(control->deviceSubType, 0);
        EXPECT_EQ(control->visible, shown[position]) << position;
    }
}

TEST_F(PageBuilderTest, AKindWhosePageDoesNotBuildKeepsItsEntryWithALineSayingSo)
{
    MoreKindsTables tables;
    // Must be set before Build, since the callback compares against it while the pages are being
    // made.
    missingLayout = L"XML\\DeviceXml\\mousedevice.xml";
    DebugLogCapture log;
    Build(tables.set);
    // Three kinds with three layouts each, entry, page and power control: the failed page is asked
    // for once and does not stop the kinds after it.
    EXPECT_EQ(9, builds);
    EXPECT_EQ(3, ui.entries->GetCount());
    EXPECT_EQ(3, ui.pages->GetCount());
    // A device is made in place of the missing page and is listed and linked to its entry like any
    // other, so code that walks the devices needs no special case for it.
    ASSERT_EQ(1u, DevicesOf(DEVICE_TYPE_MOUSE).size());
    CHalvornUSBDevice* mouse = DeviceAt(0);
    EXPECT_EQ(DevicesOf(DEVICE_TYPE_MOUSE)[0], mouse);
    EXPECT_EQ(mouse->GetOptionControl(), ui.selector.EntryAt(0));
    ASSERT_EQ(1, mouse->GetCount());
    CControlUI* line = mouse->GetItemAt(0);
    EXPECT_EQ(line->GetName(), L"device_page_not_loaded");
    // The line carries a resource key rather than finished words, which is why the text compared
    // next is the key itself.
    EXPECT_TRUE(line->IsResourceText());
    EXPECT_EQ(CDuiString(line->GetText()), L"page_not_loaded_text");
    EXPECT_TRUE(log.Contains(L"XML\\DeviceXml\\mousedevice.xml"));
    // The keyboard's page did build, so the log must name only the layout that failed.
    EXPECT_FALSE(log.Contains(L"keyboarddevice.xml"));
}

}  // namespace
