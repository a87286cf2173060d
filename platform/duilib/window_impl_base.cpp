/*
 * Runs a window whose frame and content are both drawn from a skin. HandleMessage offers a message
 * to the frame handlers, then to HandleCustomMessage, then to the paint manager m_pm, and last to
 * CWindowWnd; the first to claim it ends the chain. OnCreate builds the control tree and registers
 * this object with m_pm, and OnFinalMessage undoes the registrations. Attributes stored by
 * ApplyWindowAttributes later steer hit testing and size limits, and clicks come back through
 * Notify to OnClick.
 */
#include "platform/duilib/window_impl_base.h"

#include <windowsx.h>

#include "platform/duilib/container.h"
#include "platform/duilib/dialog_builder.h"

namespace {

bool IsClass(CControlUI* control, LPCTSTR interfaceName)
{
    return control->GetInterface(interfaceName) != nullptr;
}

}  // namespace

void WindowImplBase::Notify(TNotifyUI& msg)
{
    // A true result from NotifyPump ends the handling, so OnClick does not see that click.
    if (NotifyPump(msg)) {
        return;
    }
    if (msg.sType == DUI_MSGTYPE_CLICK) {
        OnClick(msg);
    }
}

void WindowImplBase::OnClick(TNotifyUI& msg)
{
    const CDuiString name = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
    if (name == L"closebtn") {
        Close(IDCANCEL);
    } else if (name == L"minbtn") {
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (name == L"maxbtn") {
        // Sent as a system command so that it passes through OnSysCommand, which swaps the
        // maximise and restore buttons when the zoom state changes.
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (name == L"restorebtn") {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

LRESULT WindowImplBase::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled)
{
    if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        // By default Escape closes the window and stops here, while Enter gets FALSE and is not
        // marked handled.
        handled = ResponseDefaultKeyEvent(wParam) != FALSE;
    }
    return 0;
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM wParam)
{
    if (wParam == VK_ESCAPE) {
        Close(IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

CControlUI* WindowImplBase::CreateControl(LPCTSTR)
{
    return nullptr;
}

LPCTSTR WindowImplBase::QueryControlText(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

LRESULT WindowImplBase::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL handled = FALSE;
    LRESULT result = RouteFrameMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    result = HandleCustomMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    if (m_pm.MessageHandler(message, wParam, lParam, result)) {
        return result;
    }
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

LRESULT WindowImplBase::RouteFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // Assumed handled for every listed message; a handler that wants the later stages to run must
    // set it back to FALSE.
    handled = TRUE;
    switch (message) {
    case WM_CREATE: return OnCreate(message, wParam, lParam, handled);
    case WM_CLOSE: return OnClose(message, wParam, lParam, handled);
    case WM_DESTROY: return OnDestroy(message, wParam, lParam, handled);
    case WM_NCACTIVATE: return OnNcActivate(message, wParam, lParam, handled);
    case WM_NCCALCSIZE: return OnNcCalcSize(message, wParam, lParam, handled);
    case WM_NCPAINT: return OnNcPaint(message, wParam, lParam, handled);
    case WM_NCHITTEST: return OnNcHitTest(message, wParam, lParam, handled);
    case WM_GETMINMAXINFO: return OnGetMinMaxInfo(message, wParam, lParam, handled);
    case WM_SIZE: return OnSize(message, wParam, lParam, handled);
    case WM_SYSCOMMAND: return OnSysCommand(message, wParam, lParam, handled);
    case WM_KEYDOWN: return OnKeyDown(message, wParam, lParam, handled);
    case WM_CHAR: return OnChar(message, wParam, lParam, handled);
    case WM_KILLFOCUS: return OnKillFocus(message, wParam, lParam, handled);
    case WM_SETFOCUS: return OnSetFocus(message, wParam, lParam, handled);
    case WM_MOUSEWHEEL: return OnMouseWheel(message, wParam, lParam, handled);
    case WM_MOUSEHOVER: return OnMouseHover(message, wParam, lParam, handled);
    case WM_LBUTTONDOWN: return OnLButtonDown(message, wParam, lParam, handled);
    case WM_LBUTTONUP: return OnLButtonUp(message, wParam, lParam, handled);
    case WM_MOUSEMOVE: return OnMouseMove(message, wParam, lParam, handled);
    default:
        handled = FALSE;
        return 0;
    }
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = FALSE;
    return 0;
}

void WindowImplBase::OnFinalMessage(HWND)
{
    // m_pm was given pointers to this object in OnCreate, so they are taken out when the window is
    // finished.
    m_pm.RemovePreMessageFilter(this);
    m_pm.RemoveNotifier(this);
    m_pm.SetToolTipCallBack(nullptr);
}

CDuiString WindowImplBase::GetToolTip(CControlUI* control)
{
    return control != nullptr ? control->GetToolTip() : CDuiString();
}

LRESULT WindowImplBase::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // The skin draws the whole frame: no system caption or border.
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS |
                                               WS_CLIPCHILDREN);
    const CDuiString folder = GetSkinFolder();
    if (!folder.IsEmpty()) {
        // The path belongs to the class, not to m_pm, so it reaches beyond this window; it is set
        // before the builder is given the skin file.
        CPaintManagerUI::SetResourcePath(folder);
    }
    m_pm.Init(m_hWnd);
    m_pm.AddPreMessageFilter(this);
    m_pm.SetToolTipCallBack(this);
    CDialogBuilder builder;
    CControlUI* root = builder.Create(GetSkinFile(), nullptr, this, &m_pm);
    if (root == nullptr || !m_pm.AttachDialog(root)) {
        // Covers both failures: a tree that could not be attached is freed, and deleting null does
        // nothing.
        delete root;
        // Creation fails: CreateWindowEx returns null to the caller.
        return -1;
    }
    // Added after the tree is attached, so this registration brings in nothing raised during the
    // build. InitWindow comes last and finds the controls and window attributes in place.
    m_pm.AddNotifier(this);
    ApplyWindowAttributes();
    InitWindow();
    return 0;
}

void WindowImplBase::ApplyWindowAttributes()
{
    for (const auto& attribute : m_pm.GetWindowAttributes()) {
        const CDuiString& name = attribute.first;
        if (name.CompareNoCase(L"size") == 0) {
            // The size is scaled now because it is used now; the other values are stored as
            // written and scaled on use, so they follow the current DPI scale.
            SIZE size = m_pm.GetDpiScale().Scale(ParseSize(attribute.second));
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        } else if (name.CompareNoCase(L"caption") == 0) {
            m_rcCaption = ParseRect(attribute.second);
        } else if (name.CompareNoCase(L"sizebox") == 0) {
            m_rcSizeBox = ParseRect(attribute.second);
        } else if (name.CompareNoCase(L"mininfo") == 0) {
            m_szMin = ParseSize(attribute.second);
        } else if (name.CompareNoCase(L"maxinfo") == 0) {
            m_szMax = ParseSize(attribute.second);
        }
    }
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    if (::IsIconic(m_hWnd)) {
        handled = FALSE;
        return 0;
    }
    // TRUE lets a deactivation proceed. Default handling is skipped because it would draw a system
    // title bar over the skin.
    return wParam == 0 ? TRUE : FALSE;
}

LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, BOOL&)
{
    // The whole window is client area.
    return 0;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    // handled is still TRUE, so the default frame drawing does not run.
    return 0;
}

bool WindowImplBase::IsInStaticControl(CControlUI* control)
{
    // A point over no control counts as static, so bare caption area still drags the window.
    if (control == nullptr) {
        return true;
    }
    const CDuiString className = control->GetClass();
    if (className == L"Control" || className == L"Label" || className == L"Text") {
        return true;
    }
    // Plain containers drag the window too; list owners and list items are left out so that they
    // still get their clicks.
    return IsClass(control, DUI_CTR_CONTAINER) && !IsClass(control, DUI_CTR_ILISTOWNER) &&
           !IsClass(control, DUI_CTR_ILISTITEM);
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // The message carries screen coordinates, which can be negative with several monitors, hence
    // the signed macros.
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &point);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const CDpiScale& dpi = m_pm.GetDpiScale();
    if (!::IsZoomed(m_hWnd)) {
        // Each side holds the thickness of that resize edge. Unscaled, with 4 on all sides and a
        // client of 800 by 600, (2, 2) is HTTOPLEFT, (2, 300) is HTLEFT and (796, 598) is
        // HTBOTTOMRIGHT. A maximised window skips this, so its edges do not resize.
        const RECT box = dpi.Scale(m_rcSizeBox);
        const bool top = point.y < client.top + box.top;
        const bool bottom = point.y >= client.bottom - box.bottom;
        if (point.x < client.left + box.left) {
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        }
        if (point.x >= client.right - box.right) {
            return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
        }
        if (top) {
            return HTTOP;
        }
        if (bottom) {
            return HTBOTTOM;
        }
    }
    // Left and right are insets from the sides, while top and bottom are y positions: unscaled,
    // "0,0,100,30" on a client 800 wide covers x 0 to 699 and y 0 to 29.
    const RECT caption = dpi.Scale(m_rcCaption);
    if (point.x >= client.left + caption.left && point.x < client.right - caption.right &&
        point.y >= caption.top && point.y < caption.bottom && IsInStaticControl(m_pm.FindControl(point))) {
        return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, BOOL& handled)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const CDpiScale& dpi = m_pm.GetDpiScale();
    // A limit of 0 counts as not set and leaves the system's value.
    if (m_szMin.cx > 0) {
        info->ptMinTrackSize.x = dpi.Scale(m_szMin.cx);
    }
    if (m_szMin.cy > 0) {
        info->ptMinTrackSize.y = dpi.Scale(m_szMin.cy);
    }
    if (m_szMax.cx > 0) {
        info->ptMaxTrackSize.x = dpi.Scale(m_szMax.cx);
    }
    if (m_szMax.cy > 0) {
        info->ptMaxTrackSize.y = dpi.Scale(m_szMax.cy);
    }
    // The structure is already changed; the message still goes on to the later stages.
    handled = FALSE;
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // The system uses the low four bits of wParam itself, so they are masked off before comparing.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        Close(IDCANCEL);
        return 0;
    }
    const bool wasZoomed = ::IsZoomed(m_hWnd) != FALSE;
    // Default handling runs here, between the two zoom checks, and handled ends up TRUE so that
    // HandleMessage does not run it a second time.
    const LRESULT result = CWindowWnd::HandleMessage(message, wParam, lParam);
    const bool zoomed = ::IsZoomed(m_hWnd) != FALSE;
    if (wasZoomed != zoomed) {
        if (CControlUI* maximise = m_pm.FindControl(L"maxbtn")) {
            maximise->SetVisible(!zoomed);
        }
        if (CControlUI* restore = m_pm.FindControl(L"restorebtn")) {
            restore->SetVisible(zoomed);
        }
    }
    handled = TRUE;
    return result;
}
