/*
 * Binds one Win32 window to one C++ object and turns the system's window callbacks into virtual
 * calls on it. Create passes the object along with the creation, and WM_NCCREATE stores it on the
 * window; Subclass attaches it to a window that exists already. From then on either static
 * procedure looks the object up and hands the message to Route, which goes through Dispatch to
 * HandleMessage. WM_NCDESTROY ends the bond: Detach clears the handle and modal state, then calls
 * OnFinalMessage.
 */
#include "platform/duilib/window_wnd.h"

#include <algorithm>

#include "platform/duilib/paint_manager.h"

namespace {

// Window property that ties a subclassed or superclassed window to its object.
const wchar_t OBJECT_PROPERTY[] = L"QorantWindowObject";

HINSTANCE WindowInstance()
{
    return ::GetModuleHandleW(nullptr);
}

// Call it directly on the result of the register call, since another API call in between could
// change the last error. A class that exists already counts as success, so a second window of the
// same class can be created.
bool IsRegistered(ATOM atom)
{
    return atom != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The object that Create passed along with the window's creation.
CWindowWnd* CreatingObject(LPARAM lParam)
{
    return static_cast<CWindowWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
}

RECT CentringArea(HWND window)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

}  // namespace

bool CWindowWnd::RegisterWindowClass()
{
    WNDCLASSW windowClass = {};
    windowClass.style = GetClassStyle();
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = WindowInstance();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = GetWindowClassName();
    return IsRegistered(::RegisterClassW(&windowClass));
}

// Copies the class under a new name with ControlProcedure in front. The original procedure is kept
// per object, so this must run for every object, even when the class itself is registered already.
bool CWindowWnd::RegisterSuperclass()
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &windowClass) &&
        !::GetClassInfoExW(WindowInstance(), GetSuperClassName(), &windowClass)) {
        return false;
    }
    m_oldWndProc = windowClass.lpfnWndProc;
    windowClass.lpfnWndProc = ControlProcedure;
    windowClass.hInstance = WindowInstance();
    windowClass.lpszClassName = GetWindowClassName();
    return IsRegistered(::RegisterClassExW(&windowClass));
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& area, HMENU menu)
{
    return Create(parent, name, style, exStyle, area.left, area.top, area.right - area.left, area.bottom - area.top,
                  menu);
}

HWND CWindowWnd::Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                        HMENU menu)
{
    if (m_hWnd != nullptr) {
        return nullptr;
    }
    const bool registered = GetSuperClassName() != nullptr ? RegisterSuperclass() : RegisterWindowClass();
    if (!registered) {
        return nullptr;
    }
    // The object travels as the creation parameter; m_hWnd is set by Route on WM_NCCREATE, before
    // this call returns.
    return ::CreateWindowExW(exStyle, GetWindowClassName(), name, style, x, y, cx, cy, parent, menu, WindowInstance(),
                             this);
}

HWND CWindowWnd::Subclass(HWND window)
{
    if (m_hWnd != nullptr || !::IsWindow(window) || ::GetPropW(window, OBJECT_PROPERTY) != nullptr) {
        return nullptr;
    }
    ::SetPropW(window, OBJECT_PROPERTY, this);
    // The property is in place before the procedure is swapped, so the first message to reach
    // ControlProcedure finds its object.
    m_oldWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProcedure)));
    m_subclassed = true;
    m_hWnd = window;
    return m_hWnd;
}

// Gives the window back alive, without a call to OnFinalMessage. The procedure returns to
// DefWindowProcW so that the object can serve for a new window.
void CWindowWnd::Unsubclass()
{
    if (!m_subclassed || !::IsWindow(m_hWnd)) {
        return;
    }
    ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldWndProc));
    ::RemovePropW(m_hWnd, OBJECT_PROPERTY);
    m_oldWndProc = ::DefWindowProcW;
    m_subclassed = false;
    m_hWnd = nullptr;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus)
{
    if (::IsWindow(m_hWnd)) {
        ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
    }
}

// The result lives on this stack frame and Close writes to it through m_modalResult, which also
// marks the window as modal: a nested call returns 0. The handle and owner are kept in locals
// because the object may be gone once the loop has dispatched the window's destruction.
UINT CWindowWnd::ShowModal()
{
    if (!::IsWindow(m_hWnd) || m_modalResult != nullptr) {
        return 0;
    }
    const HWND window = m_hWnd;
    // An owner that is disabled already (by an outer modal window) is left
    // as it is, so that closing this one does not free it early.
    HWND owner = ::GetWindow(window, GW_OWNER);
    if (owner != nullptr && !::IsWindowEnabled(owner)) {
        owner = nullptr;
    }
    UINT result = 0;
    m_modalResult = &result;
    m_modalOwner = owner;
    ::ShowWindow(window, SW_SHOWNORMAL);
    if (owner != nullptr) {
        ::EnableWindow(owner, FALSE);
    }
    MSG message = {};
    bool quit = false;
    while (::IsWindow(window)) {
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        // The same translation as the program's own loop, so a modal
        // window's key filters (Esc closes) work while it runs.
        if (!CPaintManagerUI::TranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    if (owner != nullptr) {
        ::EnableWindow(owner, TRUE);
        ::SetFocus(owner);
    }
    if (quit) {
        // The application's own loop must still see the quit request.
        ::PostQuitMessage(static_cast<int>(message.wParam));
        if (::IsWindow(window)) {
            // The window outlives this call here, so the pointer to the local result must be
            // dropped before the frame ends.
            m_modalResult = nullptr;
            m_modalOwner = nullptr;
        }
    }
    return result;
}

// Stores the modal result at once, while the window is still open; the closing itself follows when
// the posted message is handled. Without a modal loop the result travels just in wParam.
void CWindowWnd::Close(UINT result)
{
    if (!::IsWindow(m_hWnd)) {
        return;
    }
    if (m_modalResult != nullptr) {
        *m_modalResult = result;
    }
    ::PostMessageW(m_hWnd, WM_CLOSE, static_cast<WPARAM>(result), 0);
}

void CWindowWnd::CenterWindow()
{
    if (!::IsWindow(m_hWnd)) {
        return;
    }
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    const RECT bounds = CentringArea(m_hWnd);
    RECT centre = bounds;
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &centre);
    }
    const LONG width = window.right - window.left;
    const LONG height = window.bottom - window.top;
    // Half the sum of the edges less the size: an owner from 100 to 500 and a width of 200 give
    // (600 - 200) / 2 = 200.
    LONG left = (centre.left + centre.right - width) / 2;
    LONG top = (centre.top + centre.bottom - height) / 2;
    // The near edge is applied last, so a window too large for the area keeps its left and top in
    // view. With an area from 0 to 1000 and a width of 1200, left goes from -100 to -200 and then
    // to 0.
    left = std::max(bounds.left, std::min(left, bounds.right - width));
    top = std::max(bounds.top, std::min(top, bounds.bottom - height));
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT resourceId)
{
    // LR_SHARED leaves the icons to the system, so they must not be destroyed here.
    const auto load = [resourceId](int metricX, int metricY) {
        return static_cast<HICON>(::LoadImageW(WindowInstance(), MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                               ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY),
                                               LR_DEFAULTCOLOR | LR_SHARED));
    };
    if (HICON large = load(SM_CXICON, SM_CYICON)) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large));
    }
    if (HICON small = load(SM_CXSMICON, SM_CYSMICON)) {
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

LRESULT CWindowWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWindowWnd::ResizeClient(int cx, int cy)
{
    RECT client = {};
    if (!::GetClientRect(m_hWnd, &client)) {
        return;
    }
    if (cx != -1) {
        client.right = cx;
    }
    if (cy != -1) {
        client.bottom = cy;
    }
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    // For a child window the menu slot holds its control id, so GetMenu is asked just for windows
    // without WS_CHILD.
    const bool hasMenu = !(style & WS_CHILD) && ::GetMenu(m_hWnd) != nullptr;
    if (!::AdjustWindowRectEx(&client, style, hasMenu ? TRUE : FALSE, exStyle)) {
        return;
    }
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

// CallWindowProcW is needed because the value saved by subclassing may be a special handle and not
// a plain function address.
LRESULT CWindowWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::CallWindowProcW(m_oldWndProc, m_hWnd, message, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND)
{
}

LRESULT CWindowWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The owner is enabled before a modal window goes, so that the system
    // hands the activation back to it and not to another program.
    const bool modalClose = message == WM_CLOSE && m_modalOwner != nullptr;
    if (modalClose) {
        ::EnableWindow(m_modalOwner, TRUE);
    }
    const HWND window = m_hWnd;
    const LRESULT answer = HandleMessage(message, wParam, lParam);
    // The handler may have destroyed the window and deleted the object. IsWindow on the local
    // handle comes first, so no member is read after that.
    if (modalClose && ::IsWindow(window) && m_hWnd == window && m_modalOwner != nullptr) {
        // The handler kept the window open: it stays modal.
        ::EnableWindow(m_modalOwner, FALSE);
    }
    return answer;
}

void CWindowWnd::Detach(HWND window)
{
    if (m_subclassed) {
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldWndProc));
        m_subclassed = false;
    }
    m_hWnd = nullptr;
    m_modalResult = nullptr;
    m_modalOwner = nullptr;
    // Must stay last: an override may delete the object.
    OnFinalMessage(window);
}

// Messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, have no object yet and get
// the default handling. On WM_NCDESTROY the answer is taken before Detach, after which self may no
// longer exist.
LRESULT CWindowWnd::Route(CWindowWnd* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (self == nullptr) {
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCCREATE) {
        self->m_hWnd = window;
    }
    if (message == WM_NCDESTROY) {
        const LRESULT answer = self->HandleMessage(message, wParam, lParam);
        self->Detach(window);
        return answer;
    }
    return self->Dispatch(message, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = CreatingObject(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // Unlinked before routing, since the object may be deleted there; self already holds the
    // pointer this last message needs.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    return Route(self, window, message, wParam, lParam);
}

// Finds the object through a window property, which leaves GWLP_USERDATA to the code the window
// came from.
LRESULT CALLBACK CWindowWnd::ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = nullptr;
    if (message == WM_NCCREATE) {
        self = CreatingObject(lParam);
        ::SetPropW(window, OBJECT_PROPERTY, self);
    } else {
        self = static_cast<CWindowWnd*>(::GetPropW(window, OBJECT_PROPERTY));
    }
    if (message == WM_NCDESTROY) {
        ::RemovePropW(window, OBJECT_PROPERTY);
    }
    return Route(self, window, message, wParam, lParam);
}
