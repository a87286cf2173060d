// A kind the program does not ship, brought into play by its descriptor row,
// its table rows and its emulated device alone: found by the scan, attached,
// given its page, streamed to, and let go on unplug.

#include <atomic>

#include "devices/device_kind.h"
#include "devices/device_option.h"
#include "devices/sync_usage.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "shell/device_page_builder.h"
#include "tests/discovery/discovery_fixture.h"
#include "tests/discovery/emulated_lamp.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/wait_for.h"

namespace {

constexpr UINT LAMP_READ_BACK_MS = 70;
constexpr int LAMP_KEYS = 2;
constexpr int LAMP_LEDS = 4;
const wchar_t LAMP_PAGE[] = L"XML\\DeviceXml\\lampdevice.xml";

// The initialisers are positional and must follow the member order of DeviceKind. The test below
// looks for the five log lines given here, and for the read-back delay.
const DeviceKind LAMP_KIND = {
    LAMP_DEVICE_TYPE, 0,
    L"lamp arrived", L"lamp removed", L"lamp lost",
    false, true, false,
    false, LightTickRule::EveryPass, L"lamp light thread ended",
    LAMP_READ_BACK_MS, false, SyncActionKind::None,
    300, L"lamp sync thread ended",
    L"lamp", {}};

// The lamp's own device class: a picture of two keys and four lights, and
// light output from its attach on.
class LampDevice : public CHalvornUSBDevice {
public:
    LampDevice()
    {
        auto* picture = new CSelectPanelUI;
        for (int led = 0; led < LAMP_LEDS; ++led) {
            auto* button = new CDeviceKeyButtonUI;
            // Only the first two buttons get a key name, while all four carry a light name.
            // Buttons 0 and 1 therefore serve as key and light at once, which is why the test
            // expects entry 1 of both lists to be the same control.
            if (led < LAMP_KEYS) {
                button->SetName((L"key_" + std::to_wstring(led)).c_str());
            }
            button->SetUserData((L"light_" + std::to_wstring(led)).c_str());
            picture->Add(button);
        }
        Add(picture);
        // The wake only counts. The test waits for the count and then drains the requests itself,
        // so the read-back is scheduled on the test's own thread; the counter is atomic because
        // the wake can come from another one.
        SetSyncRequestWake([this] { ++syncRequests; });
    }
    void OnDeviceAttached() override
    {
        ++attached;
        // Without this no frames would be due: the test counts its first frame from the attach.
        SetLightOutput(1);
    }
    void SyncFromDevice() override { ++readBacks; }

    int attached = 0;
    int readBacks = 0;
    std::atomic<int> syncRequests{0};
};

// The shipped kind rows and the lamp's, and the lamp's interface rows only:
// the lamp's page is the one built.
class LampTables {
public:
    LampTables()
    {
        const DeviceTableSet& shipped = ShippedDeviceTables();
        kinds.assign(shipped.Kinds, shipped.Kinds + shipped.KindCount);
        // Kinds and layouts are parallel tables that share KindCount, so a row added to one needs
        // its counterpart at the same position in the other.
        layouts.assign(shipped.Layouts, shipped.Layouts + shipped.KindCount);
        // Starts as a copy of the first shipped row, so the members not set below keep that row's
        // values.
        DeviceKindEntry kind = kinds[0];
        kind.KindName = L"lamp";
        kind.VendorId = LAMP_VENDOR_ID;
        kind.ProductId = LAMP_PRODUCT_ID;
        kind.DeviceType = LAMP_DEVICE_TYPE;
        kind.SubType = DEVICE_SUBTYPE_COMMAND;
        kinds.push_back(kind);
        DeviceLayoutEntry layout;
        layout.LedCount = LAMP_LEDS;
        layout.KeyCount = LAMP_KEYS;
        layout.PageLayout = LAMP_PAGE;
        layout.LightListBaseName = L"lamp_light";
        layouts.push_back(layout);
        interfaces.push_back(InterfaceRow(LAMP_COMMAND_COLLECTION, DEVICE_SUBTYPE_COMMAND,
                                          LAMP_COMMAND_USAGE_PAGE, LAMP_COMMAND_USAGE));
        interfaces.push_back(InterfaceRow(LAMP_NOTIFICATION_COLLECTION,
                                          DEVICE_SUBTYPE_NOTIFICATION,
                                          LAMP_NOTIFICATION_USAGE_PAGE, LAMP_NOTIFICATION_USAGE));
        set = shipped;
        // The set holds bare pointers into the vectors, so they are taken after the last
        // push_back; a later one could move the rows and leave the set dangling. For the same
        // reason a copy of this object would still point into the original.
        set.Kinds = kinds.data();
        set.Layouts = layouts.data();
        set.KindCount = kinds.size();
        set.Interfaces = interfaces.data();
        set.InterfaceCount = interfaces.size();
    }

    // Both rows share ids, interface number and type, and differ in collection, subtype and usage.
    // The partner members keep their defaults, as the lamp has no second link.
    static DeviceIdentity InterfaceRow(uint16_t collection, uint16_t subType, uint16_t usagePage,
                                       uint16_t usage)
    {
        DeviceIdentity row;
        row.VendorId = LAMP_VENDOR_ID;
        row.ProductId = LAMP_PRODUCT_ID;
        row.InterfaceNumber = LAMP_INTERFACE_NUMBER;
        row.CollectionNumber = collection;
        row.DeviceType = LAMP_DEVICE_TYPE;
        row.SubType = subType;
        row.UsagePage = usagePage;
        row.Usage = usage;
        return row;
    }

    std::vector<DeviceKindEntry> kinds;
    std::vector<DeviceLayoutEntry> layouts;
    std::vector<DeviceIdentity> interfaces;
    DeviceTableSet set;
};

class NewKindTest : public ::testing::Test {
protected:
    void BuildPages()
    {
        // The slots and the page setup are given the same interface rows, so a slot the scanner
        // claims and the page built for it speak of the same device.
        slots.Assign(tables.set.Interfaces, tables.set.InterfaceCount);
        DevicePageSetup setup;
        setup.Tables = &tables.set;
        setup.Slots = &slots;
        setup.Devices = &ui.devices;
        setup.Manager = &ui.manager;
        // Stands in for loading layout files: the lamp's page gives the lamp's class, the power
        // layout a plain control, and any other layout is taken for a selector entry, which needs
        // its option named device_select.
        setup.BuildLayout = [](const CDuiString& layout) -> CControlUI* {
            if (layout == LAMP_PAGE) {
                return new LampDevice;
            }
            if (layout == DEVICE_POWER_LAYOUT) {
                return new CControlUI;
            }
            auto* entry = new CDeviceOptionUI;
            auto* option = new COptionUI;
            option->SetName(L"device_select");
            entry->Add(option);
            return entry;
        };
        CreateAllDevicePages(setup);
    }

    // The kind is in play before any of its devices is made, and after the last goes.
    DeviceKindRegistration lampKind{LAMP_KIND};
    // Declared in order of use: the lamp and the seam need the bus, the attacher needs slots and
    // tree, and the scanner needs slots and events. Destruction runs backwards, so the scanner
    // goes first and the kind's registration last.
    DeviceEmulator bus;
    EmulatedLamp lamp{bus};
    EmulatorSeamScope emulatorSeam{bus};
    LampTables tables;
    SelectorTree ui;
    CDeviceSlotTable slots;
    CDeviceAttacher attacher{slots, ui.devices, ui.selector};
    DirectScanEvents events{attacher};
    CDeviceScanner scanner{slots, events};
};

TEST_F(NewKindTest, ALampIsFoundAttachedGivenItsPageAndStreamedTo)
{
    BuildPages();
    // The tables also hold the shipped kinds, but only the lamp has interface rows, so only it
    // gets an entry.
    ASSERT_EQ(1, ui.entries->GetCount());
    CDeviceOptionUI* entry = ui.selector.EntryAt(0);
    auto* device = dynamic_cast<LampDevice*>(entry->GetDevice());
    ASSERT_NE(nullptr, device);
    const std::vector<CHalvornUSBDevice*>& lamps = *ui.devices.ListOfType(LAMP_DEVICE_TYPE);
    ASSERT_EQ(1u, lamps.size());
    EXPECT_EQ(device, lamps[0]);
    EXPECT_EQ(LAMP_PAGE, device->GetPageLayout());
    EXPECT_EQ(L"lamp", device->GetModelFolder());
    EXPECT_EQ(4, device->GetDeviceIndex()) << "its kind row";
    ASSERT_EQ(size_t{LAMP_KEYS}, device->GetKeyButtons().size());
    ASSERT_EQ(size_t{LAMP_LEDS}, device->GetLedButtons().size());
    for (CDeviceKeyButtonUI* button : device->GetLedButtons()) {
        EXPECT_NE(nullptr, button);
    }
    EXPECT_EQ(device->GetLedButtons()[1], device->GetKeyButtons()[1]);
    EXPECT_FALSE(entry->IsShown());
    EXPECT_EQ(L"common/device_ico/lamp_device_normal.png", entry->GetNormalImage());

    // Capturing starts after the pages are built, so the lines found come from the passes and the
    // device's threads.
    DebugLogCapture log;
    scanner.RunPass();
    EXPECT_TRUE(log.Contains(L"lamp arrived"));
    EXPECT_TRUE(device->MainChannel().IsOpen());
    EXPECT_EQ(1u, bus.OpenFileCount(lamp.CommandInterface()));
    EXPECT_TRUE(device->IsSyncInterfaceOpen(LAMP_DEVICE_TYPE));
    EXPECT_EQ(1u, bus.OpenFileCount(lamp.NotificationInterface()));
    EXPECT_TRUE(entry->IsShown());
    EXPECT_EQ(device, ui.selector.GetCurrentDevice());

    // Red 0x80, green 0x40, blue 0x20 at half brightness on the second light.
    device->SetLedColor(1, LedColor{0x80, 0x40, 0x20, 0x80}.ToValue());
    // The pass opens the interfaces, but OnDeviceAttached runs from a timer, so the clock has to
    // move before the count can be 1.
    ui.clock.Advance(500);
    EXPECT_EQ(1, device->attached);
    // The first frame 5 ms after the attach, the next 5 ms later.
    ui.clock.Advance(5);
    EXPECT_EQ(1, lamp.Frames());
    ui.clock.Advance(5);
    EXPECT_EQ(2, lamp.Frames());
    const std::vector<uint8_t> frame = lamp.Frame();
    // Three bytes a light: the second light fills bytes 3 to 5. Level 0x80 is about half of full,
    // so 0x80, 0x40 and 0x20 go out as 0x40, 0x20 and 0x10, and the unset neighbours stay 0.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0x40, 0x20, 0x10, 0, 0, 0}),
              std::vector<uint8_t>(frame.begin(), frame.begin() + 9));
    // The button keeps the colour undimmed with its level beside it; only the bytes sent to the
    // lamp are scaled.
    EXPECT_EQ(0x402080u, device->GetLedButtons()[1]->GetLedColor());
    EXPECT_EQ(0x80, device->GetLedButtons()[1]->GetLedLevel());

    // A read-back request waits the kind's own delay.
    lamp.SendNotification(SYNC_USAGE_READ_BACK);
    // The notification is delivered asynchronously, so the test waits in real time for the wake.
    // The delay that follows runs on the manual clock and starts with the drain: after 69 ms
    // nothing has been read, after 70 ms exactly one read-back has.
    ASSERT_TRUE(WaitFor([&] { return device->syncRequests.load() > 0; }));
    device->DrainSyncRequests();
    ui.clock.Advance(LAMP_READ_BACK_MS - 1);
    EXPECT_EQ(0, device->readBacks);
    ui.clock.Advance(1);
    EXPECT_EQ(1, device->readBacks);

    // Started and stopped at once, just to make the thread write the kind's own end line.
    device->StartLightThread();
    device->StopLightThread();
    EXPECT_TRUE(log.Contains(L"lamp light thread ended"));

    lamp.Plug(false);
    scanner.RunPass();
    EXPECT_TRUE(log.Contains(L"lamp removed"));
    EXPECT_TRUE(log.Contains(L"lamp lost"));
    EXPECT_TRUE(log.Contains(L"lamp sync thread ended"));
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_FALSE(device->IsSyncInterfaceOpen(LAMP_DEVICE_TYPE));
    // The open counts on the bus confirm that the handles were really closed, not merely forgotten
    // by the device.
    EXPECT_EQ(0u, bus.OpenFileCount(lamp.CommandInterface()));
    EXPECT_EQ(0u, bus.OpenFileCount(lamp.NotificationInterface()));
    EXPECT_FALSE(entry->IsShown());
}

}  // namespace
