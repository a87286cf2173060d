/*
 * Shows a modal box made on the heap and turns the way it closes into 1 or 0. ShowMessageBox
 * creates the window, fills in title, text, DPI and buttons, then blocks in ShowModal until
 * OnClick or the frame closes it. OnFinalMessage deletes the object when the window goes, so after
 * ShowModal only the returned value may be used. During creation a flag on the caller's stack
 * tells whether the object still exists.
 */
#include "shell/msg_wnd.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "device_link/debug_log.h"
#include "platform/duilib/control.h"

namespace {

const int ALLOWED_DPIS[] = {48, 72, 96, 120, 144, 168, 192};
const UINT CONFIRMED = 1;
const UINT NOT_CONFIRMED = 0;

bool IsAllowedDpi(int dpi)
{
    return std::find(std::begin(ALLOWED_DPIS), std::end(ALLOWED_DPIS), dpi) != std::end(ALLOWED_DPIS);
}

}  // namespace

CMsgWnd::~CMsgWnd()
{
    // Tells a watching ShowMessageBox that the object is gone; without a watcher there is nothing
    // to clear.
    if (m_alive != nullptr) {
        *m_alive = false;
    }
}

const wchar_t* CMsgWnd::GetWindowClassName() const
{
    return L"MsgWnd";
}

CDuiString CMsgWnd::GetSkinFile()
{
    return L"XML_MSG";
}

void CMsgWnd::InitWindow()
{
    m_pCloseButton = m_pm.FindControl(L"closebtn");
}

void CMsgWnd::OnFinalMessage(HWND window)
{
    WindowImplBase::OnFinalMessage(window);
    // The object owns itself once its window exists, so no member may be touched after this line.
    delete this;
}

void CMsgWnd::OnClick(TNotifyUI& msg)
{
    // Must come before the comparison below: in a layout without a close button m_pCloseButton is
    // null and would equal a null sender.
    if (msg.pSender == nullptr) {
        return;
    }
    if (msg.pSender == m_pCloseButton) {
        Close(NOT_CONFIRMED);
        return;
    }
    const CDuiString name = msg.pSender->GetName();
    if (name.CompareNoCase(L"confirm_btn") == 0) {
        Close(CONFIRMED);
    } else if (name.CompareNoCase(L"cancel_btn") == 0) {
        Close(NOT_CONFIRMED);
    }
}

void CMsgWnd::SetTitle(LPCTSTR title)
{
    if (title == nullptr || *title == L'\0') {
        return;
    }
    if (CControlUI* label = m_pm.FindControl(L"MessageTitle")) {
        label->SetText(title);
    }
}

void CMsgWnd::SetMessageText(LPCTSTR text, int keyFlag)
{
    if (text == nullptr || *text == L'\0') {
        return;
    }
    if (CControlUI* label = m_pm.FindControl(L"MessageText")) {
        // The flag tells the label how to read the text: as a language key or as it stands.
        label->SetResourceText(keyFlag != 0);
        label->SetText(text);
    }
}

void CMsgWnd::SetDPI(int dpi)
{
    // A value such as 100 is logged and becomes 96, so a bad DPI does not keep the message from
    // showing.
    if (!IsAllowedDpi(dpi)) {
        DebugLog(L"MSG_WND DPI SET ERROR");
        dpi = 96;
    }
    // A new box starts at 96, so a request for 96 ends here.
    if (dpi == m_dpi) {
        return;
    }
    m_dpi = dpi;
    // Callers pass the main window's DPI, so the other windows keep theirs in effect.
    CPaintManagerUI::SetAllDPI(dpi);
}

void CMsgWnd::SetButtonMode(int mode)
{
    // An unknown mode returns before either button is touched.
    if (mode != MSG_CONFIRM_ONLY && mode != MSG_CANCEL_AND_CONFIRM) {
        return;
    }
    if (CControlUI* confirm = m_pm.FindControl(L"confirm_btn")) {
        confirm->SetVisible(true);
    }
    if (CControlUI* cancel = m_pm.FindControl(L"cancel_btn")) {
        cancel->SetVisible(mode == MSG_CANCEL_AND_CONFIRM);
    }
}

LRESULT CMsgWnd::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    if (message != WM_DPICHANGED) {
        // FALSE tells the caller that the message was not dealt with here.
        handled = FALSE;
        return 0;
    }
    OnDpiChanged(wParam, lParam);
    handled = TRUE;
    return 0;
}

void CMsgWnd::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    // The low word of WM_DPICHANGED's wParam is the new DPI and lParam points to the window
    // rectangle the system suggests. The DPI is set before the assets are reset, so they are
    // renewed for the new value.
    m_pm.SetDPI(LOWORD(wParam));
    m_pm.ResetDPIAssets();
    const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
    if (suggested != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (CControlUI* root = m_pm.GetRoot()) {
        root->NeedUpdate();
    }
}

int ShowMessageBox(HWND parent, LPCTSTR title, LPCTSTR text, int dpi, int isKey, int mode)
{
    auto* box = new (std::nothrow) CMsgWnd;
    if (box == nullptr) {
        return NOT_CONFIRMED;
    }
    // A window that fails while it is made has deleted its object already.
    bool alive = true;
    box->WatchLifetime(&alive);
    if (box->Create(parent, L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW) == nullptr) {
        // Deleting is right only while the flag still stands; if creation ran as far as
        // OnFinalMessage, a second delete would hit freed memory.
        if (alive) {
            delete box;
        }
        return NOT_CONFIRMED;
    }
    // From here the object's deletion is the normal end of the box, so the flag is no longer
    // needed.
    box->WatchLifetime(nullptr);
    box->SetTitle(title);
    box->SetMessageText(text, isKey);
    box->SetDPI(dpi);
    box->SetButtonMode(mode);
    box->CenterWindow();
    // Esc and the system close answer as the frame does; only the confirm
    // button confirms.
    return box->ShowModal() == CONFIRMED ? CONFIRMED : NOT_CONFIRMED;
}
