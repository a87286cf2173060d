// The baseline of a program whose only work is a 5 ms timer: a hidden window
// whose timer kills and re-arms itself on every tick, as the light-frame
// timer of a cable device does.

#include <windows.h>

#include "bench/program/bare_window.h"

namespace {

constexpr UINT_PTR FRAME_TIMER = 1;
constexpr UINT FRAME_MS = 5;

LRESULT CALLBACK BareTimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        ::KillTimer(window, FRAME_TIMER);
        ::SetTimer(window, FRAME_TIMER, FRAME_MS, nullptr);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return RunBareWindow(instance, BareTimerProc, L"QorantBareTimer", L"QORANT_BARE_TIMER", WS_OVERLAPPEDWINDOW,
                         [](HWND window) { ::SetTimer(window, FRAME_TIMER, FRAME_MS, nullptr); });
}
