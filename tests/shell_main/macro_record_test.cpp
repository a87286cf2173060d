// Macro recording driven from the main window on a keyboard page with a
// macro editor: the hooks a recording puts in and keeps, the locked device
// user interface, the keys the hook procedure delivers becoming the steps of
// the saved macro, and the steps inserted from the menu and the buttons.

#include <gtest/gtest.h>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "panels/macro/macro_control.h"
#include "tests/shell_main/key_page_window.h"

namespace {

// Holds just the controls that these tests use, found by name. The movement field starts at 300,
// which the last test relies on.
const wchar_t MACRO_LAYOUT[] =
    L"<CMacroControlUI name=\"macro_editor\">"
    L"<VerticalLayout>"
    L"<ListEx name=\"macro_name_list\" height=\"100\"/>"
    L"<List name=\"macro_action_list\" height=\"200\"/>"
    L"<Button name=\"macro_btn_starredio\" height=\"30\"/>"
    L"<Button name=\"macro_btn_stopredio\" height=\"30\"/>"
    L"<Edit name=\"mouse_x_left_edit\" text=\"300\" height=\"30\"/>"
    L"</VerticalLayout>"
    L"</CMacroControlUI>";

// The scan code of the A key. The saved steps hold the key's usage number instead, which is 4 for
// A.
constexpr DWORD SCAN_A = 0x1E;

class MacroRecord : public KeyPageWindow {
protected:
    void SetUp() override
    {
        KeyPageWindow::SetUp();
        ScriptedKeyboard* keyboard = AddKeyboard();
        ASSERT_NE(keyboard, nullptr);
        CControlUI* built = CDialogBuilder().Create(MACRO_LAYOUT, nullptr, nullptr, &window->GetPaintManager());
        editor = built != nullptr ? static_cast<CMacroControlUI*>(built->GetInterface(L"MacroControl")) : nullptr;
        ASSERT_NE(editor, nullptr);
        keyboard->Add(built);
        keyboard->SetMacroPanel(editor);
        // The folder has to be known before the macro is added, since the macro's files are
        // created there. This one macro, still without steps, is the one that each test records
        // into.
        editor->SetMacroFolder((folder.Path() + L"\\").c_str());
        ASSERT_FALSE(editor->AddMacro().IsEmpty());
        actions = static_cast<CListUI*>(window->GetPaintManager().FindSubControlByName(built, L"macro_action_list"));
        selector = window->GetPaintManager().FindControl(L"device_select_layout");
        ASSERT_NE(selector, nullptr);
    }
    void TearDown() override
    {
        // Stops a recording that a test left running, so that no hook stays installed after the
        // window is gone.
        window->OnMacroRecordStop();
        KeyPageWindow::TearDown();
    }

    // A key as the hook procedure hands it on while the recording's hook is in.
    LRESULT Hook(WPARAM message, DWORD scanCode)
    {
        // Only the scan code is filled in; the message passed along says whether the key goes down
        // or up.
        KBDLLHOOKSTRUCT event{};
        event.scanCode = scanCode;
        return LowLevelKeyboardProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&event));
    }
    // The steps of the saved macro file.
    Json::Value SavedSteps()
    {
        const Json::Value list = CJsonFileHelper().ReadJsonFile((folder.Path() + L"\\macro.config").c_str());
        // The steps lie in a file of their own, named after the macro's id, so the list has to be
        // read first to find it. Entry 0 is the macro that SetUp added.
        const std::string id = JsonString(JsonElement(JsonMember(list, "MacroInfo"), 0), "Guid");
        const std::wstring path = folder.Path() + L"\\" + std::wstring(id.begin(), id.end()) + L".mac";
        return JsonMember(CJsonFileHelper().ReadJsonFile(path.c_str()), "Events");
    }

    CMacroControlUI* editor = nullptr;
    CListUI* actions = nullptr;
    CControlUI* selector = nullptr;
};

}  // namespace

TEST_F(MacroRecord, ARecordingLocksTheDeviceUiUntilStoppedAndStoppingSavesTheKeysTheHookDelivered)
{
    SendAs(DUI_MSGTYPE_CLICK, L"macro_btn_starredio");
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    EXPECT_FALSE(selector->IsEnabled());
    EXPECT_EQ(window->GetDeviceUiFlag(), 0);
    // A result of 1 tells Windows that the key was handled, so while recording it is kept from the
    // other programs.
    EXPECT_EQ(Hook(WM_KEYDOWN, SCAN_A), 1);
    EXPECT_EQ(Hook(WM_KEYUP, SCAN_A), 1);
    // The steps show up in the list as they arrive, before the recording is stopped and saved.
    EXPECT_EQ(actions->GetCount(), 2);

    SendAs(DUI_MSGTYPE_CLICK, L"macro_btn_stopredio");
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
    // Stopping has to undo both locks, the disabled selector and the device UI flag; otherwise the
    // user could not change devices after a recording.
    EXPECT_TRUE(selector->IsEnabled());
    EXPECT_EQ(window->GetDeviceUiFlag(), 1);
    const Json::Value steps = SavedSteps();
    ASSERT_EQ(JsonSize(steps), 2);
    EXPECT_EQ(JsonString(JsonElement(steps, 0), "Action"), "down");
    EXPECT_EQ(JsonInt(JsonElement(steps, 0), "Button"), 4);
    EXPECT_EQ(JsonString(JsonElement(steps, 1), "Action"), "up");
}

TEST_F(MacroRecord, AMacroMessageFromElsewhereAddsNoStep)
{
    // The recording really runs, so the append mode alone must not be enough for a step. The
    // messages below carry well-filled structures but do not come through the hook procedure, and
    // the list has to stay empty.
    SendAs(DUI_MSGTYPE_CLICK, L"macro_btn_starredio");
    KBDLLHOOKSTRUCT forgedKey{};
    forgedKey.scanCode = SCAN_A;
    MOUSEHOOKSTRUCTEX forgedClick{};
    ::SendMessageW(window->GetHWND(), WM_HOOK_KEY_KBMACRO_MSG, WM_KEYDOWN, reinterpret_cast<LPARAM>(&forgedKey));
    ::SendMessageW(window->GetHWND(), WM_HOOK_KEY_MSMACRO_MSG, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&forgedClick));
    EXPECT_EQ(actions->GetCount(), 0);
}

TEST_F(MacroRecord, TheKeyFieldAndLeavingTheWindowLeaveARecordingsHooksInPlace)
{
    SendAs(DUI_MSGTYPE_CLICK, L"macro_btn_starredio");
    // The key field gains the focus, the window is deactivated and the field loses the focus
    // again. None of these may remove or replace the hooks, or the recording would end silently.
    SendAs(DUI_MSGTYPE_SETFOCUS, L"keyset_keyboard_text_edit");
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    SendAs(DUI_MSGTYPE_KILLFOCUS, L"keyset_keyboard_text_edit");
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
}

TEST_F(MacroRecord, TheMenuItemsRecordBeforeAfterOrIntoTheSelectedRow)
{
    // The "previous" items record before the row, the "later" items after it, and the edit item
    // replaces it. How the time is treated makes no difference to the hook mode, so three items
    // share each of the first two modes.
    const struct {
        const wchar_t* item;
        RecordHookMode mode;
    } items[] = {
        {L"redio_previous_record_time", RecordHookMacroBefore}, {L"redio_previous_constant_time", RecordHookMacroBefore},
        {L"redio_previous_ignore_time", RecordHookMacroBefore}, {L"redio_later_record_time", RecordHookMacroAfter},
        {L"redio_later_constant_time", RecordHookMacroAfter},   {L"redio_later_ignore_time", RecordHookMacroAfter},
        {L"macro_action_edit", RecordHookMacroReplace},
    };
    for (const auto& item : items) {
        window->OnMenuCommand(item.item);
        EXPECT_EQ(CDeviceHook::InstalledMode(), item.mode) << item.item;
        // Ends the recording, so that the next item starts from no hook and cannot pass on the
        // mode left by the one before.
        window->OnMacroRecordStop();
    }
}

TEST_F(MacroRecord, ARemovedDeviceEndsItsRecording)
{
    window->InitDeviceSlots();
    SendAs(DUI_MSGTYPE_CLICK, L"macro_btn_starredio");
    // The device is removed in the middle of a recording, without the stop button. The hooks, the
    // locked user interface and the running state must all be reset, as after a normal stop.
    window->RemoveDeviceOption(0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
    EXPECT_EQ(window->GetDeviceUiFlag(), 1);
    EXPECT_FALSE(window->IsMacroRecordRunning());
}

TEST_F(MacroRecord, InsertedStepsAreSavedAndTheMoveButtonsAreToldByTheExactName)
{
    window->OnMenuCommand(L"left_click");
    // The name in capitals must do nothing. The menu item gives two steps, this click none and the
    // next one a single step, which makes the three expected below.
    SendAs(DUI_MSGTYPE_CLICK, L"MACRO_INSET_MOVELEFTKEY_BTN");
    SendAs(DUI_MSGTYPE_CLICK, L"macro_inset_moveleftkey_btn");
    const Json::Value steps = SavedSteps();
    ASSERT_EQ(JsonSize(steps), 3);
    EXPECT_EQ(JsonString(JsonElement(steps, 0), "Action"), "down");
    EXPECT_EQ(JsonString(JsonElement(steps, 1), "Action"), "up");
    EXPECT_EQ(JsonInt(JsonElement(steps, 2), "Type"), 4);
    // The movement field holds 300, yet the saved step has 255: the distance is capped at what
    // fits into one byte.
    EXPECT_EQ(JsonInt(JsonElement(steps, 2), "Button"), 255);
}
