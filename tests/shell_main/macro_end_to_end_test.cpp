// A new user's first macro, end to end: the program's main window on the
// emulated keyboard, driven by mouse messages at the controls' places, with
// the keys of the recording handed over by the hook procedure as the
// system's hook would hand them. The macro file, the keyboard's key table
// and the key buttons' captions are the evidence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/input_hook.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_function_group.h"
#include "panels/key_set_control.h"
#include "panels/macro/macro_control.h"
#include "panels/profile/device_profile.h"
#include "platform/duilib/edit.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/desktop_input.h"
#include "tests/support/wait_for.h"

namespace {

// Scroll Lock and Pause, two keys of the page.
constexpr int KEY_SCROLL_LOCK = 14;
constexpr int KEY_PAUSE = 15;
constexpr DWORD SCAN_A = 0x1E;
constexpr DWORD SCAN_B = 0x30;
constexpr std::uint8_t USAGE_A = 0x04;
constexpr std::uint8_t USAGE_B = 0x05;
constexpr std::uint8_t MACRO_KEY = 0x70;
// A key step's type.
constexpr int KEY_STEP = 10;

struct TypedKey {
    WPARAM message;
    DWORD scanCode;
    DWORD at;  // milliseconds on the recorder's clock
};

class MacroEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard, nullptr);
        // Online: the keyboard's tables read and its keys placed.
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->AreDeviceTablesValid() && keyboard->GetKeyPositions().count(KEY_SCROLL_LOCK) != 0 &&
                   keyboard->GetKeyPositions().count(KEY_PAUSE) != 0;
        }));
        editor = keyboard->GetMacroPanel();
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(keyboard->GetKeyPanel(), nullptr);
        editor->SetTickSource([this] { return now; });
        folder = keyboard->GetUserDataFolder().Str();
        window.SetMessageBoxSeam([this](HWND, const CDuiString& text, int, int) {
            boxes.push_back(text.Str());
            return 1;
        });
    }
    void TearDown() override
    {
        window.OnMacroRecordStop();
        EmulatedKeyboardWindow::TearDown();
    }

    void ShowTab(const wchar_t* tab, CControlUI* page)
    {
        Click(tab);
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return page->IsVisible();
        })) << tab;
    }
    // The user clicks the row of the macro list.
    void PickMacro(int row)
    {
        auto* list = static_cast<CListUI*>(Find(L"macro_name_list"));
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->GetCount());
        ::UpdateWindow(window.GetHWND());
        ClickAt(window.GetHWND(), CentreOf(list->GetItemAt(row)->GetPos()));
        ASSERT_EQ(editor->GetSelectedMacroIndex(), row);
    }
    // Keys pressed while the recording's hooks are in, as the hook
    // procedure is called for them; each is taken from the other programs.
    void Type(const std::vector<TypedKey>& keys)
    {
        for (const TypedKey& key : keys) {
            now = key.at;
            KBDLLHOOKSTRUCT event{};
            event.scanCode = key.scanCode;
            EXPECT_EQ(LowLevelKeyboardProc(HC_ACTION, key.message, reinterpret_cast<LPARAM>(&event)), 1);
        }
    }
    void RecordMacro(const std::vector<TypedKey>& keys)
    {
        Click(L"macro_btn_starredio");
        ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
        Type(keys);
        Click(L"macro_btn_stopredio");
        ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
    }
    // On the keys tab: the key, the macro function group, the macro, and
    // the save to the keyboard.
    void GiveKeyMacro(int key, int macro)
    {
        CKeySetControlUI* keys = keyboard->GetKeyPanel();
        ShowTab(L"key_Op_tab", keys);
        Click((L"key_" + std::to_wstring(key)).c_str());
        ASSERT_TRUE(keys->IsKeysetLayoutVisible());
        PickItem(L"keyset_function_combo", keys->FindFunctionItem(KeyGroupMacro));
        PickItem(L"keyset_macro_combo", macro);
        Click(L"key_butt_prosave");
    }

    Json::Value MacroList() { return CJsonFileHelper().ReadJsonFile((folder + L"macro.config").c_str()); }
    std::string MacroListEntry(int entry, const char* member)
    {
        return JsonString(JsonElement(JsonMember(MacroList(), "MacroInfo"), entry), member);
    }
    Json::Value MacroSteps(int entry)
    {
        const std::string id = MacroListEntry(entry, "Guid");
        const std::wstring path = folder + std::wstring(id.begin(), id.end()) + L".mac";
        return JsonMember(CJsonFileHelper().ReadJsonFile(path.c_str()), "Events");
    }
    std::wstring CaptionOf(int key) { return keyboard->GetKeyButtons().at(key)->GetUserToolText().Str(); }

    CMacroControlUI* editor = nullptr;
    std::wstring folder;
    DWORD now = 5000;
    std::vector<std::wstring> boxes;
};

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
