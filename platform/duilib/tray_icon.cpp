/*
 * Adds, changes and removes one notification-area icon through Shell_NotifyIconW. Requests are
 * built by IconData from the members, so the tip and icon setters change a member first, send it,
 * and put the old value back if the shell refuses. m_created gates the setters, and m_ownsIcon
 * records whether this object must destroy the icon handle.
 */
#include "platform/duilib/tray_icon.h"

#include <atomic>
#include <cwchar>

namespace {

// Each object gets its own id, so two icons of one window stay apart.
UINT NextIconId()
{
    // Ids start at 1, and the atomic increment keeps them distinct across threads.
    static std::atomic<UINT> lastId{0};
    return ++lastId;
}

HICON LoadProgramIcon(UINT resourceId)
{
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                           ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                           LR_DEFAULTCOLOR));
}

}  // namespace

CTrayIcon::CTrayIcon() : m_id(NextIconId())
{
}

CTrayIcon::~CTrayIcon()
{
    DeleteTrayIcon();
}

bool CTrayIcon::CreateTrayIcon(HWND owner, UINT iconResourceId, const wchar_t* tip, UINT message)
{
    HICON icon = LoadProgramIcon(iconResourceId);
    // The handle form starts by deleting the old icon, which clears m_ownsIcon, so ownership is
    // recorded after it succeeds.
    const bool created = CreateTrayIcon(owner, icon, tip, message);
    if (created) {
        m_ownsIcon = icon != nullptr;
    } else if (icon != nullptr) {
        ::DestroyIcon(icon);
    }
    return created;
}

bool CTrayIcon::CreateTrayIcon(HWND owner, HICON icon, const wchar_t* tip, UINT message)
{
    // Runs before the owner is checked, so a call with an invalid owner still removes the previous
    // icon.
    DeleteTrayIcon();
    if (!::IsWindow(owner)) {
        return false;
    }
    m_owner = owner;
    m_icon = icon;
    m_message = message;
    m_tip = tip != nullptr ? tip : L"";
    NOTIFYICONDATAW data = IconData(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    m_created = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    m_visible = m_created;
    if (!m_created) {
        m_owner = nullptr;
        m_icon = nullptr;
        m_message = 0;
        m_tip.Empty();
    }
    return m_created;
}

void CTrayIcon::DeleteTrayIcon()
{
    if (m_created) {
        // The shell finds the icon by window and id, so this must run before m_owner is cleared.
        NOTIFYICONDATAW data = IconData(0);
        ::Shell_NotifyIconW(NIM_DELETE, &data);
    }
    // Needs m_icon, so it comes before the reset below.
    ReleaseOwnedIcon();
    m_created = false;
    m_visible = false;
    m_owner = nullptr;
    m_icon = nullptr;
    m_message = 0;
    m_tip.Empty();
}

bool CTrayIcon::SetTooltipText(const wchar_t* tip)
{
    if (!m_created) {
        return false;
    }
    const CDuiString previous = m_tip;
    m_tip = tip != nullptr ? tip : L"";
    if (!Modify(NIF_TIP)) {
        m_tip = previous;
        return false;
    }
    return true;
}

bool CTrayIcon::SetIcon(HICON icon)
{
    if (!m_created) {
        return false;
    }
    const HICON previous = m_icon;
    m_icon = icon;
    if (!Modify(NIF_ICON)) {
        m_icon = previous;
        return false;
    }
    if (m_ownsIcon && previous != nullptr) {
        ::DestroyIcon(previous);
    }
    m_ownsIcon = false;
    return true;
}

bool CTrayIcon::SetIcon(UINT iconResourceId)
{
    HICON icon = LoadProgramIcon(iconResourceId);
    if (icon == nullptr) {
        return false;
    }
    if (!SetIcon(icon)) {
        ::DestroyIcon(icon);
        return false;
    }
    // The handle form has just set this to false, treating the handle as the caller's.
    m_ownsIcon = true;
    return true;
}

bool CTrayIcon::SetHideIcon()
{
    return SetHidden(true);
}

bool CTrayIcon::SetShowIcon()
{
    return SetHidden(false);
}

bool CTrayIcon::SetHidden(bool hidden)
{
    if (!m_created) {
        return false;
    }
    NOTIFYICONDATAW data = IconData(NIF_STATE);
    data.dwState = hidden ? NIS_HIDDEN : 0;
    // The mask limits the change to the hidden bit; a dwState of 0 then shows the icon.
    data.dwStateMask = NIS_HIDDEN;
    if (!::Shell_NotifyIconW(NIM_MODIFY, &data)) {
        return false;
    }
    m_visible = !hidden;
    return true;
}

NOTIFYICONDATAW CTrayIcon::IconData(UINT flags) const
{
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = m_owner;
    data.uID = m_id;
    data.uFlags = flags;
    data.uCallbackMessage = m_message;
    data.hIcon = m_icon;
    // The struct is zeroed and its last character is left alone, so a cut tip stays terminated.
    std::wcsncpy(data.szTip, m_tip.GetData(), ARRAYSIZE(data.szTip) - 1);
    return data;
}

bool CTrayIcon::Modify(UINT flags)
{
    NOTIFYICONDATAW data = IconData(flags);
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void CTrayIcon::ReleaseOwnedIcon()
{
    if (m_ownsIcon && m_icon != nullptr) {
        ::DestroyIcon(m_icon);
    }
    m_ownsIcon = false;
}
