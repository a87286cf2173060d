// A new user's first macro, end to end: the program's main window on the
// emulated keyboard, driven by mouse messages at the controls' places, with
// the keys of the recording handed over by the hook procedure as the
// system's hook would hand them. The macro file, the keyboard's key table
// and the key buttons' captions are the evidence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/input_hook.h"
#include "device_link/json_read.h"
#include "panels/macro/macro_control.h"
#include "panels/profile/device_profile.h"
#include "platform/duilib/edit.h"
#include "tests/shell_main/macro_recording_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/desktop_input.h"
#include "tests/support/wait_for.h"

namespace {

using MacroEndToEnd = MacroRecordingWindow;

TEST_F(MacroEndToEnd, ARecordedMacroIsSavedWithItsKeysAndDelaysAndGivenToAKeyOfTheKeyboard)
{
    ShowTab(L"macro_Op_tab", editor);
    Click(L"macro_btn_name_add");
    ASSERT_EQ(JsonSize(JsonMember(MacroList(), "MacroInfo")), 1);
    EXPECT_EQ(MacroListEntry(0, "MacroName"), "macro_1");
    ASSERT_EQ(editor->GetSelectedMacroIndex(), 0);

    // While it records, the device selector and the profile panel are locked.
    Click(L"macro_btn_starredio");
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    EXPECT_FALSE(Find(L"device_select_layout")->IsEnabled());
    EXPECT_FALSE(keyboard->GetProfilePanel()->IsEnabled());
    Type({{WM_KEYDOWN, SCAN_A, 5100}, {WM_KEYDOWN, SCAN_A, 5130}, {WM_KEYUP, SCAN_A, 5200},
          {WM_KEYDOWN, SCAN_B, 5350}, {WM_KEYUP, SCAN_B, 5400}});
    Click(L"macro_btn_stopredio");
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
    EXPECT_TRUE(Find(L"device_select_layout")->IsEnabled());
    EXPECT_TRUE(keyboard->GetProfilePanel()->IsEnabled());

    // The held A counts once; each step waits until the next one came.
    const Json::Value steps = MacroSteps(0);
    ASSERT_EQ(JsonSize(steps), 4);
    const struct {
        const char* action;
        int button;
        const char* delay;
    } recorded[] = {{"down", USAGE_A, "100"}, {"up", USAGE_A, "150"}, {"down", USAGE_B, "50"}, {"up", USAGE_B, "0"}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Json::Value& step = JsonElement(steps, row);
        EXPECT_EQ(JsonString(step, "Action"), recorded[row].action);
        EXPECT_EQ(JsonInt(step, "Button"), recorded[row].button);
        EXPECT_EQ(JsonInt(step, "Type"), KEY_STEP);
        EXPECT_EQ(JsonString(step, "Delay"), recorded[row].delay);
    }

    GiveKeyMacro(KEY_SCROLL_LOCK, 0);
    const KeyCode held = KeyboardHolds(KEY_SCROLL_LOCK);
    EXPECT_EQ(held.type, MACRO_KEY);
    EXPECT_EQ(held.parameter, 0);
    EXPECT_NE(CaptionOf(KEY_SCROLL_LOCK).find(L"macro_1"), std::wstring::npos) << CaptionOf(KEY_SCROLL_LOCK);
}

TEST_F(MacroEndToEnd, KeysTypedWhileARecordingRunsBecomeItsSteps)
{
    ShowTab(L"macro_Op_tab", editor);
    Click(L"macro_btn_name_add");
    Click(L"macro_btn_starredio");
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    ASSERT_TRUE(TypeKeyOnDesktop('A'));
    ASSERT_TRUE(TypeKeyOnDesktop('B'));
    auto* actions = static_cast<CListUI*>(Find(L"macro_action_list"));
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return actions->GetCount() >= 4;
    }));
    Click(L"macro_btn_stopredio");

    const Json::Value steps = MacroSteps(0);
    ASSERT_EQ(JsonSize(steps), 4);
    const struct {
        const char* action;
        int button;
    } typed[] = {{"down", USAGE_A}, {"up", USAGE_A}, {"down", USAGE_B}, {"up", USAGE_B}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(JsonString(JsonElement(steps, row), "Action"), typed[row].action);
        EXPECT_EQ(JsonInt(JsonElement(steps, row), "Button"), typed[row].button);
    }
}

TEST_F(MacroEndToEnd, TheKeysOnAMacroShowItsNewNameAndTheirOwnFunctionOnceItIsDeleted)
{
    ShowTab(L"macro_Op_tab", editor);
    Click(L"macro_btn_name_add");
    RecordMacro({{WM_KEYDOWN, SCAN_A, 5100}, {WM_KEYUP, SCAN_A, 5200}});
    Click(L"macro_btn_name_add");
    RecordMacro({{WM_KEYDOWN, SCAN_B, 6100}, {WM_KEYUP, SCAN_B, 6200}});
    const std::wstring ownCaptionOfPause = CaptionOf(KEY_PAUSE);
    GiveKeyMacro(KEY_SCROLL_LOCK, 1);
    GiveKeyMacro(KEY_PAUSE, 0);
    ASSERT_NE(CaptionOf(KEY_SCROLL_LOCK).find(L"macro_2"), std::wstring::npos) << CaptionOf(KEY_SCROLL_LOCK);
    ASSERT_NE(CaptionOf(KEY_PAUSE).find(L"macro_1"), std::wstring::npos) << CaptionOf(KEY_PAUSE);

    ShowTab(L"macro_Op_tab", editor);
    PickMacro(1);
    static_cast<CEditUI*>(Find(L"macro_edit_macroname"))->SetText(L"Reload");
    Click(L"macro_btn_name_edit");
    EXPECT_EQ(MacroListEntry(1, "MacroName"), "Reload");
    EXPECT_NE(CaptionOf(KEY_SCROLL_LOCK).find(L"Reload"), std::wstring::npos) << CaptionOf(KEY_SCROLL_LOCK);
    EXPECT_EQ(CaptionOf(KEY_SCROLL_LOCK).find(L"macro_2"), std::wstring::npos) << CaptionOf(KEY_SCROLL_LOCK);

    // The first macro goes: Pause does its own function again, Scroll Lock's
    // macro moves up to the first place, on the page and on the keyboard alike.
    PickMacro(0);
    Click(L"macro_btn_name_sub");
    EXPECT_EQ(boxes, (std::vector<std::wstring>{L"message_text_4", L"message_text_2"}));
    ASSERT_EQ(JsonSize(JsonMember(MacroList(), "MacroInfo")), 1);
    EXPECT_EQ(CaptionOf(KEY_PAUSE), ownCaptionOfPause);
    EXPECT_NE(CaptionOf(KEY_SCROLL_LOCK).find(L"Reload"), std::wstring::npos) << CaptionOf(KEY_SCROLL_LOCK);
    EXPECT_EQ(KeyboardHolds(KEY_PAUSE), keyboard->GetKeyAssignments().at(KEY_PAUSE).defaultCode);
    EXPECT_EQ(KeyboardHolds(KEY_SCROLL_LOCK).type, MACRO_KEY);
    EXPECT_EQ(KeyboardHolds(KEY_SCROLL_LOCK).parameter, 0);
}

}  // namespace
