// The main window's side of the input hooks: the key field's single-key
// capture switched on and off, the hook messages routed to their handlers,
// and a key captured for the key assignment panel.

#include "panels/key_function_group.h"
#include "panels/key_set_control.h"
#include "panels/key_tables/key_tables.h"
#include "shell/main_wnd.h"

namespace {

using HookHandler = void (CMainWnd::*)(WPARAM wParam, LPARAM lParam);

// Window messages from the input hooks and from games are matched against a table of routes, and
// HandleHookMessage calls the handler of the matching row. The single-key hook is switched by
// OnInputHookSwitch and taken out by ReleaseSingleKeyHook, and neither disturbs a macro recording.
// A key it catches comes back as a message to OnHookSingleKey, which turns it into an assignment
// on the key panel and saves it.
struct HookRoute {
    // Held by reference, so each comparison reads the message variable's present value, not one
    // copied when the table was built.
    const UINT& message;
    HookHandler handler;  // nullptr: the message is taken and ignored
};

const HookRoute HOOK_ROUTES[] = {
    {WM_HOOK_KEY_SINGLEKEY_MSG, &CMainWnd::OnHookSingleKey},
    {WM_HOOK_KEY_HITKEY_MSG, nullptr},
    {WM_HOOK_KEY_KBMACRO_MSG, &CMainWnd::OnHookKbMacro},
    {WM_HOOK_KEY_KBMACROLATER_MSG, &CMainWnd::OnHookKbMacroLater},
    {WM_HOOK_KEY_KBMACROPREVIOUS_MSG, &CMainWnd::OnHookKbMacroPrevious},
    {WM_HOOK_KEY_KBMACROSINGLE_MSG, &CMainWnd::OnHookKbMacroSingle},
    {WM_HOOK_KEY_MSMACRO_MSG, &CMainWnd::OnHookMsMacro},
    {WM_HOOK_KEY_MSMACROLATER_MSG, &CMainWnd::OnHookMsMacroLater},
    {WM_HOOK_KEY_MSMACROPREVIOUS_MSG, &CMainWnd::OnHookMsMacroPrevious},
    {WM_HOOK_KEY_MSMACROSINGLE_MSG, &CMainWnd::OnHookMsMacroSingle},
    // What games send, all four alike.
    {MSG_GAME_START, &CMainWnd::OnGameEvent},
    {MSG_GAME_END, &CMainWnd::OnGameEvent},
    {MSG_GAME_KILL, &CMainWnd::OnGameEvent},
    {MSG_GAME_DEATH, &CMainWnd::OnGameEvent},
};

}  // namespace

bool CMainWnd::HandleHookMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const HookRoute& route : HOOK_ROUTES) {
        if (route.message == message) {
            if (route.handler != nullptr) {
                (this->*route.handler)(wParam, lParam);
            }
            // A row with a null handler also returns true, so the caller sees that message as
            // handled; false means no row matched.
            return true;
        }
    }
    return false;
}

void CMainWnd::OnInputHookSwitch(WPARAM wParam)
{
    if (m_macroRecording) {
        return;
    }
    // 0 removes the hook and 1 installs it; other values change nothing.
    if (wParam == 0) {
        m_deviceHook.Uninstall();
    } else if (wParam == 1) {
        m_deviceHook.Install(RecordHookSingleKey, m_hWnd, true, true);
    }
}

void CMainWnd::ReleaseSingleKeyHook()
{
    // The mode is checked first because a macro recording may own the installed hook, and that one
    // has to stay.
    if (CDeviceHook::InstalledMode() == RecordHookSingleKey) {
        m_deviceHook.Uninstall();
    }
}

void CMainWnd::OnHookSingleKey(WPARAM, LPARAM lParam)
{
    const KBDLLHOOKSTRUCT* event = CDeviceHook::ReportedKeyEvent(lParam);
    if (event == nullptr) {
        return;
    }
    // The flags go along with the scan code because Windows marks extended keys there: left and
    // right Ctrl share a scan code. A key without a row is dropped and nothing is saved.
    const int row = FindKeyRowByScan(event->scanCode, event->flags);
    if (row < 0) {
        return;
    }
    if (CKeySetControlUI* panel = GetCurrentKeyPanel()) {
        const KeyCode& rowCode = KeyCodeTable[row].keyCode;
        // Code 0 with the row's own parameter is already the complete assignment for a modifier
        // pressed alone.
        KeyCode captured = {KeyTypeKeyboard, rowCode.parameter, 0};
        if (row < KeyModifierRowCount) {
            panel->SetModifierCheck(ModifierCheckOfRow(row));
            panel->GetKeyFunction();
            panel->SetKeyboardKeyText(L"");
        } else {
            // With no modifier check set, the key is stored plain, with parameter 0. Otherwise the
            // parameter comes from the panel's current function, so the modifiers chosen there are
            // kept with the new key's code.
            if (panel->GetModifierCheck() < 0) {
                panel->SetModifierCheck(0);
                captured.parameter = 0;
            } else {
                captured.parameter = panel->GetKeyFunction().current.parameter;
            }
            panel->SetKeyboardKeyText(KeyRowName(row));
            captured.code = rowCode.code;
        }
        panel->SetCurrentAssignment(captured);
    }
    OnKeySave();
}
