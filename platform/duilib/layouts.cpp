/*
 * Positions the children of vertical, horizontal and tab containers. The first two share
 * LayoutLine, which measures the children along one axis and then places them; the vertical one
 * may run it again once the scroll bar or a corrected scroll position changes the result. The tab
 * container shows one child at a time and keeps its selected index in step as children come and
 * go.
 */
#include "platform/duilib/layouts.h"

#include <algorithm>

#include "platform/duilib/paint_manager.h"

namespace {

// What sets one run of LayoutLine apart from another. The child padding is already scaled for the
// DPI, unlike the sizes and paddings read from the children, which LayoutLine scales itself.
struct LineRule {
    bool vertical;
    int childPadding;
    UINT crossAlign;
    int scrollOffset;
};

// A result of 0 means no fixed size: along the line such a child shares the space left over, and
// across it (CrossFixed) it fills the span.
int MainFixed(const CControlUI* child, bool vertical)
{
    return child->ScaleForDpi(vertical ? child->GetFixedHeight() : child->GetFixedWidth());
}

int CrossFixed(const CControlUI* child, bool vertical)
{
    return child->ScaleForDpi(vertical ? child->GetFixedWidth() : child->GetFixedHeight());
}

int MainMargins(const RECT& padding, bool vertical)
{
    return vertical ? padding.top + padding.bottom : padding.left + padding.right;
}

// Hidden and floating children take neither space nor padding in the line. Both passes of
// LayoutLine must use this same test, or the shares would not match the children placed.
bool IsInLine(const CControlUI* child)
{
    return child->IsVisible() && !child->IsFloat();
}

// Where a child of the given cross size starts within the free cross span.
int CrossStart(int start, int span, int size, UINT align)
{
    // One test serves both axes, as the horizontal and vertical flags are different bits. With
    // start 10, span 100 and size 40, centring gives 40 and right or bottom gives 70; centring
    // wins if both are set.
    if (align & (DT_CENTER | DT_VCENTER)) {
        return start + (span - size) / 2;
    }
    if (align & (DT_RIGHT | DT_BOTTOM)) {
        return start + span - size;
    }
    return start;
}

// Places the in-line children along one axis; returns the content length.
int LayoutLine(const std::vector<CControlUI*>& items, const RECT& inner, const LineRule& line)
{
    const int available = line.vertical ? RectHeight(inner) : RectWidth(inner);
    int fixedTotal = 0;
    int autoCount = 0;
    int lineCount = 0;
    for (const CControlUI* child : items) {
        if (!IsInLine(child)) {
            continue;
        }
        ++lineCount;
        fixedTotal += MainFixed(child, line.vertical) + MainMargins(child->ScaleForDpi(child->GetPadding()), line.vertical);
        autoCount += MainFixed(child, line.vertical) == 0 ? 1 : 0;
    }
    fixedTotal += lineCount > 1 ? line.childPadding * (lineCount - 1) : 0;
    // With 300 available, one child fixed at 60, two without a size and a padding of 10, the fixed
    // total is 80 and each open child gets 110. Any remainder of the division stays unused at the
    // end, and a line that is already too long gives them 0.
    const int autoSize = autoCount > 0 ? std::max(0, (available - fixedTotal) / autoCount) : 0;

    int cursor = (line.vertical ? inner.top : inner.left) - line.scrollOffset;
    // Taken after the scroll offset is subtracted, so the returned length is the same at every
    // scroll position.
    const int mainStart = cursor;
    for (CControlUI* child : items) {
        if (!IsInLine(child)) {
            continue;
        }
        const RECT pad = child->ScaleForDpi(child->GetPadding());
        cursor += line.vertical ? pad.top : pad.left;
        const int length = MainFixed(child, line.vertical) > 0 ? MainFixed(child, line.vertical) : autoSize;
        const int crossFrom = line.vertical ? inner.left + pad.left : inner.top + pad.top;
        const int crossSpan = line.vertical ? RectWidth(inner) - pad.left - pad.right : RectHeight(inner) - pad.top - pad.bottom;
        const int crossSize = CrossFixed(child, line.vertical) > 0 ? CrossFixed(child, line.vertical) : crossSpan;
        const int crossAt = CrossStart(crossFrom, crossSpan, crossSize, line.crossAlign);
        RECT placed = line.vertical ? RECT{crossAt, cursor, crossAt + crossSize, cursor + length}
                                    : RECT{cursor, crossAt, cursor + length, crossAt + crossSize};
        child->SetPos(placed, false);
        cursor += length + (line.vertical ? pad.bottom : pad.right) + line.childPadding;
    }
    // The loop adds padding after every child, so the last one is taken off again; an empty line
    // has no such padding to remove.
    return lineCount > 0 ? cursor - line.childPadding - mainStart : 0;
}

}  // namespace

LPCTSTR CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayout";
}

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"VerticalLayout" ? this : CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rect, bool needInvalidate)
{
    CControlUI::SetPos(rect, needInvalidate);
    RECT inner = InnerRect(m_rcItem);
    const int childPadding = ScaleForDpi(m_iChildPadding);
    // The first run uses the full width, because the content length has to be known before the
    // need for a scroll bar can be judged.
    int content = LayoutLine(m_items, inner, LineRule{true, childPadding, m_iChildAlign, m_szScrollPos.cy});
    const RECT room = RoomForScrollBar(inner, content);
    if (room.right != inner.right) {
        // The rows are placed again in the room the bar leaves.
        inner = room;
        content = LayoutLine(m_items, inner, LineRule{true, childPadding, m_iChildAlign, m_szScrollPos.cy});
    }
    m_szScrollRange.cy = std::max(0, content - RectHeight(inner));
    // The old position can lie beyond the new range when the layout grows or its content shrinks.
    // With content 500 and a room of 400 the range is 100, so a position of 200 is pulled back to
    // 100 and the children are placed once more. The length is unaffected, so it is not read
    // again.
    if (m_szScrollPos.cy > m_szScrollRange.cy) {
        m_szScrollPos.cy = m_szScrollRange.cy;
        LayoutLine(m_items, inner, LineRule{true, childPadding, m_iChildAlign, m_szScrollPos.cy});
    }
    // These two come last because they need the final inner rectangle, and the bar also the
    // settled range and position.
    PlaceScrollBar(inner);
    PlaceFloatChildren(inner);
}

void CVerticalLayoutUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (CDuiString(name).CompareNoCase(L"sepheight") == 0) {
        SetSepHeight(ParseInt(value));
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

UINT CVerticalLayoutUI::GetControlFlags() const
{
    return m_iSepHeight != 0 && IsEnabled() ? UIFLAG_SETCURSOR : CContainerUI::GetControlFlags();
}

RECT CVerticalLayoutUI::SeparatorRect() const
{
    // The sign picks the edge: 4 gives a strip of 4 along the bottom, -4 one of 4 along the top,
    // where subtracting the negative value moves down into the layout.
    if (m_iSepHeight >= 0) {
        return RECT{m_rcItem.left, m_rcItem.bottom - m_iSepHeight, m_rcItem.right, m_rcItem.bottom};
    }
    return RECT{m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.top - m_iSepHeight};
}

void CVerticalLayoutUI::DoEvent(TEventUI& event)
{
    if (m_iSepHeight != 0 && IsEnabled()) {
        // A press on the strip starts a drag, and the early return keeps the event from the
        // container's own handling. The later branches test only the capture flag, so the drag
        // goes on when the pointer leaves the strip.
        if (event.Type == UIEVENT_BUTTONDOWN && IsPointInRectUI(SeparatorRect(), event.ptMouse)) {
            m_bSeparatorCaptured = true;
            m_ptLastMouse = event.ptMouse;
            return;
        }
        if (event.Type == UIEVENT_BUTTONUP && m_bSeparatorCaptured) {
            m_bSeparatorCaptured = false;
            return;
        }
        if (event.Type == UIEVENT_MOUSEMOVE && m_bSeparatorCaptured) {
            // Dragging the bottom edge down grows the layout; the top edge the other way.
            int moved = event.ptMouse.y - m_ptLastMouse.y;
            // The position is stored on every move, so the next difference covers only the newest
            // step and the height isn't changed twice for the same distance.
            m_ptLastMouse = event.ptMouse;
            // With the strip on top, moving from y 100 to 90 gives -10, which is negated so that
            // the layout grows by 10.
            SetFixedHeight(std::max(0, GetHeight() + (m_iSepHeight > 0 ? moved : -moved)));
            return;
        }
    }
    CContainerUI::DoEvent(event);
}

LPCTSTR CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayout";
}

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"HorizontalLayout" ? this : CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rect, bool needInvalidate)
{
    CControlUI::SetPos(rect, needInvalidate);
    const RECT inner = InnerRect(m_rcItem);
    // The offset is fixed at 0 and no scroll bar is considered, so a single run is enough.
    LayoutLine(m_items, inner, LineRule{false, ScaleForDpi(m_iChildPadding), m_iChildVAlign, 0});
    PlaceFloatChildren(inner);
}

LPCTSTR CTabLayoutUI::GetClass() const
{
    return L"TabLayout";
}

LPVOID CTabLayoutUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"TabLayout" ? this : CContainerUI::GetInterface(name);
}

void CTabLayoutUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (CDuiString(name).CompareNoCase(L"selectedid") == 0) {
        SelectItem(ParseInt(value));
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

bool CTabLayoutUI::SelectItem(int index)
{
    // An index out of range leaves the selection as it was. Selecting the current page again
    // succeeds without a new layout.
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    if (index != m_iCurSel) {
        m_iCurSel = index;
        // Visibility changes before the update is requested, so that the layout works with the new
        // page.
        ShowOnlySelected();
        NeedUpdate();
    }
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control)
{
    return SelectItem(GetItemIndex(control));
}

void CTabLayoutUI::OnChildAdded(int index)
{
    // The first child becomes the selected page. Later ones must not change which page shows, so
    // an insertion at or before the selection moves the index along: with 2 selected, inserting at
    // 1 makes it 3.
    if (m_iCurSel < 0) {
        m_iCurSel = index;
    } else if (index <= m_iCurSel) {
        ++m_iCurSel;
    }
    ShowOnlySelected();
}

void CTabLayoutUI::OnChildRemoved(int index)
{
    // Removing an earlier page shifts the selected one down, so 2 becomes 1 when page 0 goes. Once
    // GetCount() is 0 the other branch yields -1, the state in which OnChildAdded selects the next
    // child.
    if (index < m_iCurSel) {
        --m_iCurSel;
    } else if (index == m_iCurSel) {
        // The page that replaces a removed one is its neighbour.
        m_iCurSel = std::min(index, GetCount() - 1);
    }
    ShowOnlySelected();
}

void CTabLayoutUI::ShowOnlySelected()
{
    for (int i = 0; i < GetCount(); ++i) {
        // With an index of -1 nothing matches and every child is hidden.
        GetItemAt(i)->SetVisible(i == m_iCurSel);
    }
}
