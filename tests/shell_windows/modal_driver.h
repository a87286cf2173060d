#pragma once
// Acts on a modal window from inside its own message loop: a thread timer
// looks for the window by class and, once it is shown, runs the action
// until the action reports it done. A window still open after a generous
// bound is closed so that a failing test cannot hang.

#include <windows.h>

#include <functional>

#include "platform/duilib/paint_manager.h"

class CModalDriver {
public:
    // `action` returns true when it has done its work, false to be asked again.
    CModalDriver(const wchar_t* windowClass, std::function<bool(HWND)> action);
    ~CModalDriver();
    CModalDriver(const CModalDriver&) = delete;
    CModalDriver& operator=(const CModalDriver&) = delete;

    bool Acted() const { return m_acted; }
    bool TimedOut() const { return m_timedOut; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD);
    void OnTick();

    const wchar_t* m_windowClass;
    std::function<bool(HWND)> m_action;
    UINT_PTR m_timer = 0;
    DWORD m_started = 0;
    bool m_acted = false;
    bool m_timedOut = false;
};

// The paint manager of a window, null when it has none.
CPaintManagerUI* ManagerOf(HWND window);
// Posts a left click at the centre of the named control; false while the
// control is not laid out and shown yet.
bool ClickControl(HWND window, LPCTSTR name);
