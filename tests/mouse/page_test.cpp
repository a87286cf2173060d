/*
 * Builds a small device page in memory and checks how its buttons are found, how LED colours reach
 * them and how the page opens; two more tests check the macro keys. The page tests add named
 * controls to two panels and then call InitDevicePage, which sorts the buttons into key, area, LED
 * and logo buttons. SendLightFrame later paints the buttons found there, so they have to be in
 * place before InitDevicePage runs.
 */
#include "device_link/json_file_helper.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "platform/duilib/layouts.h"
#include "tests/mouse/mouse_fixture.h"

namespace {

// The panel takes the button over; the returned pointer is for comparing, and the tests do not
// delete it.
CDeviceKeyButtonUI* Button(CContainerUI& panel, const wchar_t* name, const wchar_t* userData = L"",
                           const wchar_t* toolTip = L"")
{
    auto* button = new CDeviceKeyButtonUI;
    button->SetName(name);
    button->SetUserData(userData);
    button->SetToolTip(toolTip);
    panel.Add(button);
    return button;
}

// A page of two pictures under the tab layout the mouse's page has.
class MousePageTest : public MouseDeviceTest {
protected:
    void SetUp() override
    {
        MouseDeviceTest::SetUp();
        device.SetPageLayout(L"XML\\DeviceXml\\mousedevice.xml");
        tabs = new CTabLayoutUI;
        tabs->SetName(L"mouse_device_seting_layout");
        device.Add(tabs);
        keys = new CSelectPanelUI;
        lights = new CSelectPanelUI;
        tabs->Add(keys);
        tabs->Add(lights);
    }

    CTabLayoutUI* tabs = nullptr;      // owned by the page
    CSelectPanelUI* keys = nullptr;    // owned by the page
    CSelectPanelUI* lights = nullptr;  // owned by the page
};

TEST_F(MousePageTest, ButtonsAreWiredByNameUserDataAndToolTip)
{
    CDeviceKeyButtonUI* key0 = Button(*keys, L"key_0");
    CDeviceKeyButtonUI* key6 = Button(*keys, L"KEY_6");
    CDeviceKeyButtonUI* negative = Button(*keys, L"key_-1");
    // The fixture sets seven keys, so 6 is the last index taken; -1 and 7 fall outside and must
    // not end up in the list.
    CDeviceKeyButtonUI* beyond = Button(*keys, L"key_7");
    CDeviceKeyButtonUI* area0 = Button(*lights, L"light_0_0");
    CDeviceKeyButtonUI* area1 = Button(*lights, L"light_0_1");
    // With areas 0 and 1 in place, index 9 would leave a gap; the button becomes the third entry,
    // areas[2], and the list gets no empty places.
    CDeviceKeyButtonUI* area9 = Button(*lights, L"light_0_9");
    CDeviceKeyButtonUI* areaNegative = Button(*lights, L"light_0_-2");
    CDeviceKeyButtonUI* led2 = Button(*lights, L"light_2");
    // This button's name gives no LED number; that comes from the user data, and its role as the
    // logo from the tool tip.
    CDeviceKeyButtonUI* led3 = Button(*lights, L"logo_picture", L"light_3", L"LoGo");
    device.InitDevicePage();

    EXPECT_EQ(device.GetSelectPanel(), keys) << "the first picture";
    const std::vector<CDeviceKeyButtonUI*>& keyButtons = device.GetKeyButtons();
    ASSERT_EQ(keyButtons.size(), 7u);
    EXPECT_EQ(keyButtons[0], key0);
    EXPECT_EQ(keyButtons[6], key6) << "the key prefix in any case";
    for (CDeviceKeyButtonUI* button : keyButtons) {
        EXPECT_NE(button, negative);
        EXPECT_NE(button, beyond);
    }
    const std::vector<CDeviceKeyButtonUI*>& areas = device.GetAreaButtons();
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0], area0);
    EXPECT_EQ(areas[1], area1);
    EXPECT_EQ(areas[2], area9) << "an index past the list is appended";
    for (CDeviceKeyButtonUI* button : areas) {
        EXPECT_NE(button, areaNegative);
    }
    const std::vector<CDeviceKeyButtonUI*>& leds = device.GetLedButtons();
    ASSERT_EQ(leds.size(), 6u);
    EXPECT_EQ(leds[2], led2);
    EXPECT_EQ(leds[3], led3);
    EXPECT_EQ(std::count(leds.begin(), leds.end(), area9), 0) << "light_0_9 is no LED button";
    EXPECT_EQ(device.GetLogoButton(), led3) << "the logo by its tool tip in any case";
    // Before the first frame an area button stands at white and full level.
    EXPECT_EQ(area9->GetLedColor(), 0xFFFFFFu);
    EXPECT_EQ(area9->GetLedLevel(), 255);
}

TEST_F(MousePageTest, TheFrameShowsTheLedColoursOnTheAreaButtonsAndTheLogo)
{
    CDeviceKeyButtonUI* area0 = Button(*lights, L"light_0_0");
    CDeviceKeyButtonUI* area1 = Button(*lights, L"light_0_1");
    CDeviceKeyButtonUI* logo = Button(*lights, L"mouse_logo_btn", L"", L"logo");
    device.InitDevicePage();
    const DWORD logoBefore = logo->GetLedColor();
    // The top byte is the LED's brightness and becomes the button's level: 0x80000010 gives 0x80
    // and 0x40302010 gives 0x40.
    const LedColor red = LedColor::FromValue(0x80000010);
    const LedColor mixed = LedColor::FromValue(0x40302010);
    const LedColor last = LedColor::FromValue(0xFF030201);
    device.SetLedColor(0, red.ToValue());
    device.SetLedColor(1, mixed.ToValue());
    device.SetLedColor(5, last.ToValue());

    device.SendLightFrame();
    EXPECT_EQ(area0->GetLedColor(), 0xFFFFFFu) << "a picture not on view is not repainted";

    // The lights panel was added second, so it is item 1; until this call it was not on view and
    // the frame left area0 white.
    tabs->SelectItem(1);
    device.SendLightFrame();
    EXPECT_EQ(area0->GetLedColor(), red.ButtonColorWord());
    EXPECT_EQ(area0->GetLedLevel(), 0x80);
    EXPECT_EQ(area1->GetLedColor(), mixed.ButtonColorWord());
    EXPECT_EQ(area1->GetLedLevel(), 0x40);
    EXPECT_EQ(logo->GetLedColor(), logoBefore) << "no logo LED yet";

    device.SetLogoLedIndex(5);
    device.SendLightFrame();
    EXPECT_EQ(logo->GetLedColor(), last.ButtonColorWord());
    EXPECT_EQ(logo->GetLedLevel(), 0xFF);
    // Six LEDs make 5 the last index. LED 5 also gets a new colour below, so a logo still tied to
    // it would change and fail the check.
    device.SetLogoLedIndex(6);
    device.SetLedColor(5, red.ToValue());
    device.SendLightFrame();
    EXPECT_EQ(logo->GetLedColor(), last.ButtonColorWord()) << "an LED the mouse does not have shows nothing";

    bus.ClearCommandLog();
    device.SendLightFrame();
    EXPECT_TRUE(bus.CommandLog().empty()) << "the mouse lights itself";
}

TEST_F(MousePageTest, TheBuiltPageShowsItsFirstPictureAndHidesTheTipOnAnyFunctionPage)
{
    Button(*keys, L"key_0");
    Button(*lights, L"light_0_0");
    auto* tip = new CControlUI;
    tip->SetName(L"device_tishi_info");
    device.Add(tip);
    // Moving to the second picture first makes the return to item 0 the work of InitDevicePage.
    tabs->SelectItem(1);
    device.InitDevicePage();
    EXPECT_EQ(tabs->GetCurSel(), 0);

    EXPECT_TRUE(tip->IsVisible());
    device.SetFunctionType(3);
    EXPECT_FALSE(tip->IsVisible());
    EXPECT_EQ(device.GetFunctionType(), 3);
}

TEST_F(MouseDeviceTest, InvalidMacroKeysGetTheirDefaultsBack)
{
    Attach();
    Json::Value list;
    for (int index = 0; index < 3; ++index) {
        Json::Value entry;
        entry["MacroName"] = "m" + std::to_string(index);
        entry["Guid"] = "g" + std::to_string(index);
        list["MacroInfo"].append(entry);
    }
    ASSERT_TRUE(CJsonFileHelper().WriteJsonFileChecked((device.GetUserDataFolder() + L"macro.config").GetData(), list));
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    ASSERT_GE(keys.size(), 4u);
    // The second number is the macro's index, and the file holds 0 to 2: indexes 3 and 5 name no
    // macro, so those keys fall back to their default code, while 2 and 0 stay.
    keys[0].current = {0x70, 3, 9};
    keys[1].current = {0x71, 5, 0};
    keys[2].current = {0x70, 2, 1};
    keys[3].current = {0x71, 0, 0};
    device.SetKeyAssignments(keys);

    device.ValidateMacroKeys();
    const std::vector<KeyAssignment> checked = device.GetKeyAssignments();
    EXPECT_EQ(checked[0].current, keys[0].defaultCode);
    EXPECT_EQ(checked[1].current, keys[1].defaultCode);
    EXPECT_EQ(checked[2].current, keys[2].current);
    EXPECT_EQ(checked[3].current, keys[3].current);
    // The correction goes into the profile's list as well as the device's own.
    EXPECT_EQ(device.ProfileData().GetKeyList()[0].current, keys[0].defaultCode);
}

TEST_F(MouseDeviceTest, ValidMacroKeysLeaveTheProfilesKeyListAlone)
{
    Attach();
    Json::Value list;
    Json::Value entry;
    entry["MacroName"] = "only";
    entry["Guid"] = "g";
    list["MacroInfo"].append(entry);
    ASSERT_TRUE(CJsonFileHelper().WriteJsonFileChecked((device.GetUserDataFolder() + L"macro.config").GetData(), list));
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    // Index 0 is the one macro in the file, so this key is valid and there is nothing to correct.
    keys[0].current = {0x70, 0, 0};
    device.SetKeyAssignments(keys);
    // The profile's list changed behind the device's back: only a change
    // would rewrite it.
    std::vector<KeyAssignment> stored = keys;
    // Key 5 now differs between the two lists; a needless store of the device's list would put the
    // old code back.
    stored[5].current = {0x20, 0, 0x09};
    device.ProfileData().SetKeyList(stored);

    device.ValidateMacroKeys();
    EXPECT_EQ(device.GetKeyAssignments()[0].current, keys[0].current);
    EXPECT_EQ(device.ProfileData().GetKeyList()[5].current, stored[5].current);
}

}  // namespace
