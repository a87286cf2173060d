/*
 * Drives the main window by real clicks and hands recorded keys straight to the hook procedure, on
 * a clock the test sets. SetUp has to succeed first, because it fills in the editor, the data
 * folder and the message box seam that the other steps use. A recording runs from the start click
 * through the typed keys to the stop click; the macro list and the step files are then read back
 * from disk, not from the editor.
 */
#include "tests/shell_main/macro_recording_window.h"

#include "device_link/input_hook.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_function_group.h"
#include "panels/key_set_control.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

void MacroRecordingWindow::SetUp()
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
    // The lambda reads the member at each call, so a time set just before a key is handed over is
    // the time that key gets.
    editor->SetTickSource([this] { return now; });
    folder = keyboard->GetUserDataFolder().Str();
    // Each box is answered at once with 1, which is IDOK, so no modal box can hold up the test.
    window.SetMessageBoxSeam([this](HWND, const CDuiString& text, int, int) {
        boxes.push_back(text.Str());
        return 1;
    });
}

void MacroRecordingWindow::TearDown()
{
    // Ends a recording that a failed assertion left running, while the window still exists.
    window.OnMacroRecordStop();
    EmulatedKeyboardWindow::TearDown();
}

void MacroRecordingWindow::ShowTab(const wchar_t* tab, CControlUI* page)
{
    Click(tab);
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return page->IsVisible();
    })) << tab;
}

void MacroRecordingWindow::PickMacro(int row)
{
    auto* list = static_cast<CListUI*>(Find(L"macro_name_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_LT(row, list->GetCount());
    ::UpdateWindow(window.GetHWND());
    // The row's position is valid only after a layout, which the paint forced above carries out.
    ClickAt(window.GetHWND(), CentreOf(list->GetItemAt(row)->GetPos()));
    ASSERT_EQ(editor->GetSelectedMacroIndex(), row);
}

void MacroRecordingWindow::Type(const std::vector<TypedKey>& keys)
{
    for (const TypedKey& key : keys) {
        now = key.at;
        KBDLLHOOKSTRUCT event{};
        event.scanCode = key.scanCode;
        EXPECT_EQ(LowLevelKeyboardProc(HC_ACTION, key.message, reinterpret_cast<LPARAM>(&event)), 1);
    }
}

void MacroRecordingWindow::RecordMacro(const std::vector<TypedKey>& keys)
{
    Click(L"macro_btn_starredio");
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    Type(keys);
    Click(L"macro_btn_stopredio");
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
}

void MacroRecordingWindow::GiveKeyMacro(int key, int macro)
{
    CKeySetControlUI* keys = keyboard->GetKeyPanel();
    ShowTab(L"key_Op_tab", keys);
    Click((L"key_" + std::to_wstring(key)).c_str());
    ASSERT_TRUE(keys->IsKeysetLayoutVisible());
    PickItem(L"keyset_function_combo", keys->FindFunctionItem(KeyGroupMacro));
    PickItem(L"keyset_macro_combo", macro);
    Click(L"key_butt_prosave");
}

Json::Value MacroRecordingWindow::MacroList()
{
    return CJsonFileHelper().ReadJsonFile((folder + L"macro.config").c_str());
}

std::string MacroRecordingWindow::MacroListEntry(int entry, const char* member)
{
    return JsonString(JsonElement(JsonMember(MacroList(), "MacroInfo"), entry), member);
}

Json::Value MacroRecordingWindow::MacroSteps(int entry)
{
    const std::string id = MacroListEntry(entry, "Guid");
    // Widening the id one char at a time is right only for ASCII text.
    const std::wstring path = folder + std::wstring(id.begin(), id.end()) + L".mac";
    return JsonMember(CJsonFileHelper().ReadJsonFile(path.c_str()), "Events");
}

std::wstring MacroRecordingWindow::CaptionOf(int key)
{
    return keyboard->GetKeyButtons().at(key)->GetUserToolText().Str();
}
