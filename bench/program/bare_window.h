#pragma once
// What the two bare baseline programs share: one window of their own class
// and a message loop until it is destroyed.

#include <windows.h>

// Registers the class, creates the window (hidden; the caller shows it) and
// runs start on it before the loop; 1 when the window cannot be made.
inline int RunBareWindow(HINSTANCE instance, WNDPROC procedure, const wchar_t* className, const wchar_t* title,
                         DWORD style, void (*start)(HWND window))
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    if (::RegisterClassW(&windowClass) == 0) {
        return 1;
    }
    HWND window = ::CreateWindowExW(0, className, title, style, 0, 0, 800, 572, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    start(window);
    MSG message = {};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::DispatchMessageW(&message);
    }
    return 0;
}
