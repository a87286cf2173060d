/*
 * Checks what the lighting panel's handlers do to the current device when its controls notify
 * them. The usual path is Reset, which restores a known light record, empties the call list and
 * turns the light sync on; then a value set on a control, which notifies nobody; then Send, which
 * runs the handler. The outcome is read from the device: its record, the order of its calls and
 * its sync flag. The last test goes further and follows a failed save to the message box that
 * tells of it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device_link/device_identity.h"
#include "device_link/set_aside_notices.h"
#include "tests/shell_main/light_page_window.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/support/temp_folder.h"

namespace {

// Differs from APPLY_CALLS by the missing ApplyLightSettings. The lists are compared whole, so an
// extra call or another order fails too.
const std::vector<std::wstring> CUSTOM_GROUP_CALLS = {L"SetLightState", L"SaveProfile", L"WriteProfileSettings"};

// Child is made public because the rows' lambdas below call it through a LightActions reference,
// which protected access from a test class would not allow.
class LightActions : public LightPageWindow {
public:
    using LightPageWindow::Child;
};

struct HandlerRow {
    const char* what;
    const wchar_t* type;
    const wchar_t* control;
    // Puts the user's choice into the panel, without notifications.
    std::function<void(LightActions&)> choose;
    // A pointer to a member lets one loop check a different byte of the record in each row.
    uint8_t LightInfoRecord::*field;
    uint8_t value;
    // True where the handler turns the light sync off; Reset has turned it on before, so the loop
    // expects the opposite of this value.
    bool leavesLightSync;
    const std::vector<std::wstring>* calls;
};

TEST_F(LightActions, EachHandlerChangesItsFieldKeepsOrLeavesTheLightSyncAndSendsItsSequence)
{
    using T = LightActions;
    // Each expected value differs from the one in StartLight, so a handler that does nothing fails
    // its row: brightness goes from 1 to 3, direction from 1 to 0. The colour rows check one
    // channel of the colour, such as 0x34, the green of 0xFF123456.
    const HandlerRow rows[] = {
        {"mode", DUI_MSGTYPE_ITEMSELECT, L"light_combo_modeSelect",
         [](T& t) { t.Child<CComboUI>(L"light_combo_modeSelect")->SelectItem(7); }, &LightInfoRecord::mode, 7,
         true, &APPLY_CALLS},
        {"brightness", DUI_MSGTYPE_VALUECHANGED, L"deng_light_slider",
         [](T& t) { t.Child<CSliderUI>(L"deng_light_slider")->SetValue(3); }, &LightInfoRecord::brightness, 3,
         true, &APPLY_CALLS},
        {"speed", DUI_MSGTYPE_VALUECHANGED, L"deng_speed_slider",
         [](T& t) { t.Child<CSliderUI>(L"deng_speed_slider")->SetValue(4); }, &LightInfoRecord::speed, 4, true,
         &APPLY_CALLS},
        {"right direction", DUI_MSGTYPE_SELECTCHANGED, L"deng_FXR_check", nullptr, &LightInfoRecord::direction, 0,
         true, &APPLY_CALLS},
        {"colourful off", DUI_MSGTYPE_SELECTCHANGED, L"deng_7color_check",
         [](T& t) { t.Child<COptionUI>(L"deng_7color_check")->Selected(false); }, &LightInfoRecord::colorful, 0,
         true, &APPLY_CALLS},
        {"palette", DUI_MSGTYPE_COLORCHANGED, L"deng_Color_Pallet",
         [](T& t) { t.Child<CColorPaletteUI>(L"deng_Color_Pallet")->SetSelectColor(0xFF123456); },
         &LightInfoRecord::green, 0x34, true, &APPLY_CALLS},
        {"preset 3", DUI_MSGTYPE_CLICK, L"color_option_3",
         [](T& t) { t.Child<CControlUI>(L"color_option_3")->SetBkColor(0xFF00A0FF); }, &LightInfoRecord::blue, 0xFF,
         false, &APPLY_CALLS},
        {"green edit", DUI_MSGTYPE_KILLFOCUS, L"deng_edit_G",
         [](T& t) { t.Child<CControlUI>(L"deng_edit_G")->SetText(L"300"); }, &LightInfoRecord::green, 255, true,
         &APPLY_CALLS},
        {"custom group", DUI_MSGTYPE_ITEMSELECT, L"light_combo_custommodeSelect",
         [](T& t) { t.Child<CComboUI>(L"light_combo_custommodeSelect")->SelectItem(2); },
         &LightInfoRecord::customGroup, 2, false, &CUSTOM_GROUP_CALLS},
        {"QUVA mode", DUI_MSGTYPE_ITEMSELECT, L"light_combo_QUVAmodeSelect",
         [](T& t) { t.Child<CComboUI>(L"light_combo_QUVAmodeSelect")->SelectItem(0); }, &LightInfoRecord::quvaMode,
         0, false, &APPLY_CALLS},
    };
    for (const HandlerRow& row : rows) {
        // Restores the device but not the panel: the controls still hold what earlier rows chose,
        // and only the notification sent below makes a handler act.
        Reset(StartLight());
        // The direction row has no choice to make, as the control that notifies already says which
        // way.
        if (row.choose) {
            row.choose(*this);
        }
        Send(row.type, row.control);
        EXPECT_EQ(keyboard->GetLightState().*row.field, row.value) << row.what;
        EXPECT_EQ(keyboard->MainChannel().IsLightSync(), !row.leavesLightSync) << row.what;
        EXPECT_EQ(keyboard->calls, *row.calls) << row.what;
        // Reset does not clear this array, so the comparison of the calls above is what shows that
        // the write belongs to this row.
        EXPECT_EQ(keyboard->written, (std::array<int, 5>{0, 0, 1, window->GetScreenWidth(), window->GetScreenHeight()}))
            << row.what;
    }
}

TEST_F(LightActions, ACustomGroupIsWrittenBeforeTheKeyboardRepaintsItsColours)
{
    // Four colours for the four lights SetUp gives the keyboard, stored as group 2, the one the
    // combo then selects.
    std::vector<CustomLightColor> group(4, CustomLightColor{10, 20, 30, 0});
    keyboard->ProfileData().SetCustomLightColors(group, 2);
    Reset(StartLight());
    Child<CComboUI>(L"light_combo_custommodeSelect")->SelectItem(2);
    Send(DUI_MSGTYPE_ITEMSELECT, L"light_combo_custommodeSelect");
    // The recording keyboard copies light 0 at the moment of the settings write. A red other than
    // 10 there and 10 afterwards proves that the write came before the repaint.
    EXPECT_NE(keyboard->ledAtWrite.red, 10);
    EXPECT_EQ(keyboard->GetLedColor(0).red, 10);
    // Light 3 is the last of the four, so the whole group was painted and not just its start.
    EXPECT_EQ(keyboard->GetLedColor(3).blue, 30);
    EXPECT_EQ(keyboard->ProfileData().GetCustomLightGroupIndex(), 2);
}

struct ChannelCase {
    const wchar_t* typed;
    uint8_t stored;
    const wchar_t* shown;
};

TEST_F(LightActions, AChannelEditStoresWhatItShowsClampedToAByte)
{
    // Numbers are held to 0 to 255, so 300 becomes 255 and -1 becomes 0; empty text and letters
    // count as 0.
    const ChannelCase cases[] = {
        {L"300", 255, L"255"}, {L"", 0, L"0"}, {L"12", 12, L"12"}, {L"-1", 0, L"0"}, {L"abc", 0, L"0"},
    };
    for (const ChannelCase& c : cases) {
        Reset(StartLight());
        Child<CControlUI>(L"deng_edit_R")->SetText(c.typed);
        Send(DUI_MSGTYPE_KILLFOCUS, L"deng_edit_R");
        const LightInfoRecord light = keyboard->GetLightState();
        EXPECT_EQ(light.red, c.stored) << c.typed;
        // The text is rewritten too, so the edit shows 255 after 300 was typed.
        EXPECT_EQ(Child<CControlUI>(L"deng_edit_R")->GetText(), c.shown) << c.typed;
        // StartLight has colorful at 1; giving a single colour turns it off in the record and in
        // the check box.
        EXPECT_EQ(light.colorful, 0) << c.typed;
        EXPECT_FALSE(Child<COptionUI>(L"deng_7color_check")->IsSelected()) << c.typed;
        // Only red was edited, so green 2 and blue 3 stay from StartLight: typing 12 gives
        // 0xFF0C0203.
        EXPECT_EQ(Child<CControlUI>(L"deng_colordp_btn")->GetBkColor(), 0xFF000000u | c.stored << 16 | 2 << 8 | 3)
            << c.typed;
    }
}

TEST_F(LightActions, APaletteColourShowsItsChannelsAndClearsTheColourfulCheckOnce)
{
    Reset(StartLight());
    // Selected beforehand, so that the handler really has a check to clear.
    Child<COptionUI>(L"deng_7color_check")->Selected(true);
    Child<CColorPaletteUI>(L"deng_Color_Pallet")->SetSelectColor(0xFF123456);
    Send(DUI_MSGTYPE_COLORCHANGED, L"deng_Color_Pallet");
    const LightInfoRecord light = keyboard->GetLightState();
    EXPECT_EQ(light.red, 0x12);
    EXPECT_EQ(light.green, 0x34);
    EXPECT_EQ(light.blue, 0x56);
    EXPECT_EQ(light.colorful, 0);
    // The edits show decimal numbers: 0x12 is 18, 0x34 is 52 and 0x56 is 86.
    EXPECT_EQ(panel->GetRedText(), L"18");
    EXPECT_EQ(panel->GetGreenText(), L"52");
    EXPECT_EQ(panel->GetBlueText(), L"86");
    EXPECT_FALSE(panel->IsMultiColor());
    EXPECT_EQ(Child<CControlUI>(L"deng_colordp_btn")->GetBkColor(), 0xFF123456u);
    // Clearing the check is the handler's own change: one pass, one write.
    EXPECT_EQ(keyboard->calls, APPLY_CALLS);
}

TEST_F(LightActions, ShowingARecordWritesNothingAndKeepsTheLightSync)
{
    Reset(StartLight());
    // Cleared first, so that the check can only come from the record shown below.
    Child<COptionUI>(L"deng_7color_check")->Selected(false);
    LightInfoRecord shown = StartLight();
    shown.red = 255;
    shown.green = 0;
    shown.blue = 16;
    shown.colorful = 1;
    // Data goes from the record to the panel only. The panel then shows red 255 while the device
    // keeps its 1.
    panel->ShowLightRecord(shown);
    EXPECT_TRUE(panel->IsMultiColor());
    EXPECT_EQ(panel->GetRedText(), L"255");
    EXPECT_EQ(panel->GetBlueText(), L"16");
    EXPECT_TRUE(keyboard->calls.empty());
    EXPECT_TRUE(keyboard->MainChannel().IsLightSync());
    EXPECT_EQ(keyboard->GetLightState().red, 1);
}

TEST_F(LightActions, NothingHappensWithoutACurrentDevice)
{
    HideDevice();
    // The test still holds the keyboard, so its record and call list can be reset although the
    // window has no current device.
    Reset(StartLight());
    Child<CComboUI>(L"light_combo_modeSelect")->SelectItem(7);
    Send(DUI_MSGTYPE_ITEMSELECT, L"light_combo_modeSelect");
    Send(DUI_MSGTYPE_VALUECHANGED, L"deng_light_slider");
    Send(DUI_MSGTYPE_CLICK, L"color_option_3");
    Send(DUI_MSGTYPE_CLICK, L"custom_bright_color_btn");
    EXPECT_TRUE(keyboard->calls.empty());
    EXPECT_TRUE(keyboard->MainChannel().IsLightSync());
    // The combo stands at 7, yet the record keeps StartLight's mode.
    EXPECT_EQ(keyboard->GetLightState().mode, 1);
}

TEST_F(LightActions, KeyboardOnlyHandlersAreInertOnAnotherDeviceType)
{
    // Only the type changes; the device and its panel stay in place, so the type alone makes the
    // handlers stop.
    keyboard->SetDeviceType(DEVICE_TYPE_MOUSE, 0);
    Reset(StartLight());
    Child<CComboUI>(L"light_combo_custommodeSelect")->SelectItem(2);
    Send(DUI_MSGTYPE_ITEMSELECT, L"light_combo_custommodeSelect");
    Child<CComboUI>(L"light_combo_QUVAmodeSelect")->SelectItem(0);
    Send(DUI_MSGTYPE_ITEMSELECT, L"light_combo_QUVAmodeSelect");
    Send(DUI_MSGTYPE_CLICK, L"custom_off_color_btn");
    EXPECT_TRUE(keyboard->calls.empty());
    // Both fields keep StartLight's values although the combos were moved to 2 and 0.
    EXPECT_EQ(keyboard->GetLightState().customGroup, 0);
    EXPECT_EQ(keyboard->GetLightState().quvaMode, 1);
    // The light handlers of every device type still act.
    Send(DUI_MSGTYPE_SELECTCHANGED, L"deng_FXR_check");
    EXPECT_EQ(keyboard->calls, APPLY_CALLS);
}

TEST_F(LightActions, TheCustomColourButtonsFillEveryKeyWithTheColourOrBlack)
{
    Reset(StartLight());
    Send(DUI_MSGTYPE_CLICK, L"custom_bright_color_btn");
    // The fill takes the record's colour, 1, 2, 3 in StartLight; light 2 stands for the rest.
    EXPECT_EQ(keyboard->GetLedColor(2).green, 2);
    EXPECT_EQ(keyboard->GetLedColor(2).blue, 3);
    Send(DUI_MSGTYPE_CLICK, L"custom_off_color_btn");
    EXPECT_EQ(keyboard->GetLedColor(2).blue, 0);
}

}  // namespace

TEST_F(LightActions, AChangeThatCannotBeSavedIsToldInAMessageBoxNamingTheFile)
{
    // The expected text below is English, so the language is loaded explicitly.
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
    TempFolder folder;
    // The folder "gone" is not created, so no file can be written at this path.
    const std::wstring unwritable = folder.File(L"gone\\keyboard.Json");
    keyboard->ProfileData().SetProfilePath(unwritable.c_str());
    keyboard->saveToFile = true;
    Reset(StartLight());
    // Takes away notices left from before, so that the box speaks of this failure alone.
    TakeSetAsideNotices();
    std::wstring shown;
    CModalDriver driver(L"MsgWnd", [&](HWND box) {
        CPaintManagerUI* manager = ManagerOf(box);
        CControlUI* text = manager == nullptr ? nullptr : manager->FindControl(L"MessageText");
        // The text is looked up before the click, so the box is not confirmed unless there is a
        // message to read.
        if (text == nullptr || !ClickControl(box, L"confirm_btn")) {
            return false;
        }
        shown = text->GetText().GetData();
        return true;
    });

    Child<CSliderUI>(L"deng_light_slider")->SetValue(3);
    Send(DUI_MSGTYPE_VALUECHANGED, L"deng_light_slider");
    // The box opens from the window's own queue once the handler is done.
    const DWORD started = ::GetTickCount();
    // Ends when the box was answered, when the driver gives up or after ten seconds. The unsigned
    // difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512. Each wait
    // lasts at most 100 ms, so these conditions are looked at even when no message comes.
    while (!driver.Acted() && !driver.TimedOut() && ::GetTickCount() - started < 10000) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
    }

    ASSERT_TRUE(driver.Acted());
    EXPECT_EQ(shown, L"The changes could not be saved to this settings file:\n" + unwritable);
    // The failed save does not undo the change in the device's record.
    EXPECT_EQ(keyboard->GetLightState().brightness, 3) << "the change stays in force";
}
