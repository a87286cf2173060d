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

struct ThreadWindowSearch {
    const wchar_t* windowClass;
    HWND found;
};

inline BOOL CALLBACK MatchThreadWindow(HWND candidate, LPARAM context)
{
    auto* search = reinterpret_cast<ThreadWindowSearch*>(context);
    wchar_t className[64] = {};
    ::GetClassNameW(candidate, className, 64);
    if (::lstrcmpW(className, search->windowClass) != 0 || !::IsWindowVisible(candidate)) {
        return TRUE;
    }
    search->found = candidate;
    return FALSE;
}

// The shown top-level window of that class made by this thread, null when
// there is none: other programs on the same desktop have their own.
inline HWND FindThreadWindow(const wchar_t* windowClass)
{
    ThreadWindowSearch search = {windowClass, nullptr};
    ::EnumThreadWindows(::GetCurrentThreadId(), MatchThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
