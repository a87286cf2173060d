// The window half of the paint manager: painting with an off-screen
// buffer, mouse and keyboard messages turned into control events, window
// timers, message filters, DPI, fonts and tool tips.

#include <windows.h>

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <set>

#include "platform/duilib/control.h"
#include "platform/duilib/menu_cmd.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/reflected_messages.h"

namespace {

struct SharedFontDefinition {
    CDuiString face;
    int size = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
};

// The fonts every window shares, as definitions: each window makes its
// own copies at its DPI, and compares the version to know when.
struct SharedFontSet {
    std::map<int, SharedFontDefinition> fonts;
    SharedFontDefinition defaultFont;
    bool hasDefault = false;
    unsigned version = 0;
};

SharedFontSet& SharedFonts()
{
    static SharedFontSet set;
    return set;
}

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The key state of a mouse message as the event's wKeyState.
WORD KeyStateOf(WPARAM keys)
{
    return static_cast<WORD>(keys & 0xFFFF);
}

bool IsWindowOrChildOf(HWND window, HWND ancestor)
{
    return window == ancestor || ::IsChild(ancestor, window) != FALSE;
}

// A child of the ancestor that this process created; another process may
// hang a window of its own below ours.
bool IsChildOfThisProcess(HWND window, HWND ancestor)
{
    DWORD process = 0;
    return window != nullptr && ::IsChild(ancestor, window) != FALSE &&
           ::GetWindowThreadProcessId(window, &process) != 0 && process == ::GetCurrentProcessId();
}

// What a paint DC may draw on (the update region within what shows), in
// client coordinates. The DC holds it already: asking the window for its
// update region would be one more round trip to the window system.
HRGN PaintRegionOf(HDC dc)
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    POINT origin = {};
    // The system region is in screen coordinates, as is the DC's origin.
    if (region != nullptr && ::GetRandomRgn(dc, region, SYSRGN) == 1 && ::GetDCOrgEx(dc, &origin)) {
        ::OffsetRgn(region, -origin.x, -origin.y);
        return region;
    }
    if (region != nullptr) {
        ::DeleteObject(region);
    }
    return nullptr;
}

void EnsureCommonControls()
{
    static bool done = false;
    if (!done) {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        done = ::InitCommonControlsEx(&controls) != FALSE;
    }
}

}  // namespace

void CPaintManagerUI::Init(HWND window)
{
    ReleaseWindow();
    m_hWndPaint = window;
    m_windowTimers.SetWindow(window);
    if (m_pTimerDriver == nullptr) {
        SetTimerDriver(&m_windowTimers);
    }
    m_bFirstLayout = true;
    m_bFontsMade = false;
    m_bUpdateNeeded = true;
}

void CPaintManagerUI::ReleaseWindow()
{
    if (m_pTimerDriver == &m_windowTimers) {
        SetTimerDriver(nullptr);
    }
    if (m_hwndTooltip != nullptr) {
        ::DestroyWindow(m_hwndTooltip);
        m_hwndTooltip = nullptr;
    }
    m_offscreen.Release();
    m_hWndPaint = nullptr;
    m_windowTimers.SetWindow(nullptr);
}

void CPaintManagerUI::ApplyFontDefinitions()
{
    for (const AttributeList& font : m_fontDefinitions) {
        int id = -1;
        CDuiString face = L"Arial";
        int size = 12;
        bool bold = false, underline = false, italic = false, isDefault = false, shared = false;
        for (const auto& attribute : font) {
            const CDuiString& name = attribute.first;
            if (name.CompareNoCase(L"id") == 0) {
                id = ParseInt(attribute.second);
            } else if (name.CompareNoCase(L"name") == 0) {
                face = attribute.second;
            } else if (name.CompareNoCase(L"size") == 0) {
                size = ParseInt(attribute.second);
            } else if (name.CompareNoCase(L"bold") == 0) {
                bold = ParseBool(attribute.second);
            } else if (name.CompareNoCase(L"underline") == 0) {
                underline = ParseBool(attribute.second);
            } else if (name.CompareNoCase(L"italic") == 0) {
                italic = ParseBool(attribute.second);
            } else if (name.CompareNoCase(L"default") == 0) {
                isDefault = ParseBool(attribute.second);
            } else if (name.CompareNoCase(L"shared") == 0) {
                shared = ParseBool(attribute.second);
            }
        }
        if (id >= 0) {
            AddFont(id, face, size, bold, underline, italic, shared);
        }
        if (isDefault) {
            SetDefaultFont(face, size, bold, underline, italic, shared);
        }
    }
}

HFONT CPaintManagerUI::AddFont(int id, LPCTSTR face, int size, bool bold, bool underline, bool italic, bool shared)
{
    if (!shared) {
        return m_fonts.AddFont(id, face, size, bold, underline, italic, m_dpi);
    }
    SharedFonts().fonts[id] = SharedFontDefinition{face != nullptr ? face : L"", size, bold, underline, italic};
    ++SharedFonts().version;
    // This window's copy now, the rest of the set at its next look-up: a
    // whole table added font by font is then made once, not once per font.
    return m_sharedFonts.AddFont(id, face, size, bold, underline, italic, m_dpi);
}

bool CPaintManagerUI::SetDefaultFont(LPCTSTR face, int size, bool bold, bool underline, bool italic, bool shared)
{
    if (!shared) {
        return m_fonts.SetDefaultFont(face, size, bold, underline, italic, m_dpi);
    }
    SharedFonts().defaultFont = SharedFontDefinition{face != nullptr ? face : L"", size, bold, underline, italic};
    SharedFonts().hasDefault = true;
    ++SharedFonts().version;
    SyncSharedFonts();
    return m_sharedFonts.GetDefaultFont() != nullptr;
}

void CPaintManagerUI::RemoveAllSharedFonts()
{
    SharedFonts().fonts.clear();
    SharedFonts().hasDefault = false;
    ++SharedFonts().version;
}

HFONT CPaintManagerUI::GetFont(int id) const
{
    SyncSharedFonts();
    return m_fonts.GetFont(id);
}

CFontTable& CPaintManagerUI::GetFontTable()
{
    SyncSharedFonts();
    return m_fonts;
}

void CPaintManagerUI::SyncSharedFonts() const
{
    const SharedFontSet& shared = SharedFonts();
    if (m_sharedFontsVersion == shared.version) {
        return;
    }
    m_sharedFontsVersion = shared.version;
    // Fonts whose description stayed are kept (the table keeps a font made
    // as asked), so a set replaced by much the same set costs little.
    std::set<int> ids;
    for (const auto& [id, font] : shared.fonts) {
        ids.insert(id);
        m_sharedFonts.AddFont(id, font.face.GetData(), font.size, font.bold, font.underline, font.italic, m_dpi);
    }
    m_sharedFonts.RemoveFontsOtherThan(ids);
    if (shared.hasDefault) {
        const SharedFontDefinition& font = shared.defaultFont;
        m_sharedFonts.SetDefaultFont(font.face.GetData(), font.size, font.bold, font.underline, font.italic, m_dpi);
    } else {
        m_sharedFonts.ResetDefaultFont();
    }
}

void CPaintManagerUI::SetDPI(int dpi)
{
    const int previous = m_dpi.GetDPI();
    if (dpi == previous || !m_dpi.SetDPI(dpi)) {
        return;
    }
    // The window keeps its size in layout units: it grows and shrinks with the DPI.
    RECT window = {};
    if (m_hWndPaint != nullptr && ::GetWindowRect(m_hWndPaint, &window)) {
        ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, ::MulDiv(RectWidth(window), dpi, previous),
                       ::MulDiv(RectHeight(window), dpi, previous), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ResetDPIAssets();
}

void CPaintManagerUI::SetAllDPI(int dpi)
{
    for (CPaintManagerUI* manager : GetAllManagers()) {
        manager->SetDPI(dpi);
    }
}

void CPaintManagerUI::ResetDPIAssets()
{
    m_fonts.ResetDPI(m_dpi);
    m_sharedFonts.ResetDPI(m_dpi);
    NeedUpdate();
    if (m_pRoot != nullptr) {
        m_pRoot->NeedUpdate();
    }
}

void CPaintManagerUI::DeleteMenuCmd(MenuCmd* record)
{
    ReleaseMenuCmd(record);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter)
{
    return AddOnce(m_preMessageFilters, filter);
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter)
{
    return RemoveIfPresent(m_preMessageFilters, filter);
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* filter)
{
    return AddOnce(m_messageFilters, filter);
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* filter)
{
    return RemoveIfPresent(m_messageFilters, filter);
}

bool CPaintManagerUI::RunFilters(std::vector<IMessageFilterUI*>& filters, UINT message, WPARAM wParam,
                                 LPARAM lParam, LRESULT& result)
{
    // A filter may remove itself (its window closing) while it runs.
    const std::vector<IMessageFilterUI*> snapshot = filters;
    for (IMessageFilterUI* filter : snapshot) {
        bool handled = false;
        LRESULT answer = filter->MessageHandler(message, wParam, lParam, handled);
        if (handled) {
            result = answer;
            return true;
        }
    }
    return false;
}

bool CPaintManagerUI::PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return RunFilters(m_preMessageFilters, message, wParam, lParam, result);
}

bool CPaintManagerUI::TranslateMessage(const MSG* message)
{
    if (message == nullptr || message->hwnd == nullptr) {
        return false;
    }
    // Copied, since a filter may close a window and so destroy a manager.
    const std::vector<CPaintManagerUI*> managers = GetAllManagers();
    for (CPaintManagerUI* manager : managers) {
        const auto& live = GetAllManagers();
        if (std::find(live.begin(), live.end(), manager) == live.end() || manager->m_hWndPaint == nullptr ||
            !IsWindowOrChildOf(message->hwnd, manager->m_hWndPaint)) {
            continue;
        }
        LRESULT result = 0;
        if (manager->PreMessageHandler(message->message, message->wParam, message->lParam, result)) {
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::MessageLoop()
{
    MSG message = {};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

bool CPaintManagerUI::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (m_hWndPaint == nullptr) {
        return false;
    }
    result = 0;
    if (RunFilters(m_messageFilters, message, wParam, lParam, result)) {
        return true;
    }
    switch (message) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_SIZE:
        if (m_pFocus != nullptr) {
            SendEvent(m_pFocus, UIEVENT_WINDOWSIZE);
        }
        NeedUpdate();
        if (m_pRoot != nullptr) {
            SendNotify(m_pRoot, DUI_MSGTYPE_WINDOWSIZE);
        }
        return false;
    case WM_TIMER:
        return m_windowTimers.OnWindowTimer(wParam);
    case WM_MOUSEMOVE:
        OnMouseMove(PointOf(lParam));
        return false;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        return false;
    case WM_MOUSEHOVER:
        ShowToolTip();
        return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
        OnButtonDown(message, PointOf(lParam), wParam);
        return false;
    case WM_LBUTTONUP:
        OnButtonUp(PointOf(lParam), wParam);
        return false;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return false;
    case WM_MOUSEWHEEL:
        OnMouseWheel(wParam, lParam);
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && OnSetCursor()) {
            result = TRUE;
            return true;
        }
        return false;
    case WM_KEYDOWN:
        if (wParam == VK_TAB && ::GetKeyState(VK_CONTROL) >= 0) {
            SetNextTabControl(::GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        return OnKey(UIEVENT_KEYDOWN, wParam, lParam);
    case WM_KEYUP:
        return OnKey(UIEVENT_KEYUP, wParam, lParam);
    case WM_CHAR:
        return OnKey(UIEVENT_CHAR, wParam, lParam);
    case WM_SYSKEYDOWN:
        return OnKey(UIEVENT_SYSKEY, wParam, lParam);
    case WM_COMMAND:
        // lParam is whatever the sender put there: only a child window of
        // ours hears its notification back.
        if (IsChildOfThisProcess(reinterpret_cast<HWND>(lParam), m_hWndPaint)) {
            result = ::SendMessageW(reinterpret_cast<HWND>(lParam), REFLECTED_COMMAND, wParam, lParam);
            return true;
        }
        return false;
    case WM_CLOSE:
        // Nothing the user pointed at survives the window.
        SetFocus(nullptr);
        m_pEventHover = nullptr;
        m_pEventCapture = nullptr;
        m_pEventClick = nullptr;
        return false;
    case WM_NCDESTROY:
        ReleaseWindow();
        return false;
    default:
        return false;
    }
}

void CPaintManagerUI::OnPaint()
{
    RECT client = {};
    ::GetClientRect(m_hWndPaint, &client);
    // The layout's fonts are known once its tree is built, which comes after Init.
    if (!m_bFontsMade) {
        m_bFontsMade = true;
        ApplyFontDefinitions();
    }
    if (m_bUpdateNeeded && m_pRoot != nullptr) {
        UpdateLayout(client);
        // The first layout is the moment the window's controls exist and are
        // placed, which the window's start-up code waits for.
        if (m_bFirstLayout) {
            m_bFirstLayout = false;
            SendNotify(m_pRoot, DUI_MSGTYPE_WINDOWINIT);
            // A start-up handler may have changed the layout already.
            UpdateLayout(client);
        }
    }
    PAINTSTRUCT ps = {};
    HDC dc = ::BeginPaint(m_hWndPaint, &ps);
    // The update region, not only its bounds: the keys a light frame changed
    // lie all over the picture.
    HRGN update = dc != nullptr ? PaintRegionOf(dc) : nullptr;
    if (dc != nullptr && !IsRectEmptyUI(ps.rcPaint)) {
        PaintInto(dc, ps.rcPaint, update);
    }
    ::EndPaint(m_hWndPaint, &ps);
    if (update != nullptr) {
        ::DeleteObject(update);
    }
    ValidateAll();
}

void CPaintManagerUI::PaintInto(HDC dc, const RECT& paint, HRGN update)
{
    RECT client = {};
    ::GetClientRect(m_hWndPaint, &client);
    const SIZE size = {std::max<LONG>(1, RectWidth(client)), std::max<LONG>(1, RectHeight(client))};
    if (size.cx != m_offscreen.GetWidth() || size.cy != m_offscreen.GetHeight()) {
        if (!m_offscreen.Create(size.cx, size.cy)) {
            return;
        }
        m_hfontOffscreenOld = ::GetCurrentObject(m_offscreen.GetDC(), OBJ_FONT);
    }
    const HDC offscreen = m_offscreen.GetDC();
    // Controls draw into the buffer, which reaches the screen in one copy,
    // so a window never shows a half-drawn state.
    HRGN clip = update != nullptr ? update : ::CreateRectRgnIndirect(&paint);
    ::SelectClipRgn(offscreen, clip);
    if (clip != update) {
        ::DeleteObject(clip);
    }
    // Each layer drawn over the whole area is a pass over every pixel of
    // it: what lies under the control whose background fills the area is
    // left out, the window's white ground too.
    m_paintCover.clear();
    if (m_pRoot == nullptr || !m_pRoot->FindPaintCover(paint, m_paintCover)) {
        HBRUSH background = ::CreateSolidBrush(RGB(255, 255, 255));
        ::FillRect(offscreen, &paint, background);
        ::DeleteObject(background);
    }
    if (m_pRoot != nullptr) {
        m_pRoot->DoPaint(offscreen, paint, nullptr);
    }
    m_paintCover.clear();
    // Texts leave their fonts selected; the window's fonts must stay free
    // to be remade.
    ::SelectObject(offscreen, m_hfontOffscreenOld);
    ::SelectClipRgn(offscreen, nullptr);
    // The paint DC is clipped to the update region already.
    ::BitBlt(dc, paint.left, paint.top, RectWidth(paint), RectHeight(paint), offscreen, paint.left, paint.top,
             SRCCOPY);
}

void CPaintManagerUI::SendMouseEvent(CControlUI* control, int type, POINT point, WPARAM keys, WPARAM wParam)
{
    if (control == nullptr) {
        return;
    }
    TEventUI event = MakeEvent(control, type);
    event.ptMouse = point;
    event.wKeyState = KeyStateOf(keys);
    event.wParam = wParam;
    control->Event(event);
}

void CPaintManagerUI::OnMouseMove(POINT point)
{
    m_ptLastMouse = point;
    if (!m_bMouseTracking) {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE | TME_HOVER, m_hWndPaint, HOVER_DEFAULT};
        m_bMouseTracking = ::TrackMouseEvent(&track) != FALSE;
    }
    CControlUI* over = FindControl(point);
    if (over != m_pEventHover) {
        HideToolTip();
        CControlUI* leaving = m_pEventHover;
        m_pEventHover = over;
        SendMouseEvent(leaving, UIEVENT_MOUSELEAVE, point, 0);
        // A leave handler may have removed the control now under the mouse.
        if (m_pEventHover == over && over != nullptr && IsInTree(over)) {
            SendMouseEvent(over, UIEVENT_MOUSEENTER, point, 0);
        }
    }
    CControlUI* target = m_pEventCapture != nullptr ? m_pEventCapture : m_pEventHover;
    SendMouseEvent(target, UIEVENT_MOUSEMOVE, point, 0);
}

void CPaintManagerUI::OnMouseLeave()
{
    m_bMouseTracking = false;
    HideToolTip();
    // The mouse may only have moved onto a child window of ours.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWndPaint, &cursor);
    RECT client = {};
    ::GetClientRect(m_hWndPaint, &client);
    if (m_pEventCapture != nullptr && IsPointInRectUI(client, cursor)) {
        return;
    }
    CControlUI* leaving = m_pEventHover;
    m_pEventHover = nullptr;
    SendMouseEvent(leaving, UIEVENT_MOUSELEAVE, m_ptLastMouse, 0);
}

void CPaintManagerUI::OnButtonDown(UINT message, POINT point, WPARAM keys)
{
    m_ptLastMouse = point;
    HideToolTip();
    if (::GetFocus() != m_hWndPaint) {
        ::SetFocus(m_hWndPaint);
    }
    CControlUI* control = FindControl(point);
    if (control == nullptr) {
        SetFocus(nullptr);
        return;
    }
    // Pressing on another control moves the focus there, so the one that had
    // it always hears "killfocus".
    if (control != m_pFocus) {
        SetFocus(control);
    }
    if (!IsInTree(control)) {
        return;
    }
    if (message == WM_RBUTTONDOWN) {
        SendMouseEvent(control, UIEVENT_RBUTTONDOWN, point, keys);
        return;
    }
    m_pEventClick = control;
    ::SetCapture(m_hWndPaint);
    SendMouseEvent(control, message == WM_LBUTTONDBLCLK ? UIEVENT_DBLCLICK : UIEVENT_BUTTONDOWN, point, keys);
}

void CPaintManagerUI::OnButtonUp(POINT point, WPARAM keys)
{
    m_ptLastMouse = point;
    if (::GetCapture() == m_hWndPaint) {
        ::ReleaseCapture();
    }
    CControlUI* control = m_pEventClick;
    m_pEventClick = nullptr;
    SendMouseEvent(control, UIEVENT_BUTTONUP, point, keys);
}

void CPaintManagerUI::OnContextMenu(LPARAM lParam)
{
    POINT point = PointOf(lParam);
    if (point.x == -1 && point.y == -1) {
        point = m_ptLastMouse;
    } else {
        ::ScreenToClient(m_hWndPaint, &point);
    }
    CControlUI* control = FindControl(point);
    if (control != nullptr) {
        SendMouseEvent(control, UIEVENT_CONTEXTMENU, point, 0, reinterpret_cast<WPARAM>(control));
    }
}

void CPaintManagerUI::OnMouseWheel(WPARAM wParam, LPARAM lParam)
{
    POINT point = PointOf(lParam);
    ::ScreenToClient(m_hWndPaint, &point);
    m_ptLastMouse = point;
    CControlUI* control = FindControl(point);
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    SendMouseEvent(control, UIEVENT_SCROLLWHEEL, point, GET_KEYSTATE_WPARAM(wParam),
                   MAKEWPARAM(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0));
}

bool CPaintManagerUI::OnSetCursor()
{
    POINT point = {};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWndPaint, &point);
    CControlUI* control = FindControl(point);
    if (control == nullptr || (control->GetControlFlags() & UIFLAG_SETCURSOR) == 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return true;
    }
    if (control->GetCursor() != 0) {
        ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(control->GetCursor())));
        return true;
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    SendMouseEvent(control, UIEVENT_SETCURSOR, point, 0);
    return true;
}

bool CPaintManagerUI::OnKey(int type, WPARAM wParam, LPARAM lParam)
{
    if (m_pFocus == nullptr) {
        return false;
    }
    TEventUI event = MakeEvent(m_pFocus, type);
    event.chKey = static_cast<TCHAR>(wParam);
    event.wKeyState = static_cast<WORD>((::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0) |
                                        (::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0));
    event.wParam = wParam;
    event.lParam = lParam;
    m_pFocus->Event(event);
    return false;
}

void CPaintManagerUI::ShowToolTip()
{
    m_bMouseTracking = false;
    if (m_pEventHover == nullptr) {
        return;
    }
    CDuiString text =
        m_pToolTipCallBack != nullptr ? m_pToolTipCallBack->GetToolTip(m_pEventHover) : m_pEventHover->GetToolTip();
    CDuiString title = m_pEventHover->GetUserToolTitle();
    if (text.IsEmpty()) {
        text = m_pEventHover->GetUserToolText();
    }
    if (text.IsEmpty()) {
        return;
    }
    EnsureCommonControls();
    if (m_hwndTooltip == nullptr) {
        m_hwndTooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWndPaint,
                                          nullptr, GetInstance(), nullptr);
    }
    if (m_hwndTooltip == nullptr) {
        return;
    }
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = m_hWndPaint;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    tool.hinst = GetInstance();
    tool.lpszText = const_cast<LPWSTR>(text.GetData());
    tool.rect = m_pEventHover->GetPos();
    ::SendMessageW(m_hwndTooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_hwndTooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The window's own font, which covers the language shown: the tool tip's
    // system font would draw the language's letters as squares.
    ::SendMessageW(m_hwndTooltip, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont(-1)), FALSE);
    ::SendMessageW(m_hwndTooltip, TTM_SETMAXTIPWIDTH, 0, m_pEventHover->GetToolTipWidth());
    ::SendMessageW(m_hwndTooltip, TTM_SETTITLEW, title.IsEmpty() ? TTI_NONE : TTI_INFO,
                   reinterpret_cast<LPARAM>(title.GetData()));
    POINT at = {m_ptLastMouse.x, m_ptLastMouse.y + 20};
    ::ClientToScreen(m_hWndPaint, &at);
    ::SendMessageW(m_hwndTooltip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CPaintManagerUI::HideToolTip()
{
    if (m_hwndTooltip == nullptr) {
        return;
    }
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWndPaint;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hWndPaint);
    ::SendMessageW(m_hwndTooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}
