#pragma once
// The tray icon's add on a thread of its own: the shell answers an add only
// once its tray has made room for the icon, a wait that the start-up spends
// building the window instead.

#include <windows.h>

#include "platform/duilib/tray_icon.h"

class CTrayIconAdd {
public:
    CTrayIconAdd() = default;
    ~CTrayIconAdd() { Wait(); }
    CTrayIconAdd(const CTrayIconAdd&) = delete;
    CTrayIconAdd& operator=(const CTrayIconAdd&) = delete;

    // Starts CTrayIcon::CreateTrayIcon with these; made at once when no
    // thread can be started. The icon object is the thread's until Wait.
    void Begin(CTrayIcon& icon, HWND owner, UINT iconResourceId, const wchar_t* tip, UINT message);
    // Returns once the add is answered, answering the messages sent to this
    // thread's windows meanwhile.
    void Wait();

private:
    static DWORD WINAPI Run(LPVOID param);

    CTrayIcon* m_icon = nullptr;
    HWND m_owner = nullptr;
    UINT m_iconResourceId = 0;
    const wchar_t* m_tip = nullptr;
    UINT m_message = 0;
    HANDLE m_thread = nullptr;
};
