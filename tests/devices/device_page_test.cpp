/*
 * Checks how a device page finds its picture and buttons, keeps its LED colours, switches its
 * function tabs and sends light frames. The page tests build a small control tree by hand, let the
 * device wire it and compare the resulting tables. The frame tests add the emulated keyboard, so
 * that one call can be checked at both ends: the bytes in the keyboard's memory and the colours on
 * the buttons. Buttons have to be in the tree before InitDevicePage runs, since that call does the
 * wiring.
 */
#include <gtest/gtest.h>

#include "devices/halvorn_usb_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "platform/duilib/duilib.h"
#include "tests/devices/device_fixture.h"

namespace {

// The container takes the button over, so tests hold the returned pointer only to compare and
// inspect it and do not delete it.
CDeviceKeyButtonUI* KeyButton(CContainerUI* parent, const wchar_t* name, const wchar_t* userData)
{
    auto* button = new CDeviceKeyButtonUI;
    button->SetName(name);
    button->SetUserData(userData);
    parent->Add(button);
    return button;
}

// With these counts the valid key indexes are 0 to 4 and the valid LED indexes 0 to 3.
class DevicePageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device.SetPageLayout(L"XML\\keyboard.xml");
        device.SetKeyCount(5);
        device.SetLedCount(4);
    }
    TestDevice device;
};

}  // namespace

TEST_F(DevicePageTest, PictureButtonsAreWiredByNameAndUserData)
{
    device.Add(new CContainerUI);  // not the picture
    auto* picture = new CSelectPanelUI;
    device.Add(picture);
    // Only the first select panel counts as the picture. If this one were searched too, its button
    // would fill slot 1 of both tables.
    auto* secondPicture = new CSelectPanelUI;
    device.Add(secondPicture);
    KeyButton(secondPicture, L"key_1", L"light_1");

    CDeviceKeyButtonUI* key0 = KeyButton(picture, L"key_0", L"");
    // The capital letters here and in "Light_2" below show that the prefixes match in any case.
    CDeviceKeyButtonUI* key3 = KeyButton(picture, L"KEY_3", L"");
    // Index 5 of 5 keys and index 4 of 4 LEDs are the first ones past the end, so the button lands
    // in neither table.
    KeyButton(picture, L"key_5", L"light_4");  // both at the counts
    CDeviceKeyButtonUI* key4 = KeyButton(picture, L"key_4", L"");
    // The second button named key_0 takes the slot from the first.
    CDeviceKeyButtonUI* laterKey0 = KeyButton(picture, L"key_0", L"");
    CDeviceKeyButtonUI* led2 = KeyButton(picture, L"esc", L"Light_2");
    // The extra number keeps this from being read as LED 0 or LED 5, and the button stays unlit.
    CDeviceKeyButtonUI* notLed = KeyButton(picture, L"logo", L"light_0_5");
    CDeviceKeyButtonUI* keyAndLed = KeyButton(picture, L"key_2", L"light_3");
    // A plain button with fitting names must be passed over, so slot 1 stays null in both tables.
    auto* otherClass = new CButtonUI;
    otherClass->SetName(L"key_1");
    otherClass->SetUserData(L"light_1");
    picture->Add(otherClass);

    device.InitDevicePage();

    EXPECT_EQ(device.GetSelectPanel(), picture);
    const std::vector<CDeviceKeyButtonUI*> keys = {laterKey0, nullptr, keyAndLed, key3, key4};
    EXPECT_EQ(device.GetKeyButtons(), keys);
    const std::vector<CDeviceKeyButtonUI*> leds = {nullptr, nullptr, led2, keyAndLed};
    EXPECT_EQ(device.GetLedButtons(), leds);
    // Wiring lights an LED button white at full level. Buttons that got no LED slot stay off, as
    // checked after the loop.
    for (CDeviceKeyButtonUI* led : {led2, keyAndLed}) {
        EXPECT_EQ(led->GetLedColor(), 0xFFFFFFu);
        EXPECT_EQ(led->GetLedLevel(), 255);
        EXPECT_TRUE(led->IsLedOn());
    }
    EXPECT_FALSE(notLed->IsLedOn());
    EXPECT_FALSE(key0->IsLedOn());
}

TEST_F(DevicePageTest, PageWithoutLayoutHasNoButtonsOrColours)
{
    // A colour is set first, so that the 0 read at the end shows it was dropped and not merely
    // never set.
    device.SetLedColor(1, 0xFF00FF00);
    device.SetPageLayout(L"");
    device.InitDevicePage();
    EXPECT_EQ(device.GetKeyCount(), 0);
    EXPECT_EQ(device.GetLedCount(), 0);
    EXPECT_TRUE(device.GetKeyButtons().empty());
    EXPECT_TRUE(device.GetLedButtons().empty());
    EXPECT_EQ(device.GetLedColor(1).ToValue(), 0u);
    EXPECT_EQ(device.GetSelectPanel(), nullptr);
}

// SetUp has already set a count of 4. Setting 4 again must not be skipped as "no change", because
// callers get a cleared frame from it.
TEST_F(DevicePageTest, SameLedCountStillClearsColoursAndAreaRecords)
{
    device.SetLedColor(3, 0x80112233);
    device.FillAreaRecords(2);
    device.SetLedCount(4);
    EXPECT_EQ(device.GetLedColor(3).ToValue(), 0u);
    ASSERT_EQ(device.GetAreaRecords().size(), 4u);
    for (const LightInfoRecord& record : device.GetAreaRecords()) {
        EXPECT_EQ(record.mode, 0);
    }
}

TEST_F(DevicePageTest, LedColourIsOneValueAndStaysInsideTheFrame)
{
    // From the top byte down the value holds brightness 80, blue 11, green 22 and red 33. The
    // button's word has another order, green, blue, red, which gives 0x221133.
    device.SetLedColor(2, 0x80112233);
    const LedColor color = device.GetLedColor(2);
    EXPECT_EQ(color.red, 0x33);
    EXPECT_EQ(color.green, 0x22);
    EXPECT_EQ(color.blue, 0x11);
    EXPECT_EQ(color.brightness, 0x80);
    EXPECT_EQ(color.ButtonColorWord(), 0x221133u);
    // Index 4 is one past the end and -1 lies before the start. Both writes are dropped, and
    // reading such an index gives 0.
    device.SetLedColor(4, 0xFFFFFFFF);
    device.SetLedColor(-1, 0xFFFFFFFF);
    EXPECT_EQ(device.GetLedColor(4).ToValue(), 0u);
    EXPECT_EQ(device.GetLedColor(-1).ToValue(), 0u);
}

TEST_F(DevicePageTest, FunctionTypeSelectsTheFunctionTabs)
{
    auto* functionTabs = new CTabLayoutUI;
    functionTabs->SetName(L"device_function_switch");
    auto* keyFunctionTabs = new CTabLayoutUI;
    keyFunctionTabs->SetName(L"device_key_function_switch");
    // Five pages each make the indexes 0 to 4 selectable, which covers every row and the starting
    // tab.
    for (CTabLayoutUI* tabs : {functionTabs, keyFunctionTabs}) {
        for (int page = 0; page < 5; ++page) {
            tabs->Add(new CControlUI);
        }
        device.Add(tabs);
    }
    constexpr int UNCHANGED = 4;  // the key tab each case starts from
    struct Case {
        int deviceType;
        int functionType;
        int functionTab;
        int keyFunctionTab;
    };
    // Function type 4 depends on the device: types 1 and 2 open function tab 3 and leave the key
    // tab alone, while types 3 and 7 open tab 0 with key tab 2. The unlisted types 0 and 9 fall
    // back to the first tab of both.
    const Case cases[] = {
        {1, 1, 0, 0}, {1, 2, 0, 1}, {1, 3, 1, UNCHANGED}, {1, 4, 3, UNCHANGED},
        {2, 4, 3, UNCHANGED}, {3, 4, 0, 2}, {7, 4, 0, 2}, {1, 5, 2, UNCHANGED},
        {1, 6, 0, 1}, {1, 7, 0, 2}, {3, 8, 1, UNCHANGED}, {2, 0, 0, 0}, {1, 9, 0, 0},
    };
    for (const Case& c : cases) {
        device.SetDeviceType(c.deviceType, 0);
        // No row expects function tab 4, so a selection that did not happen shows up as a failure.
        functionTabs->SelectItem(4);
        keyFunctionTabs->SelectItem(UNCHANGED);
        device.SetFunctionType(c.functionType);
        EXPECT_EQ(device.GetFunctionType(), c.functionType);
        EXPECT_EQ(functionTabs->GetCurSel(), c.functionTab)
            << "device " << c.deviceType << " type " << c.functionType;
        EXPECT_EQ(keyFunctionTabs->GetCurSel(), c.keyFunctionTab)
            << "device " << c.deviceType << " type " << c.functionType;
    }
}

// Pins the defaults a device class inherits. Operations return 0, the device counts as reachable
// with light output and preview on, and its index is -1 until one is set.
TEST(DeviceBaseTest, OperationsAClassDoesNotOverrideDoNothing)
{
    CHalvornUSBDevice device;
    EXPECT_STREQ(device.GetClass(), L"HalvornUSBDevice");
    EXPECT_EQ(device.GetInterface(L"HorizontalLayout"), &device);
    EXPECT_EQ(device.ApplyLightSettings(), 0);
    EXPECT_EQ(device.LoadProfile(), 0);
    EXPECT_EQ(device.WriteKeyAssignments(0, {}), 0);
    EXPECT_EQ(device.WriteCurrentKeyAssignments(0), 0);
    EXPECT_EQ(device.UploadMacros(), 0);
    EXPECT_EQ(device.WriteProfileSettings(0, 0, 1, 1920, 1080), 0);
    EXPECT_TRUE(device.GetProfilePath().IsEmpty());
    EXPECT_TRUE(device.IsDeviceReachable());
    EXPECT_EQ(device.GetFunctionType(), 1);
    EXPECT_EQ(device.GetDeviceIndex(), -1);
    EXPECT_TRUE(device.IsLightOutput());
    EXPECT_TRUE(device.IsLightPreview());
    // Without tab layouts the type is still kept.
    device.SetFunctionType(3);
    EXPECT_EQ(device.GetFunctionType(), 3);
}

// The type and subtype have no setter call here, so both must come out of the identity.
TEST(DeviceBaseTest, IdentityGivesTypeAndSubType)
{
    CHalvornUSBDevice device;
    DeviceIdentity identity;
    identity.DeviceType = DEVICE_TYPE_KEYBOARD_RECEIVER;
    identity.SubType = DEVICE_SUBTYPE_NOTIFICATION;
    identity.ProductId = 0x4016;
    device.SetDeviceIdentity(identity);
    EXPECT_EQ(device.GetDeviceType(), DEVICE_TYPE_KEYBOARD_RECEIVER);
    EXPECT_EQ(device.GetDeviceSubType(), DEVICE_SUBTYPE_NOTIFICATION);
    EXPECT_EQ(device.GetDeviceIdentity().ProductId, 0x4016);
}

TEST_F(EmulatedDeviceTest, KeyboardAsksForDirectLightingEachTimeOutputIsSwitchedOn)
{
    OpenMainChannel(Via::Cable);
    // Switching on twice asks twice, even though the output is already on, and switching off asks
    // for nothing. The count is therefore 2, and it stays there once the device is a mouse.
    device.SetLightOutput(1);
    device.SetLightOutput(1);
    device.SetLightOutput(0);
    EXPECT_EQ(keyboard.Counters().DirectLighting, 2);
    EXPECT_FALSE(device.IsLightOutput());

    device.SetDeviceType(DEVICE_TYPE_MOUSE, 0);
    device.SetLightOutput(1);
    EXPECT_EQ(keyboard.Counters().DirectLighting, 2);
}

// Adds a picture with two LED buttons to the emulated device. LEDs from index 2 up have a colour
// but no button.
class LightFrameTest : public EmulatedDeviceTest {
protected:
    void WirePicture(int ledCount)
    {
        device.SetPageLayout(L"XML\\keyboard.xml");
        device.SetLedCount(ledCount);
        auto* picture = new CSelectPanelUI;
        device.Add(picture);
        firstLed = KeyButton(picture, L"a", L"light_0");
        secondLed = KeyButton(picture, L"b", L"light_1");
        device.InitDevicePage();
    }
    CDeviceKeyButtonUI* firstLed = nullptr;
    CDeviceKeyButtonUI* secondLed = nullptr;
};

TEST_F(LightFrameTest, FrameCarriesEachLedScaledByItsBrightness)
{
    OpenMainChannel(Via::Cable);
    WirePicture(130);
    for (int led = 0; led < 130; ++led) {
        // The value holds blue FF, green 40 and red 20. The bytes expected below fit channel * 128
        // / 256 rounded down: 0x20 becomes 0x10, 0x40 becomes 0x20 and 0xFF becomes 0x7F.
        device.SetLedColor(led, 0x80FF4020);  // half brightness
    }
    device.SendLightFrame();
    const KeyboardCounters counters = keyboard.Counters();
    EXPECT_EQ(counters.Frames, 1);
    // 130 LEDs take 3 bytes each, in the order red, green, blue. Six chunks carry 336 of the 390
    // bytes and the seventh the remaining 54.
    EXPECT_EQ(counters.FrameChunks, 7);  // 390 bytes in chunks of 56
    const std::vector<uint8_t> frame = keyboard.Memory(KEYBOARD_FRAME);
    ASSERT_GE(frame.size(), 390u);
    EXPECT_EQ(frame[0], 0x10);
    EXPECT_EQ(frame[1], 0x20);
    EXPECT_EQ(frame[2], 0x7F);
    // Position 126 is the firmware's.
    EXPECT_EQ(frame[378], 0);
    EXPECT_EQ(frame[379], 0);
    EXPECT_EQ(frame[380], 0);
    EXPECT_EQ(frame[381], 0x10);
    EXPECT_EQ(frame[389], 0x7F);
    // The page shows the colour word with the brightness beside it.
    EXPECT_EQ(firstLed->GetLedColor(), 0x40FF20u);
    EXPECT_EQ(firstLed->GetLedLevel(), 0x80);
}

TEST_F(LightFrameTest, HiddenButtonsKeepTheirStateAndOutputOffSendsNothing)
{
    OpenMainChannel(Via::Cable);
    WirePicture(2);
    // A hidden button is left out of the repaint and keeps the white it got when it was wired.
    secondLed->SetVisible(false);
    device.SetLedColor(0, 0xFF0000FF);
    device.SetLedColor(1, 0xFF0000FF);
    device.SendLightFrame();
    EXPECT_EQ(firstLed->GetLedColor(), 0xFFu);
    EXPECT_EQ(secondLed->GetLedColor(), 0xFFFFFFu);

    // With the output off neither side changes: the frame count stays at 1 and the visible button
    // keeps its red.
    device.SetLightOutput(0);
    device.SetLedColor(0, 0xFF00FF00);
    device.SendLightFrame();
    EXPECT_EQ(keyboard.Counters().Frames, 1);
    EXPECT_EQ(firstLed->GetLedColor(), 0xFFu);
}

// The page must follow the colours even when no frame goes out. Full green in the LED value
// becomes 0xFF0000 in the button's word, where green is the top byte.
TEST_F(LightFrameTest, ThroughTheReceiverOnlyThePageIsRepainted)
{
    OpenMainChannel(Via::Receiver);
    WirePicture(2);
    device.SetLedColor(0, 0xFF00FF00);
    device.SendLightFrame();
    EXPECT_EQ(firstLed->GetLedColor(), 0xFF0000u);
    EXPECT_EQ(keyboard.Counters().Frames, 0);
}
