/*
 * Keeps a hosted window's place and visibility in step with the control. The overridden setters
 * let the base class update the control first and then call FollowControl, which reads the
 * resulting rectangle and visibility. Attach calls it too; Detach does not, so the window stays as
 * it was.
 */
#include "panels/controls/wnd_ui.h"

#include <new>

#include "platform/duilib/paint_manager.h"

namespace {

const wchar_t WND_CLASS[] = L"Wnd";

}  // namespace

CControlUI* CreateWndUI()
{
    return new (std::nothrow) CWndUI;
}

LPCTSTR CWndUI::GetClass() const
{
    return WND_CLASS;
}

LPVOID CWndUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == WND_CLASS ? this : CControlUI::GetInterface(name);
}

void CWndUI::SetPos(RECT rect, bool needInvalidate)
{
    CControlUI::SetPos(rect, needInvalidate);
    FollowControl();
}

void CWndUI::SetVisible(bool visible)
{
    CControlUI::SetVisible(visible);
    FollowControl();
}

void CWndUI::SetInternVisible(bool visible)
{
    CControlUI::SetInternVisible(visible);
    FollowControl();
}

void CWndUI::Attach(HWND window)
{
    m_hWnd = window;
    FollowControl();
}

HWND CWndUI::Detach()
{
    HWND window = m_hWnd;
    m_hWnd = nullptr;
    return window;
}

void CWndUI::FollowControl()
{
    // Without an existing window or a manager nothing is placed; a later call catches up from the
    // control's current state.
    if (!::IsWindow(m_hWnd) || m_pManager == nullptr) {
        return;
    }
    HWND paintWindow = m_pManager->GetPaintWindow();
    RECT area = m_rcItem;
    // The control's rectangle is in the paint window's client coordinates;
    // a window that is not its child is placed on the screen.
    if (!::IsChild(paintWindow, m_hWnd)) {
        POINT origin = {0, 0};
        ::ClientToScreen(paintWindow, &origin);
        // With the client area's corner at (100, 200) on the screen, a control at (10, 20) puts
        // the window at (110, 220).
        area = OffsetRectBy(area, origin.x, origin.y);
    }
    ::SetWindowPos(m_hWnd, nullptr, area.left, area.top, RectWidth(area), RectHeight(area),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, IsVisible() ? SW_SHOWNA : SW_HIDE);
}
