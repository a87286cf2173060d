// The main window's shooting-pattern actions on the current mouse's
// shooting-pattern editor, and the upload of the patterns to the mouse.

#include "device_link/device_identity.h"
#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"
#include "panels/shoot/shoot_control.h"
#include "shell/device_write_check.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"

namespace {

// A mouse by cable or through its receiver.
bool IsMouse(const CHalvornUSBDevice& device)
{
    // Compares the kind records rather than the slot numbers, so different slots of one kind
    // match. The null test keeps an unknown slot from passing as a mouse.
    const DeviceKind* kind = FindDeviceKindOfSlot(device.GetDeviceType());
    return kind != nullptr && kind == FindDeviceKind(DEVICE_TYPE_MOUSE);
}

}  // namespace

// The gate for the editor handlers below: null without a current device, for a device that is no
// mouse, or when the mouse has no panel. They then do nothing.
CShootControlUI* CMainWnd::GetCurrentShootPanel() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr && IsMouse(*device) ? device->GetShootPanel() : nullptr;
}

void CMainWnd::OnShootGunOption(int gun)
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        // The gun is selected first so that the load after it works on the new selection.
        editor->SelectGun(gun);
        editor->LoadCurrentBullet();
    }
}

void CMainWnd::OnBulletOption(int bullet)
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        editor->SelectBullet(bullet);
    }
}

void CMainWnd::OnBulletSelectStep(int next)
{
    CShootControlUI* editor = GetCurrentShootPanel();
    if (editor == nullptr) {
        return;
    }
    // Any non-zero value steps forward, 0 steps back.
    if (next != 0) {
        editor->SelectNextBullet();
    } else {
        editor->SelectPreviousBullet();
    }
}

void CMainWnd::OnBulletEdit()
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        // Goes to the editor only; sending the patterns to the mouse is left to OnShootSave.
        editor->SaveCurrentBullet();
    }
}

void CMainWnd::OnBulletXCheck()
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        editor->UpdateXDirectionText();
    }
}

void CMainWnd::OnBulletYCheck()
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        editor->UpdateYDirectionText();
    }
}

void CMainWnd::OnShootSave()
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    // Works on the device, not the panel, because the upload belongs to the device. The tests run
    // left to right, so nothing is uploaded unless the device is a mouse, and a non-zero result
    // brings up the message.
    if (device != nullptr && IsMouse(*device) && device->UploadShootData() != 0) {
        ShowKeyMessage(MESSAGE_NOT_WRITTEN, true, MSG_CONFIRM_ONLY);
    }
}

void CMainWnd::OnShootReset()
{
    if (CShootControlUI* editor = GetCurrentShootPanel()) {
        // Acts at once on the selected gun, without a question to the user and without an upload.
        editor->ResetCurrentGun();
    }
}

void CMainWnd::OnShootImport()
{
    CShootControlUI* editor = GetCurrentShootPanel();
    CDuiString path;
    // The order matters: without an editor no dialog opens, and a file is imported only when the
    // dialog returns 1 and leaves a path.
    if (editor != nullptr && BrowseOpenFile(SHOOT_FILE_FILTER, m_hWnd, path) == 1 && !path.IsEmpty()) {
        editor->ImportGunFile(path);
    }
}

void CMainWnd::OnShootExport()
{
    CShootControlUI* editor = GetCurrentShootPanel();
    CDuiString path;
    // As with the import, a cancelled dialog or an empty path leaves everything as it was.
    if (editor != nullptr && BrowseSaveFile(SHOOT_FILE_FILTER, m_hWnd, path) == 1 && !path.IsEmpty()) {
        editor->ExportGunFile(path);
    }
}
