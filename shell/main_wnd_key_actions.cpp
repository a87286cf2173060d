// The main window's key assignment handlers: a key picked on the device
// picture, a function chosen or applied in the key panel, and the write of
// the macros and the key table to the device, with the save buttons that
// show whether a change still waits for the device.

#include "device_link/command_report.h"
#include "device_link/json_file_helper.h"
#include "devices/device_kind.h"
#include "devices/function_type.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/key_function_tables.h"
#include "panels/key_set_control.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"

namespace {

constexpr int KEY_TABLE_PROFILE = 0;
constexpr KeyCode LEFT_BUTTON = {KeyTypeMouseButton, 0x01, 0x00};
const wchar_t ONLY_LEFT_BUTTON_MESSAGE[] = L"message_text_6";

// A device object's type may be its kind's receiver type too.
const DeviceKind* KindOf(const CHalvornUSBDevice& device)
{
    return FindDeviceKindOfSlot(device.GetDeviceType());
}

bool KeepsLeftButtonKey(const CHalvornUSBDevice& device)
{
    const DeviceKind* kind = KindOf(device);
    return kind != nullptr && kind->KeepsLeftButtonKey;
}

// A device of a kind without key tables and macros answers 0 to their base
// operations.
bool HasKeyTable(const CHalvornUSBDevice& device)
{
    const DeviceKind* kind = KindOf(device);
    return kind != nullptr && kind->HasKeyTable();
}

}  // namespace

CKeySetControlUI* CMainWnd::GetCurrentKeyPanel() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr ? device->GetKeyPanel() : nullptr;
}

void CMainWnd::SetKeySaveButtonsEnabled(CHalvornUSBDevice& device, bool enabled)
{
    if (CKeySetControlUI* panel = device.GetKeyPanel()) {
        panel->EnableSaveButtons(enabled);
    }
}

DeviceWriteOutcome CMainWnd::WriteMacrosAndKeys(CHalvornUSBDevice& device)
{
    if (!HasKeyTable(device)) {
        return DeviceWriteOutcome::Written;
    }
    const int upload = device.UploadMacros();
    DeviceWriteOutcome outcome = ClassifyMacroUpload(upload);
    if (outcome == DeviceWriteOutcome::MacrosTooBig) {
        ShowNumberMessage(MESSAGE_MACROS_TOO_BIG, upload);
        return outcome;
    }
    // The key table goes even when the macros did not: its other keys are
    // the user's too.
    if (device.WriteCurrentKeyAssignments(KEY_TABLE_PROFILE) != CMD_RESULT_OK) {
        outcome = DeviceWriteOutcome::NotWritten;
    }
    if (outcome == DeviceWriteOutcome::NotWritten) {
        ShowKeyMessage(MESSAGE_NOT_WRITTEN, true, MSG_CONFIRM_ONLY);
    }
    return outcome;
}

// ---- The device picture ---------------------------------------------------------

void CMainWnd::OnKeyButtonClick(int index)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr) {
        return;
    }
    const int function = device->GetFunctionType();
    if (function == FUNCTION_KEYS) {
        if (CJsonFileHelper().ReadJsonFile(device->GetProfilePath()).isNull()) {
            return;
        }
        if (KeepsLeftButtonKey(*device) && IsOnlyLeftButtonKey(*device, index)) {
            ShowKeyMessage(ONLY_LEFT_BUTTON_MESSAGE, true, MSG_CONFIRM_ONLY);
            return;
        }
        device->SelectKey(index);
        return;
    }
    if (function == FUNCTION_LIGHTING && DeviceKindOrDefault(device->GetDeviceType()).HasCustomLightMode) {
        if (auto* keyboard = dynamic_cast<CHalvornKeyboardDevice*>(device)) {
            keyboard->PaintCustomKey(index);
        }
    }
}

// A mouse always keeps at least one key with the left button.
bool CMainWnd::IsOnlyLeftButtonKey(CHalvornUSBDevice& device, int index) const
{
    const std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    if (index < 0 || static_cast<size_t>(index) >= keys.size() || keys[static_cast<size_t>(index)].current != LEFT_BUTTON) {
        return false;
    }
    for (size_t other = 0; other < keys.size(); ++other) {
        if (other != static_cast<size_t>(index) && keys[other].current == LEFT_BUTTON) {
            return false;
        }
    }
    return true;
}

// ---- The key panel ---------------------------------------------------------------

void CMainWnd::OnKeyFunctionSelect()
{
    CKeySetControlUI* panel = GetCurrentKeyPanel();
    if (panel == nullptr) {
        return;
    }
    const int tag = panel->GetFunctionItemTag(panel->GetFunctionIndex());
    panel->ShowFunctionPage(tag);
    if (tag == KeyGroupKey) {
        // A new key group starts with no key captured.
        panel->SetKeyboardKeyText(L"");
        panel->SetModifierCheck(-1);
    }
}

void CMainWnd::OnMacroRepeatModeSelect()
{
    if (CKeySetControlUI* panel = GetCurrentKeyPanel()) {
        panel->ShowMacroCycleLayout(panel->GetMacroModeIndex() == MacroPlayModeCounted);
    }
}

void CMainWnd::OnKeySave()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    CKeySetControlUI* panel = device != nullptr ? device->GetKeyPanel() : nullptr;
    if (panel == nullptr) {
        return;
    }
    device->SetKeyAssignment(panel->GetKeyFunction());
    if (auto* keyboard = dynamic_cast<CHalvornKeyboardDevice*>(device)) {
        keyboard->RefreshKeyCaptions();
    }
    EnableDeviceUi(0, 0);
}

void CMainWnd::OnKeyDefault()
{
    if (CKeySetControlUI* panel = GetCurrentKeyPanel()) {
        panel->ShowDefaultAssignment();
        EnableDeviceUi(0, 0);
    }
}

void CMainWnd::OnKeyCancel()
{
    if (CKeySetControlUI* panel = GetCurrentKeyPanel()) {
        panel->ShowCurrentAssignment();
        EnableDeviceUi(0, 1);
    }
}

// Macros that do not fit stop here with the change unsaved and the buttons
// on; a write that failed keeps the buttons on so the user can write again.
void CMainWnd::OnKeyProfileSave()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr || device->GetKeyPanel() == nullptr) {
        return;
    }
    const DeviceWriteOutcome outcome = WriteMacrosAndKeys(*device);
    if (outcome == DeviceWriteOutcome::MacrosTooBig) {
        return;
    }
    device->SaveProfile();
    EnableDeviceUi(0, outcome == DeviceWriteOutcome::Written ? 1 : 0);
}

void CMainWnd::OnKeyComboCheck(int index)
{
    CKeySetControlUI* panel = GetCurrentKeyPanel();
    if (panel == nullptr) {
        return;
    }
    panel->SetModifierCheck(index);
    OnKeySave();
}
