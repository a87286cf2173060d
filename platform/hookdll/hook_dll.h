#pragma once
// The exports of HookDLL.dll, the mouse hook library: after InstallHook the
// library reports mouse button and wheel events to the window as the mouse
// message of the recording mode (WM_HOOK_KEY_MSMACRO_MSG and its three
// siblings for the modes 4, 8, 16 and 32), wParam the mouse message and
// lParam a MOUSEHOOKSTRUCTEX that lives only while the message is handled;
// after UnInstallHook (window) it reports nothing more to that window. The
// events still reach the rest of the system, so the click that stops a
// recording reaches the program.
//
// A message number cannot prove where it came from: any process may send it
// with any lParam. ReportedMouseEvent gives back the record only while the
// library itself is reporting it, else nullptr; a receiver reads nothing else.

#include <windows.h>

using InstallHookFunction = void (*)(HWND window, int mode);
using UnInstallHookFunction = void (*)(HWND window);
using ReportedMouseEventFunction = const MOUSEHOOKSTRUCTEX* (*)(LPARAM lParam);

constexpr wchar_t HOOK_LIBRARY_FILE_NAME[] = L"HookDLL.dll";
