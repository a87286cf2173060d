/*
 * Diverts keyboard events to one window while a recording mode is installed. LowLevelKeyboardProc
 * picks the message for the mode, ReportKeyEvent sends it and waits, and the handler fetches the
 * record through ReportedKeyEvent during that wait. All CDeviceHook objects share g_hook, so
 * destroying any one of them removes the hooks that another installed.
 */
#include "device_link/input_hook.h"

#include "device_link/hook_library.h"

namespace {

struct HookState {
    HHOOK keyboardHook = nullptr;
    bool mouseHookInstalled = false;
    HWND window = nullptr;
    RecordHookMode mode = RecordHookNone;
    // Set only while ReportKeyEvent is sending. The record belongs to the running hook call, so a
    // handler must copy what it wants to keep.
    const KBDLLHOOKSTRUCT* reportedKeyEvent = nullptr;
};

HookState g_hook;

HHOOK SetSystemKeyboardHook(HOOKPROC procedure)
{
    return ::SetWindowsHookExW(WH_KEYBOARD_LL, procedure, ::GetModuleHandleW(nullptr), 0);
}

CDeviceHook::KeyboardHookSetter g_setKeyboardHook = SetSystemKeyboardHook;

BOOL RemoveKeyboardHook()
{
    if (g_hook.keyboardHook == nullptr) {
        return FALSE;
    }
    const BOOL removed = ::UnhookWindowsHookEx(g_hook.keyboardHook);
    // The handle is forgotten even when unhooking fails, so a later call returns FALSE instead of
    // trying it again.
    g_hook.keyboardHook = nullptr;
    return removed;
}

void RemoveMouseHook()
{
    CHookLibrary::Instance().UnInstallHook(g_hook.window);
    g_hook.mouseHookInstalled = false;
}

void ReportKeyEvent(UINT message, WPARAM wParam, const KBDLLHOOKSTRUCT* event)
{
    // A handler may pump messages and so meet a nested key event.
    const KBDLLHOOKSTRUCT* outerEvent = g_hook.reportedKeyEvent;
    g_hook.reportedKeyEvent = event;
    ::SendMessageW(g_hook.window, message, wParam, reinterpret_cast<LPARAM>(event));
    // Putting back the outer record, rather than nullptr, lets an interrupted handler still read
    // its own event.
    g_hook.reportedKeyEvent = outerEvent;
}

// The lock keys keep their toggle state working for the whole system.
bool IsLockKey(DWORD virtualKey)
{
    return virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL;
}

}  // namespace

LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Windows requires negative codes to be passed on unprocessed, so lParam is not read before
    // this test.
    if (code < 0) {
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION) {
        const UINT message = KeyboardHookMessage(g_hook.mode);
        if (message != 0) {
            ReportKeyEvent(message, wParam, event);
        }
    }
    // This comes after the report, so a lock key is both recorded and passed on.
    if (IsLockKey(event->vkCode)) {
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    return 1;
}

CDeviceHook::~CDeviceHook()
{
    Uninstall();
}

bool CDeviceHook::Install(RecordHookMode mode, HWND window, bool keyboard, bool mouse)
{
    // The old hooks go first, while g_hook.window still names the window that the mouse library is
    // to be released from.
    RemoveKeyboardHook();
    if (g_hook.mouseHookInstalled) {
        RemoveMouseHook();
    }
    if (keyboard) {
        g_hook.keyboardHook = g_setKeyboardHook(LowLevelKeyboardProc);
        if (g_hook.keyboardHook == nullptr) {
            return false;
        }
    }
    if (mouse) {
        CHookLibrary::Instance().InstallHook(window, mode);
        g_hook.mouseHookInstalled = true;
    }
    // Low-level hook calls arrive through this thread's message loop, so no key event can see the
    // old window or mode before these lines run. After a failed install the old values stay, but
    // InstalledMode ignores them because no hook is present.
    g_hook.window = window;
    g_hook.mode = mode;
    return true;
}

BOOL CDeviceHook::Uninstall()
{
    const BOOL removed = RemoveKeyboardHook();
    RemoveMouseHook();
    return removed;
}

RecordHookMode CDeviceHook::InstalledMode()
{
    const bool installed = g_hook.keyboardHook != nullptr || g_hook.mouseHookInstalled;
    return installed ? g_hook.mode : RecordHookNone;
}

void CDeviceHook::SetKeyboardHookSetter(KeyboardHookSetter setter)
{
    g_setKeyboardHook = setter != nullptr ? setter : SetSystemKeyboardHook;
}

const KBDLLHOOKSTRUCT* CDeviceHook::ReportedKeyEvent(LPARAM lParam)
{
    const KBDLLHOOKSTRUCT* event = g_hook.reportedKeyEvent;
    // Only the addresses are compared; lParam itself is never dereferenced, so any number may be
    // passed in.
    return event != nullptr && reinterpret_cast<LPARAM>(event) == lParam ? event : nullptr;
}

const MOUSEHOOKSTRUCTEX* CDeviceHook::ReportedMouseEvent(LPARAM lParam)
{
    return CHookLibrary::Instance().ReportedMouseEvent(lParam);
}
