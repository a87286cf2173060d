// The baseline of a program with a window and a tray icon and no timer: the
// window is shown at once, a left click on the tray icon hides or shows it
// (the same message as the program's), and closing it removes the icon.

#include <windows.h>

#include <shellapi.h>

#include "bench/program/bare_window.h"

namespace {

constexpr UINT TRAY_MESSAGE = WM_USER + 1;  // the program's tray message, 1025
constexpr UINT TRAY_ICON_ID = 1;

NOTIFYICONDATAW TrayIconOf(HWND window)
{
    NOTIFYICONDATAW icon = {};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = TRAY_ICON_ID;
    icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    icon.uCallbackMessage = TRAY_MESSAGE;
    icon.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    ::lstrcpynW(icon.szTip, L"QORANT_BARE_TRAY", ARRAYSIZE(icon.szTip));
    return icon;
}

LRESULT CALLBACK BareTrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TRAY_MESSAGE:
        if (lParam == WM_LBUTTONUP) {
            ::ShowWindow(window, ::IsWindowVisible(window) ? SW_HIDE : SW_SHOW);
        }
        return 0;
    case WM_DESTROY: {
        NOTIFYICONDATAW icon = TrayIconOf(window);
        ::Shell_NotifyIconW(NIM_DELETE, &icon);
        ::PostQuitMessage(0);
        return 0;
    }
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

void AddIconAndShow(HWND window)
{
    NOTIFYICONDATAW icon = TrayIconOf(window);
    ::Shell_NotifyIconW(NIM_ADD, &icon);
    ::ShowWindow(window, SW_SHOW);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunBareWindow(instance, BareTrayProc, L"QorantBareTray", L"QORANT_BARE_TRAY",
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, AddIconAndShow);
}
