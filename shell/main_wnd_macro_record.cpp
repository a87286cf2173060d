// The main window's macro recording: the hooks put in and taken out with
// the device user interface locked meanwhile, and the recorded events
// handed to the current device's macro editor.

#include "device_link/debug_log.h"
#include "devices/halvorn_usb_device.h"
#include "panels/macro/macro_control.h"
#include "shell/main_wnd.h"

// Recording runs from a start, which prepares the macro editor and installs the input hook, to a
// stop, which undoes both and saves the macro. SetInputHook ties the hook to the device interface:
// installing locks it and removing unlocks it, and on removal the mode, keyboard and mouse
// arguments are ignored. In between, the hook's messages reach the OnHook handlers, which unpack
// the event and hand it to the editor through ForwardToMacroEditor.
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
    CMacroControlUI* editor = GetCurrentMacroPanel();
    if (editor == nullptr) {
        return;
    }
    // The editor begins before the hook goes in, so the first event from this hook finds it
    // already recording.
    editor->BeginRecord(timeMode);
    SetInputHook(hookMode, 1, 1, 1);
    // While this is set, OnInputHookSwitch ignores its requests, so the key field cannot replace
    // or remove the recording hook.
    m_macroRecording = true;
}

int CMainWnd::GetMacroRecordTimeMode() const
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    // Without an editor this falls back to real time, which has no effect because
    // StartMacroTimeCapture then returns early.
    return editor != nullptr && editor->IsFixedTime() ? MACRO_TIME_FIXED : MACRO_TIME_REAL;
}

void CMainWnd::OnMacroRecordStart()
{
    StartMacroTimeCapture(GetMacroRecordTimeMode(), RecordHookMacroAppend);
}

void CMainWnd::OnMacroRecordStop()
{
    if (CMacroControlUI* editor = GetCurrentMacroPanel()) {
        editor->EndRecord();
    }
    // This is done even without an editor. If the device disappeared during a recording, returning
    // early would leave the hook installed and the interface locked.
    SetInputHook(RecordHookMacroAppend, 0, 1, 1);
    m_macroRecording = false;
    OnMacroSave();
}

// ---- The hook messages of a recording ---------------------------------------------

template <typename Record>
void CMainWnd::ForwardToMacroEditor(void (CMacroControlUI::*handler)(WPARAM, const Record*), WPARAM wParam,
                                    const Record* record)
{
    CMacroControlUI* editor = GetCurrentMacroPanel();
    // An event that cannot be unpacked, or one that arrives when no macro panel is current, is
    // dropped here, so the handlers below need no checks of their own.
    if (record != nullptr && editor != nullptr) {
        (editor->*handler)(wParam, record);
    }
}

void CMainWnd::OnHookKbMacro(WPARAM wParam, LPARAM lParam)
{
    ForwardToMacroEditor(&CMacroControlUI::OnRecordKey, wParam, CDeviceHook::ReportedKeyEvent(lParam));
}

// The Previous, Later and Single variants differ from OnHookKbMacro only in the editor method they
// name, which places the event before, after or instead of a step.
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
