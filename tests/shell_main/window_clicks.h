#pragma once
// What a user does to a window in the end-to-end tests: mouse messages at a
// control's place, and the queue pumped between the steps.

#include <windows.h>

// The page's frame timer keeps the queue busy: what is queued now is
// handled, and the rest waits for the next call.
inline void Pump()
{
    MSG message;
    for (int handled = 0; handled < 500 && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++handled) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

inline void ClickAt(HWND window, POINT point)
{
    const LPARAM at = MAKELPARAM(point.x, point.y);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(window, WM_LBUTTONUP, 0, at);
}

inline POINT CentreOf(const RECT& place)
{
    return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}
