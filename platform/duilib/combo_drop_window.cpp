/*
 * Runs the pop-up list of a combo as a window that owns itself: Open creates it and OnFinalMessage
 * deletes it. Row places are not stored but worked out from the combo's children and m_scroll, and
 * painting, hit testing and scrolling share that one calculation. Messages arrive in HandleMessage
 * and lead to a new scroll position, a new hot row or a choice, which closes the list before the
 * combo is told. m_pOwner goes null when the list lets go of the combo, so code run from messages
 * has to test it.
 */
#include "platform/duilib/combo_drop_window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/duilib/combo.h"
#include "platform/duilib/list_item.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/render_engine.h"

namespace {

constexpr int DEFAULT_ROW_HEIGHT = 22;

}  // namespace

CComboDropWnd* CComboDropWnd::Open(CComboUI& owner)
{
    CPaintManagerUI* manager = owner.GetManager();
    if (manager == nullptr || manager->GetPaintWindow() == nullptr) {
        return nullptr;
    }
    auto* window = new CComboDropWnd(owner);
    int height = window->ContentHeight();
    const SIZE box = owner.GetDropBoxSize();
    if (box.cy > 0) {
        height = std::min(height, manager->Scale(box.cy));
    }
    const RECT& pos = owner.GetPos();
    POINT topLeft = {pos.left, pos.bottom};
    ::ClientToScreen(manager->GetPaintWindow(), &topLeft);
    const int width = box.cx > 0 ? manager->Scale(box.cx) : pos.right - pos.left;
    // The extra two pixels hold the one-pixel WS_BORDER line at top and bottom. A combo without
    // shown elements still gets one pixel of client height.
    if (window->Create(manager->GetPaintWindow(), nullptr, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, topLeft.x,
                       topLeft.y, width, std::max(height, 1) + 2) == nullptr) {
        delete window;
        return nullptr;
    }
    // The bar and the scroll position depend on the real client size, so both wait until the
    // window exists.
    window->PlaceScrollBar();
    window->EnsureRowVisible(owner.GetCurSel());
    ::ShowWindow(*window, SW_SHOW);
    ::SetFocus(*window);
    return window;
}

// Both sides forget each other before the window is destroyed, so OnFinalMessage finds no owner
// and leaves the combo alone. The object may be deleted inside DestroyWindow, so a caller must not
// touch members afterwards.
void CComboDropWnd::Abandon()
{
    if (m_pOwner != nullptr) {
        m_pOwner->m_pDropWindow = nullptr;
        m_pOwner->Invalidate();
    }
    m_pOwner = nullptr;
    if (::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
}

// Hidden elements get height 0 instead of being skipped, which keeps row numbers equal to the
// combo's indices. The owner must be set.
int CComboDropWnd::RowHeight(int item) const
{
    CControlUI* control = m_pOwner->GetItemAt(item);
    if (control == nullptr || !control->IsOwnVisible()) {
        return 0;
    }
    const int height = control->GetFixedHeight() > 0 ? control->GetFixedHeight() : DEFAULT_ROW_HEIGHT;
    return m_pOwner->GetManager()->Scale(height);
}

int CComboDropWnd::ContentHeight() const
{
    int height = 0;
    for (int i = 0; m_pOwner != nullptr && i < m_pOwner->GetCount(); ++i) {
        height += RowHeight(i);
    }
    return height;
}

// Uses client coordinates, so a row scrolled off the top has a negative top. With rows of 22, 0
// (hidden) and 22 and m_scroll 10, item 2 runs from -10 + 22 + 0 = 12 to 34.
RECT CComboDropWnd::RowRect(int item) const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    int top = -m_scroll;
    for (int i = 0; i < item; ++i) {
        top += RowHeight(i);
    }
    const int right = m_scrollBar.IsShown() ? m_scrollBar.GetRect().left : client.right;
    return RECT{client.left, top, right, top + RowHeight(item)};
}

void CComboDropWnd::PlaceScrollBar()
{
    if (m_pOwner == nullptr) {
        return;
    }
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const int range = ScrollRange();
    const int width = m_pOwner->GetManager()->Scale(CVerticalScrollBar::WIDTH);
    m_scrollBar.Place(RECT{client.right - width, client.top, client.right, client.bottom}, range, RectHeight(client));
    m_scroll = std::max(0, std::min(m_scroll, range));
}

int CComboDropWnd::ScrollRange() const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    return std::max(0, ContentHeight() - RectHeight(client));
}

void CComboDropWnd::ScrollTo(int pos)
{
    pos = std::max(0, std::min(pos, ScrollRange()));
    if (pos != m_scroll) {
        m_scroll = pos;
        // Another row is under the mouse now; the next move finds it.
        m_hot = -1;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

// Scrolls by the smallest amount that brings the row in. With rows of 22, a client height of 150
// and m_scroll 0, item 8 ends at 198, so the list scrolls to 48.
void CComboDropWnd::EnsureRowVisible(int item)
{
    const RECT row = RowRect(item);
    if (item < 0 || row.bottom <= row.top) {
        return;
    }
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    if (row.top < client.top) {
        ScrollTo(m_scroll + row.top - client.top);
    } else if (row.bottom > client.bottom) {
        ScrollTo(m_scroll + row.bottom - client.bottom);
    }
}

int CComboDropWnd::ItemAt(POINT point) const
{
    if (m_pOwner == nullptr || m_scrollBar.IsOver(point)) {
        return -1;
    }
    for (int i = 0; i < m_pOwner->GetCount(); ++i) {
        const RECT row = RowRect(i);
        if (row.bottom > row.top && point.y >= row.top && point.y < row.bottom) {
            return i;
        }
    }
    return -1;
}

void CComboDropWnd::Paint()
{
    PAINTSTRUCT ps = {};
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    CRenderEngine::DrawColor(dc, client, 0xFFFFFFFF);
    for (int i = 0; m_pOwner != nullptr && i < m_pOwner->GetCount(); ++i) {
        const RECT row = RowRect(i);
        auto* item = dynamic_cast<CListItemCore*>(m_pOwner->GetItemAt(i));
        if (row.bottom <= row.top || row.bottom <= client.top || row.top >= client.bottom || item == nullptr) {
            continue;
        }
        // The selected row keeps its own background even under the mouse. A hot colour whose top
        // byte is zero counts as unset and gives way to the built-in one.
        if (i == m_hot && !item->IsSelected()) {
            const DWORD hot = m_pOwner->GetListInfo()->dwHotBkColor;
            CRenderEngine::DrawColor(dc, row, (hot & 0xFF000000) != 0 ? hot : 0xFFE0E8F0);
        } else {
            item->DrawItemBk(dc, row);
        }
        item->DrawItemText(dc, row);
    }
    m_scrollBar.Paint(dc, m_scroll);
    ::EndPaint(m_hWnd, &ps);
}

// The owner is copied first because Abandon clears m_pOwner and may delete this object. An item of
// -1, as from a click below the rows, just closes the list.
void CComboDropWnd::Choose(int item)
{
    CComboUI* owner = m_pOwner;
    // Closed first, so a handler of "itemselect" finds the list gone.
    Abandon();
    if (owner != nullptr && item >= 0) {
        owner->SelectItem(item, false, true);
    }
}

void CComboDropWnd::OnMouseMove(POINT point)
{
    if (m_scrollBar.IsDragging()) {
        ScrollTo(m_scrollBar.DragTo(point));
        return;
    }
    const int hot = ItemAt(point);
    if (hot != m_hot) {
        m_hot = hot;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void CComboDropWnd::OnButtonDown(POINT point)
{
    if (!m_scrollBar.IsOver(point)) {
        return;
    }
    ScrollTo(m_scrollBar.Press(point, m_scroll));
    // Capture keeps the moves coming while the drag leaves the window.
    if (m_scrollBar.IsDragging()) {
        ::SetCapture(m_hWnd);
    }
}

void CComboDropWnd::OnButtonUp(POINT point)
{
    if (m_scrollBar.IsDragging()) {
        m_scrollBar.Release();
        ::ReleaseCapture();
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    // A press on the bar's track is not a choice.
    if (!m_scrollBar.IsOver(point)) {
        Choose(ItemAt(point));
    }
}

LRESULT CComboDropWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    // Losing the capture, to another window too, ends the drag; otherwise the thumb would go on
    // following the mouse with no button held.
    case WM_CAPTURECHANGED:
        m_scrollBar.Release();
        return 0;
    case WM_MOUSEWHEEL:
        if (m_pOwner != nullptr) {
            const int step = m_pOwner->GetManager()->Scale(DEFAULT_ROW_HEIGHT);
            ScrollTo(m_scroll + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -step : step));
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            Abandon();
        } else if (wParam == VK_RETURN && m_pOwner != nullptr) {
            Choose(m_hot >= 0 ? m_hot : m_pOwner->GetCurSel());
        }
        // Returns here and not through the base call below, since the object may already be
        // deleted.
        return 0;
    case WM_KILLFOCUS:
        // Another window took the keyboard: the list is done.
        if (reinterpret_cast<HWND>(wParam) != m_hWnd) {
            ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        }
        break;
    default:
        break;
    }
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

// After a close that did not pass through Abandon the owner is still set, and its pointer has to
// be cleared or IsDroppedDown would stay true for a deleted window.
void CComboDropWnd::OnFinalMessage(HWND)
{
    if (m_pOwner != nullptr) {
        m_pOwner->m_pDropWindow = nullptr;
        m_pOwner->Invalidate();
    }
    delete this;
}
