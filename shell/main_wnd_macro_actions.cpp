// The main window's macro list and step actions on the current device's
// macro panel, keeping the key panel's macro list and the keys that hold
// macros in step with the macro list.

#include "device_link/device_identity.h"
#include "devices/halvorn_usb_device.h"
#include "panels/key_set_control.h"
#include "panels/macro/macro_control.h"
#include "shell/macro_key_numbers.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"

namespace {

// The handlers here pass button and menu actions to the current device's macro panel and do
// nothing to it when there is none. A change to the macro list is made in the macro panel first,
// and FollowMacroList then repeats it in the key panel, where macros are known by position.
// Deleting goes further, because keys in the live list and in saved profiles can point at the
// macro removed or at one that moves up. Step edits go through RunOnMacroPanel and are saved at
// once, while the insert handlers leave saving to their caller.
const wchar_t DELETE_MACRO_MESSAGE[] = L"message_text_4";
const wchar_t MACRO_IN_USE_MESSAGE[] = L"message_text_2";
const wchar_t MACRO_NAME_TAKEN_MESSAGE[] = L"message_text_5";

// Any other device type gets no macro panel from GetCurrentMacroPanel, which turns the handlers
// below into no-ops for it.
bool HasMacros(const CHalvornUSBDevice& device)
{
    const int type = device.GetDeviceType();
    return type == DEVICE_TYPE_KEYBOARD || type == DEVICE_TYPE_MOUSE;
}

}  // namespace

// Callers must test the result: it is null without a current device or for a device type without
// macros. A non-null result also means there is a current device, which OnMacroDelete relies on.
CMacroControlUI* CMainWnd::GetCurrentMacroPanel() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr && HasMacros(*device) ? device->GetMacroPanel() : nullptr;
}

// The key panel offers the macros by position, so it follows every change
// of the list, and so do the device's own macro names.
void CMainWnd::FollowMacroList(const std::function<void(CKeySetControlUI&)>& change)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr) {
        return;
    }
    if (CKeySetControlUI* keyPanel = device->GetKeyPanel()) {
        change(*keyPanel);
    }
    // This runs after the editor's change and also for a device without a key panel, so the
    // device's names do not lag behind the list.
    device->LoadNameLists();
}

void CMainWnd::OnMacroSave()
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->SaveMacro();
    }
}

void CMainWnd::OnMacroCancel()
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->CancelEdit();
    }
}

void CMainWnd::OnMacroListSelect()
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->OnMacroSelected();
    }
}

void CMainWnd::OnMacroAdd()
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    // An empty name stands for both no editor and no macro added, and in either case the key
    // panel's list must stay as it is.
    const CDuiString name = editor != nullptr ? editor->AddMacro() : CDuiString();
    if (!name.IsEmpty()) {
        FollowMacroList([&](CKeySetControlUI& keyPanel) { keyPanel.AddMacroItem(name); });
    }
}

void CMainWnd::OnMacroRename()
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    if (editor == nullptr) {
        return;
    }
    // RenameSelectedMacro answers in two parts. An index still below 0 means there is nothing to
    // rename, an index with an empty name means the name was refused, and an index with a name is
    // a finished rename that the key panel has to copy.
    int index = -1;
    const CDuiString name = editor->RenameSelectedMacro(index);
    if (index < 0) {
        return;
    }
    if (name.IsEmpty()) {
        ShowKeyMessage(MACRO_NAME_TAKEN_MESSAGE, false, MSG_CONFIRM_ONLY);
        return;
    }
    FollowMacroList([&](CKeySetControlUI& keyPanel) { keyPanel.RenameMacroItem(index, name); });
    // A key on the macro shows its name.
    RefreshKeyCaptions();
}

void CMainWnd::OnMacroImport()
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    CDuiString path;
    // The tests run left to right, so the file dialog does not open without an editor, and a
    // cancelled dialog or an empty path ends the import.
    if (editor == nullptr || BrowseOpenFile(MACRO_FILE_FILTER, m_hWnd, path) != 1 || path.IsEmpty()) {
        return;
    }
    const CDuiString name = editor->ImportMacro(path);
    if (!name.IsEmpty()) {
        FollowMacroList([&](CKeySetControlUI& keyPanel) { keyPanel.AddMacroItem(name); });
    }
}

void CMainWnd::OnMacroExport()
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    // The selection is checked before the dialog, so the user is not asked for a file when no
    // macro is selected.
    if (editor == nullptr || editor->GetSelectedMacroIndex() < 0) {
        return;
    }
    CDuiString path;
    if (BrowseSaveFile(MACRO_FILE_FILTER, m_hWnd, path) == 1 && !path.IsEmpty()) {
        editor->ExportMacro(path);
    }
}

// The macro goes first; the keys then follow the index actually removed, in
// the live list and in every profile document of the device kind. The
// device hears of it only when a live key changed.
void CMainWnd::OnMacroDelete()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    CMacroControlUI* editor = GetCurrentMacroPanel();
    // Only the editor is tested, since a non-null editor implies a non-null device.
    if (editor == nullptr || ShowKeyMessage(DELETE_MACRO_MESSAGE, true, MSG_CANCEL_AND_CONFIRM) != 1) {
        return;
    }
    const int selected = editor->GetSelectedMacroIndex();
    if (selected < 0) {
        return;
    }
    // This is a working copy. Renumbering changes it alone, and the device gets it back through
    // SetKeyAssignments only if a key really changed.
    std::vector<KeyAssignment> keys = device->GetKeyAssignments();
    const CDuiString folder = device->GetUserDataFolder();
    // The second question appears only for a macro in use. The profiles are searched only when no
    // live key holds it, and any answer but 1 leaves everything untouched.
    if ((AnyKeyHoldsMacro(keys, selected) || ProfilesHoldMacro(folder, selected)) &&
        ShowKeyMessage(MACRO_IN_USE_MESSAGE, false, MSG_CANCEL_AND_CONFIRM) != 1) {
        return;
    }
    // The keys are renumbered by this returned index, not by the earlier selection. Touching them
    // before the removal is known to have worked would leave them pointing at the wrong macros if
    // it failed.
    const int removed = editor->DeleteSelectedMacro();
    if (removed < 0) {
        return;
    }
    // Removing a macro shifts the later ones up: with index 2 gone, the macro at 3 is now at 2.
    // Profiles are corrected even when no live key changes, as they may hold macros the live list
    // does not.
    RenumberMacroKeysInProfiles(folder, removed);
    const bool liveChanged = RenumberMacroKeys(keys, removed);
    if (liveChanged) {
        device->SetKeyAssignments(keys);
    }
    FollowMacroList([&](CKeySetControlUI& keyPanel) { keyPanel.RemoveMacroItem(removed); });
    // The captions wait until FollowMacroList has updated the key panel and the device's names,
    // because a key on a macro shows the macro's name.
    if (liveChanged) {
        RefreshKeyCaptions();
        OnKeyProfileSave();
    }
}

// ---- Steps ------------------------------------------------------------------

void CMainWnd::RunOnMacroPanel(void (CMacroControlUI::*operation)())
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        (editor->*operation)();
    }
}

void CMainWnd::OnMacroEventUp()
{
    // OnMacroSave looks the panel up again, so without a panel both calls do nothing.
    RunOnMacroPanel(&CMacroControlUI::MoveActionUp);
    OnMacroSave();
}

void CMainWnd::OnMacroEventDown()
{
    RunOnMacroPanel(&CMacroControlUI::MoveActionDown);
    OnMacroSave();
}

void CMainWnd::OnMacroEventTop()
{
    RunOnMacroPanel(&CMacroControlUI::MoveActionToTop);
    OnMacroSave();
}

void CMainWnd::OnMacroEventBottom()
{
    RunOnMacroPanel(&CMacroControlUI::MoveActionToBottom);
    OnMacroSave();
}

void CMainWnd::OnMacroEventDelete()
{
    RunOnMacroPanel(&CMacroControlUI::DeleteSelectedAction);
    OnMacroSave();
}

void CMainWnd::OnMacroEventDeleteAll()
{
    RunOnMacroPanel(&CMacroControlUI::DeleteAllActions);
    OnMacroSave();
}

// The menu and the move buttons save after inserting (main_wnd_dispatch.cpp).
void CMainWnd::InsertLeftDown()
{
    RunOnMacroPanel(&CMacroControlUI::InsertLeftButtonDown);
}

// Press and release are separate steps, so a full click takes InsertLeftDown and then this; the
// other buttons work in the same pairs.
void CMainWnd::InsertLeftUp()
{
    RunOnMacroPanel(&CMacroControlUI::InsertLeftButtonUp);
}

void CMainWnd::InsertRightDown()
{
    RunOnMacroPanel(&CMacroControlUI::InsertRightButtonDown);
}

void CMainWnd::InsertRightUp()
{
    RunOnMacroPanel(&CMacroControlUI::InsertRightButtonUp);
}

void CMainWnd::InsertMiddleDown()
{
    RunOnMacroPanel(&CMacroControlUI::InsertMiddleButtonDown);
}

void CMainWnd::InsertMiddleUp()
{
    RunOnMacroPanel(&CMacroControlUI::InsertMiddleButtonUp);
}

void CMainWnd::InsertForwardDown()
{
    RunOnMacroPanel(&CMacroControlUI::InsertForwardButtonDown);
}

void CMainWnd::InsertForwardUp()
{
    RunOnMacroPanel(&CMacroControlUI::InsertForwardButtonUp);
}

void CMainWnd::InsertBackDown()
{
    RunOnMacroPanel(&CMacroControlUI::InsertBackButtonDown);
}

void CMainWnd::InsertBackUp()
{
    RunOnMacroPanel(&CMacroControlUI::InsertBackButtonUp);
}

// Any nonzero value means left and zero means right. Like the button inserts, this does not save.
void CMainWnd::OnMacroInsertMoveHorizontal(int left)
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->InsertMouseMoveX(left != 0);
    }
}

void CMainWnd::OnMacroInsertMoveVertical(int up)
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->InsertMouseMoveY(up != 0);
    }
}
