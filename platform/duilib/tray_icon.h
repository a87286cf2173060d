#pragma once
// One icon in the notification area, tied to a window that receives its
// mouse messages as `message` (wParam the icon id, lParam the mouse message).

#include <windows.h>
#include <shellapi.h>

#include "platform/duilib/dui_string.h"

class CTrayIcon {
public:
    CTrayIcon();
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Adds the icon; a previous one of this object is removed first. The
    // resource form loads the program's icon resource and owns it; a handle
    // stays the caller's. False when the shell refuses (nothing is kept then).
    bool CreateTrayIcon(HWND owner, UINT iconResourceId, const wchar_t* tip, UINT message);
    bool CreateTrayIcon(HWND owner, HICON icon, const wchar_t* tip, UINT message);
    void DeleteTrayIcon();

    // Tips longer than the shell takes are cut. Each returns false when
    // there is no icon or the shell refuses.
    bool SetTooltipText(const wchar_t* tip);
    const CDuiString& GetTooltipText() const { return m_tip; }
    bool SetIcon(HICON icon);
    bool SetIcon(UINT iconResourceId);
    HICON GetIcon() const { return m_icon; }
    bool SetHideIcon();
    bool SetShowIcon();

    bool IsCreated() const { return m_created; }
    bool IsVisible() const { return m_created && m_visible; }
    UINT GetId() const { return m_id; }
    UINT GetMessage() const { return m_message; }

private:
    NOTIFYICONDATAW IconData(UINT flags) const;
    bool Modify(UINT flags);
    bool SetHidden(bool hidden);
    void ReleaseOwnedIcon();

    UINT m_id;
    HWND m_owner = nullptr;
    UINT m_message = 0;
    HICON m_icon = nullptr;
    bool m_ownsIcon = false;
    CDuiString m_tip;
    bool m_created = false;
    bool m_visible = false;
};
