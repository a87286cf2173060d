#pragma once
// Takes the keyboard (and, through HookDLL, the mouse) away from the rest of
// the system while a key is assigned or a macro recorded: every key event is
// reported to one window as the registered message of the recording mode and
// then swallowed, except the lock keys, which keep working.
//
// The hook state is process-wide and touched only by the UI thread, which is
// also where the low-level hook procedure runs and where its synchronous
// messages are handled.

#include <windows.h>

#include "device_link/hook_messages.h"

class CDeviceHook {
public:
    CDeviceHook() = default;
    CDeviceHook(const CDeviceHook&) = delete;
    CDeviceHook& operator=(const CDeviceHook&) = delete;
    virtual ~CDeviceHook();

    // Replaces any earlier installation. False when the keyboard hook could
    // not be installed; nothing is installed then.
    bool Install(RecordHookMode mode, HWND window, bool keyboard, bool mouse);
    // The result of removing the keyboard hook; 0 when none was installed.
    BOOL Uninstall();
    // The mode of the hooks installed now; RecordHookNone while none is.
    static RecordHookMode InstalledMode();

    // What installs the low-level keyboard hook: SetWindowsHookExW unless a
    // test puts another here (nullptr restores it).
    using KeyboardHookSetter = HHOOK (*)(HOOKPROC procedure);
    static void SetKeyboardHookSetter(KeyboardHookSetter setter);

    // A hook message's lParam is a pointer, and any process can send the
    // same message number with any lParam. These give back the record only
    // while the hook is reporting exactly that record, else nullptr; a
    // handler reads a record through them and nothing else.
    static const KBDLLHOOKSTRUCT* ReportedKeyEvent(LPARAM lParam);
    static const MOUSEHOOKSTRUCTEX* ReportedMouseEvent(LPARAM lParam);
};

LRESULT CALLBACK LowLevelKeyboardProc(int code, WPARAM wParam, LPARAM lParam);
