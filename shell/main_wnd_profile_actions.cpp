// The profile actions on the current device: the profile panel's buttons and
// combo, the page's tabs, the device reset and the defaults, the file
// dialogs, and the switch that enables the device controls while a change
// waits for the device.

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"
#include "panels/profile/device_profile.h"
#include "shell/app_messages.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"
#include "shell/number_in_text.h"

namespace {

// In milliseconds, counted from the last choice. Choices at 0, 300 and 600 ms give one load at
// about 1000 ms, because SetTimer with the same window and id replaces the running timer.
constexpr UINT PROFILE_SWITCH_DELAY_MS = 400;
constexpr int DEVICE_PROFILE = 0;
constexpr int SETTINGS_VALUE = 0;
constexpr int SETTINGS_FLAG = 1;

const wchar_t CONFIRM_RESET[] = L"message_text_22";
const wchar_t NAME_TAKEN[] = L"message_text_5";
const wchar_t NAME_BLANK[] = L"message_text_25";

// Takes the first control with exactly this name and does nothing when the device has none, so it
// can be called for a device of any kind.
void HideKeySetLayout(CHalvornUSBDevice& device)
{
    CControlUI* layout = device.FindFirst([](CControlUI* control) {
        return control->GetName() == L"keyset_layout";
    });
    if (layout != nullptr) {
        layout->SetVisible(false);
    }
}

}  // namespace

// ---- File dialogs -------------------------------------------------------------

int CMainWnd::BrowseOpenFile(const FileDialogFilter& filter, HWND owner, CDuiString& path)
{
    // A dialog function set in m_fileDialog takes the place of the real dialog. The callers take a
    // result of 1 with a non-empty path as a chosen file.
    return m_fileDialog ? m_fileDialog(FileDialogKind::Open, filter, owner, path)
                        : RunFileDialog(FileDialogKind::Open, filter, owner, path);
}

int CMainWnd::BrowseSaveFile(const FileDialogFilter& filter, HWND owner, CDuiString& path)
{
    return m_fileDialog ? m_fileDialog(FileDialogKind::Save, filter, owner, path)
                        : RunFileDialog(FileDialogKind::Save, filter, owner, path);
}

// ---- Messages ------------------------------------------------------------------

int CMainWnd::ShowKeyMessage(const wchar_t* key, bool owned, int mode)
{
    HWND owner = owned ? m_hWnd : nullptr;
    // The 1 before the mode goes with a text key; ShowNumberMessage passes 0 there because its
    // text is already resolved.
    return m_messageBox ? m_messageBox(owner, key, 1, mode) : ShowMessageBox(owner, nullptr, key, m_dpi, 1, mode);
}

void CMainWnd::ShowNumberMessage(const wchar_t* key, int number)
{
    // The key is resolved before the number goes in, since a key with a number put into it would
    // no longer name a text.
    const CDuiString text = PutNumberInText(ResolveText(key), number);
    if (m_messageBox) {
        m_messageBox(m_hWnd, text, 0, MSG_CONFIRM_ONLY);
        return;
    }
    ShowMessageBox(m_hWnd, nullptr, text, m_dpi, 0, MSG_CONFIRM_ONLY);
}

// Borrows the control "str_test" as a translator: with resource text switched on, it takes the key
// as its text and gives back the text of the language. Without that control the key itself is
// returned, so a message still shows something.
CDuiString CMainWnd::ResolveText(const wchar_t* key)
{
    CControlUI* resolver = m_pm.FindControl(L"str_test");
    if (resolver == nullptr) {
        return key;
    }
    resolver->SetResourceText(true);
    resolver->SetText(key);
    return resolver->GetText();
}

// ---- Device controls -------------------------------------------------------------

CDeviceProfileUI* CMainWnd::GetCurrentProfilePanel() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr ? device->GetProfilePanel() : nullptr;
}

// The save buttons take the opposite of enabled, while the device selector and the profile panel
// follow it, and only when lock is not 0. So (0, 0) enables saving and leaves selector and panel
// alone, and (1, 0) also disables those two.
void CMainWnd::EnableDeviceUi(int lock, int enabled)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (lock != 0) {
        if (CControlUI* selector = m_pm.FindControl(L"device_select_layout")) {
            selector->SetEnabled(enabled != 0);
        }
        if (CDeviceProfileUI* panel = GetCurrentProfilePanel()) {
            panel->SetEnabled(enabled != 0);
        }
    }
    if (device != nullptr) {
        SetKeySaveButtonsEnabled(*device, enabled == 0);
    }
    // Kept even when there is no current device.
    m_deviceUiFlag = enabled;
}

// ---- Handlers -----------------------------------------------------------------------

void CMainWnd::OnDefaultButton()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    // The question is asked only when there is a device to reset, and any answer but 1 leaves
    // everything unchanged.
    if (device == nullptr || ShowKeyMessage(CONFIRM_RESET, true, MSG_CANCEL_AND_CONFIRM) != 1) {
        return;
    }
    // The reset has to come before the two writes, which are given no data and so depend on what
    // the device object holds by then.
    device->ResetProfile();
    device->WriteCurrentKeyAssignments(DEVICE_PROFILE);
    device->WriteProfileSettings(DEVICE_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
}

void CMainWnd::OnFunctionTabChanged(int tab)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr) {
        return;
    }
    // The device changes its function type even when it has no profile panel.
    device->SetFunctionType(tab);
    if (CDeviceProfileUI* panel = device->GetProfilePanel()) {
        panel->SelectTab(tab);
    }
}

void CMainWnd::OnProfileAdd()
{
    if (CDeviceProfileUI* panel = GetCurrentProfilePanel()) {
        panel->NewProfile();
    }
}

void CMainWnd::OnProfileDelete()
{
    if (CDeviceProfileUI* panel = GetCurrentProfilePanel()) {
        panel->DeleteProfile();
    }
}

void CMainWnd::OnProfileCopy()
{
    if (CDeviceProfileUI* panel = GetCurrentProfilePanel()) {
        panel->CopyProfile();
    }
}

// A file that does not parse or lacks the profile's name or id is ignored
// silently; the panel refuses one without a device part.
void CMainWnd::OnProfileImport()
{
    CDeviceProfileUI* panel = GetCurrentProfilePanel();
    CDuiString path;
    // The order matters: no dialog opens without a panel and a selected profile, and path is
    // looked at only after the dialog has filled it.
    if (panel == nullptr || panel->GetSelectedProfileIndex() < 0 ||
        BrowseOpenFile(PROFILE_FILE_FILTER, m_hWnd, path) != 1 || path.IsEmpty()) {
        return;
    }
    const Json::Value document = CJsonFileHelper().ReadJsonFile(path.GetData());
    if (JsonMember(document, "profilename").isNull() || JsonMember(document, "profileUUID").isNull()) {
        return;
    }
    // The panel gets the path, not the document read above, which serves only for the check.
    panel->ImportProfile(path);
}

void CMainWnd::OnProfileExport()
{
    CDeviceProfileUI* panel = GetCurrentProfilePanel();
    CDuiString path;
    if (panel == nullptr || panel->GetSelectedProfileIndex() < 0 ||
        BrowseSaveFile(PROFILE_FILE_FILTER, m_hWnd, path) != 1 || path.IsEmpty()) {
        return;
    }
    panel->ExportProfile(path);
}

// Each choice restarts the timer, so a combo still changing loads only its
// last choice.
void CMainWnd::OnProfileComboSelect()
{
    ::SetTimer(m_hWnd, TIMER_PROFILE_SWITCH, PROFILE_SWITCH_DELAY_MS, nullptr);
}

// Runs from OnTimer once the switch timer has fired. Device and panel are looked up again here, so
// the load goes to the device that is current now, not the one current when the choice was made.
void CMainWnd::OnProfileSelected()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    CDeviceProfileUI* panel = GetCurrentProfilePanel();
    if (device == nullptr || panel == nullptr) {
        return;
    }
    panel->SelectProfile(panel->GetSelectedProfileIndex(), false);
    // LoadProfile takes no argument, so the id must be set first, and the id is asked for only
    // after SelectProfile has made the choice current.
    device->SetProfileName(panel->GetCurrentProfileId());
    device->LoadProfile();
    // Comes before the page is refreshed and the keys are written, so both follow the check.
    device->ValidateMacroKeys();
    device->UpdatePage();
    device->WriteProfileSettings(DEVICE_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
    if (WriteMacrosAndKeys(*device) != DeviceWriteOutcome::Written) {
        // The loaded profile has not reached the device: saving can try again.
        EnableDeviceUi(0, 0);
    }
}

void CMainWnd::OnProfileRenameSave()
{
    CDeviceProfileUI* panel = GetCurrentProfilePanel();
    if (panel == nullptr || panel->GetSelectedProfileIndex() < 0) {
        return;
    }
    const CDuiString name = panel->GetProfileNameText();
    if (name.IsEmpty()) {
        return;
    }
    // An empty name has already ended the handler silently. A name that the panel itself finds
    // blank, or refuses, gets a message; other results show nothing.
    const int result = panel->RenameProfile(name);
    if (result == RENAME_REFUSED) {
        ShowKeyMessage(NAME_TAKEN, false, MSG_CONFIRM_ONLY);
    } else if (result == RENAME_BLANK) {
        ShowKeyMessage(NAME_BLANK, false, MSG_CONFIRM_ONLY);
    }
}

void CMainWnd::OnDeviceReset()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr || ShowKeyMessage(CONFIRM_RESET, true, MSG_CANCEL_AND_CONFIRM) != 1) {
        return;
    }
    if (CDeviceProfileUI* panel = device->GetProfilePanel()) {
        // The panel resets the profile before LoadProfile, so that the load, the page and the
        // writes below follow the reset.
        panel->ResetProfile();
    }
    device->LoadProfile();
    device->UpdatePage();
    device->WriteProfileSettings(DEVICE_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
    // The device kind decides whether the keys are written at all, and whether the key layout is
    // hidden before or after that write.
    const ResetKeyWrite keys = DeviceKindOrDefault(device->GetDeviceType()).ResetKeys;
    if (keys == ResetKeyWrite::HidePanelThenWrite) {
        HideKeySetLayout(*device);
    }
    // With None the write is skipped and counts as done, so the call below is (0, 1) and the save
    // buttons are disabled. A failed write gives (0, 0), which enables them for another try.
    const bool written = keys == ResetKeyWrite::None || WriteMacrosAndKeys(*device) == DeviceWriteOutcome::Written;
    if (keys == ResetKeyWrite::WriteThenHidePanel) {
        HideKeySetLayout(*device);
    }
    EnableDeviceUi(0, written ? 1 : 0);
}

void CMainWnd::OnProfileListToggle()
{
    if (CDeviceProfileUI* panel = GetCurrentProfilePanel()) {
        // The menu's own visibility is the only state, so the toggle stays right however the menu
        // was last closed.
        panel->ShowProfileMenu(!panel->IsProfileMenuVisible());
    }
}
