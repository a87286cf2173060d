// The main window's macro recording: the hooks put in and taken out with
// the device user interface locked meanwhile, the recorded events handed to
// the current device's macro editor, and the mouse steps inserted from the
// macro-action menu and the move buttons.

#include "device_link/debug_log.h"
#include "devices/halvorn_usb_device.h"
#include "panels/macro/macro_control.h"
#include "shell/main_wnd.h"

CMacroControlUI* CMainWnd::GetCurrentMacroEditor() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    const int type = device != nullptr ? device->GetDeviceType() : 0;
    return type == DEVICE_TYPE_KEYBOARD || type == DEVICE_TYPE_MOUSE ? device->GetMacroPanel() : nullptr;
}

void CMainWnd::SaveCurrentMacro()
{
    if (CMacroControlUI* editor = GetCurrentMacroEditor()) {
        editor->SaveMacro();
    }
}

void CMainWnd::SetInputHook(int hookMode, int install, int keyboard, int mouse)
{
    if (install != 0) {
        m_deviceHook.Install(static_cast<RecordHookMode>(hookMode), m_hWnd, keyboard != 0, mouse != 0);
    } else {
        m_deviceHook.Uninstall();
    }
    EnableDeviceUi(1, install != 0 ? 0 : 1);
}

// Without an editor there is no stop button: the keyboard is not taken.
void CMainWnd::StartMacroTimeCapture(int timeMode, int hookMode)
{
    CMacroControlUI* editor = GetCurrentMacroEditor();
    if (editor == nullptr) {
        return;
    }
    editor->BeginRecord(timeMode);
    SetInputHook(hookMode, 1, 1, 1);
    m_macroRecording = true;
}

int CMainWnd::GetMacroRecordTimeMode() const
{
    CMacroControlUI* editor = GetCurrentMacroEditor();
    return editor != nullptr && editor->IsFixedTime() ? kMacroTimeFixed : kMacroTimeReal;
}

void CMainWnd::OnMacroRecordStart()
{
    StartMacroTimeCapture(GetMacroRecordTimeMode(), RecordHookMacroAppend);
}

void CMainWnd::OnMacroRecordStop()
{
    if (CMacroControlUI* editor = GetCurrentMacroEditor()) {
        editor->EndRecord();
    }
    SetInputHook(RecordHookMacroAppend, 0, 1, 1);
    m_macroRecording = false;
    SaveCurrentMacro();
}

// ---- The hook messages of a recording ---------------------------------------------

template <typename Record>
void CMainWnd::ForwardToMacroEditor(void (CMacroControlUI::*handler)(WPARAM, const Record*), WPARAM wParam,
                                    const Record* record)
{
    CMacroControlUI* editor = GetCurrentMacroEditor();
    if (record != nullptr && editor != nullptr) {
        (editor->*handler)(wParam, record);
    }
}

void CMainWnd::OnHookKbMacro(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordKey, wParam, CDeviceHook::ReportedKeyEvent(lParam));
}

void CMainWnd::OnHookKbMacroPrevious(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordKeyBefore, wParam, CDeviceHook::ReportedKeyEvent(lParam));
}

void CMainWnd::OnHookKbMacroLater(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordKeyAfter, wParam, CDeviceHook::ReportedKeyEvent(lParam));
}

void CMainWnd::OnHookKbMacroSingle(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordKeyReplace, wParam, CDeviceHook::ReportedKeyEvent(lParam));
}

void CMainWnd::OnHookMsMacro(WPARAM wParam, LPARAM lParam)
{
    DebugLog(L"WM_HOOK_KEY_MSMACRO");
    ForwardToMacroEditor(&CMacroControlUI::OnRecordMouse, wParam, CDeviceHook::ReportedMouseEvent(lParam));
}

void CMainWnd::OnHookMsMacroPrevious(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordMouseBefore, wParam, CDeviceHook::ReportedMouseEvent(lParam));
}

void CMainWnd::OnHookMsMacroLater(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordMouseAfter, wParam, CDeviceHook::ReportedMouseEvent(lParam));
}

void CMainWnd::OnHookMsMacroSingle(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordMouseReplace, wParam, CDeviceHook::ReportedMouseEvent(lParam));
}

// ---- Inserted mouse steps ------------------------------------------------------------

void CMainWnd::InsertMacroStep(void (CMacroControlUI::*insert)())
{
    if (CMacroControlUI* editor = GetCurrentMacroEditor()) {
        (editor->*insert)();
        editor->SaveMacro();
    }
}

void CMainWnd::InsertLeftDown() { InsertMacroStep(&CMacroControlUI::InsertLeftButtonDown); }
void CMainWnd::InsertLeftUp() { InsertMacroStep(&CMacroControlUI::InsertLeftButtonUp); }
void CMainWnd::InsertRightDown() { InsertMacroStep(&CMacroControlUI::InsertRightButtonDown); }
void CMainWnd::InsertRightUp() { InsertMacroStep(&CMacroControlUI::InsertRightButtonUp); }
void CMainWnd::InsertMiddleDown() { InsertMacroStep(&CMacroControlUI::InsertMiddleButtonDown); }
void CMainWnd::InsertMiddleUp() { InsertMacroStep(&CMacroControlUI::InsertMiddleButtonUp); }
void CMainWnd::InsertForwardDown() { InsertMacroStep(&CMacroControlUI::InsertForwardButtonDown); }
void CMainWnd::InsertForwardUp() { InsertMacroStep(&CMacroControlUI::InsertForwardButtonUp); }
void CMainWnd::InsertBackDown() { InsertMacroStep(&CMacroControlUI::InsertBackButtonDown); }
void CMainWnd::InsertBackUp() { InsertMacroStep(&CMacroControlUI::InsertBackButtonUp); }

void CMainWnd::OnMacroInsertMoveHorizontal(int left)
{
    if (CMacroControlUI* editor = GetCurrentMacroEditor()) {
        editor->InsertMouseMoveX(left != 0);
        editor->SaveMacro();
    }
}

void CMainWnd::OnMacroInsertMoveVertical(int up)
{
    if (CMacroControlUI* editor = GetCurrentMacroEditor()) {
        editor->InsertMouseMoveY(up != 0);
        editor->SaveMacro();
    }
}
