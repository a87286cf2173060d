/*
 * Keeps an ordered list of child controls that it owns, and passes position, visibility, manager,
 * hit tests and painting on to them. The order in m_items matters: painting runs from first to
 * last and hit testing from last to first, so the child on top is found first. Children join
 * through AddAt and leave through RemoveAt, which tell derived classes by a hook and ask for an
 * update. Scrolling is shared with derived layouts: the methods here change m_szScrollPos and run
 * SetPos again, while a layout has to supply m_szScrollRange.
 */
#include "platform/duilib/container.h"

#include <algorithm>

#include "platform/duilib/paint_manager.h"
#include "platform/duilib/scoped_clip.h"

CContainerUI::~CContainerUI()
{
    for (CControlUI* child : m_items) {
        delete child;
    }
}

LPCTSTR CContainerUI::GetClass() const
{
    return L"Container";
}

LPVOID CContainerUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == DUI_CTR_CONTAINER ? this : CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

int CContainerUI::GetItemIndex(CControlUI* control) const
{
    auto found = std::find(m_items.begin(), m_items.end(), control);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

// The index counts positions after the child is taken out: moving A to 2 in A B C D gives B C A D.
// Children only change places, so the add and remove hooks are not called.
bool CContainerUI::SetItemIndex(CControlUI* control, int index)
{
    int current = GetItemIndex(control);
    if (current < 0 || index < 0 || index >= GetCount()) {
        return false;
    }
    m_items.erase(m_items.begin() + current);
    m_items.insert(m_items.begin() + index, control);
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const
{
    return static_cast<int>(m_items.size());
}

bool CContainerUI::Add(CControlUI* control)
{
    return AddAt(control, GetCount());
}

// An index equal to the count appends. A control that is already a child is refused, since a
// second entry would be deleted twice. On false the caller still owns the control.
bool CContainerUI::AddAt(CControlUI* control, int index)
{
    if (control == nullptr || index < 0 || index > GetCount() || GetItemIndex(control) >= 0) {
        return false;
    }
    m_items.insert(m_items.begin() + index, control);
    if (m_pManager != nullptr) {
        m_pManager->InitControls(control, this);
    } else {
        control->SetManager(nullptr, this, false);
    }
    control->SetInternVisible(IsVisible());
    OnChildAdded(index);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control, bool doNotDestroy)
{
    return RemoveAt(GetItemIndex(control), doNotDestroy);
}

// The child leaves m_items before the hook runs, so an override sees the shortened list while the
// child itself still exists. With doNotDestroy it is unlinked from parent and manager and belongs
// to the caller.
bool CContainerUI::RemoveAt(int index, bool doNotDestroy)
{
    CControlUI* child = GetItemAt(index);
    if (child == nullptr) {
        return false;
    }
    m_items.erase(m_items.begin() + index);
    OnChildRemoved(index);
    if (doNotDestroy) {
        if (m_pManager != nullptr) {
            m_pManager->ReapObjects(child);
        }
        child->SetManager(nullptr, nullptr, false);
    } else {
        delete child;
    }
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll()
{
    // Going from the back keeps the indices of the rest unchanged. The loop ends because each
    // RemoveAt shortens m_items, which an override must keep true.
    while (!m_items.empty()) {
        RemoveAt(GetCount() - 1);
    }
    m_szScrollPos = SIZE{0, 0};
    m_szScrollRange = SIZE{0, 0};
}

void CContainerUI::SetInset(RECT inset)
{
    m_rcInset = inset;
    NeedUpdate();
}

void CContainerUI::SetChildPadding(int padding)
{
    m_iChildPadding = padding;
    NeedUpdate();
}

void CContainerUI::SetChildAlign(UINT align)
{
    m_iChildAlign = align;
    NeedUpdate();
}

void CContainerUI::SetChildVAlign(UINT align)
{
    m_iChildVAlign = align;
    NeedUpdate();
}

// Clamps to the range, so with a range of 100 a step of 8 from 96 stops at 100. The new position
// takes effect through the virtual SetPos; the one in this class does not read it, so a scrolling
// layout must apply it to its children.
void CContainerUI::SetScrollPos(SIZE pos)
{
    pos.cx = std::max<LONG>(0, std::min(pos.cx, m_szScrollRange.cx));
    pos.cy = std::max<LONG>(0, std::min(pos.cy, m_szScrollRange.cy));
    if (pos.cx == m_szScrollPos.cx && pos.cy == m_szScrollPos.cy) {
        return;
    }
    m_szScrollPos = pos;
    SetPos(m_rcItem);
}

void CContainerUI::LineUp()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, m_szScrollPos.cy - m_nScrollStepSize});
}

void CContainerUI::LineDown()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, m_szScrollPos.cy + m_nScrollStepSize});
}

void CContainerUI::PageUp()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, m_szScrollPos.cy - RectHeight(InnerRect(m_rcItem))});
}

void CContainerUI::PageDown()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, m_szScrollPos.cy + RectHeight(InnerRect(m_rcItem))});
}

void CContainerUI::HomeUp()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, 0});
}

void CContainerUI::EndDown()
{
    SetScrollPos(SIZE{m_szScrollPos.cx, m_szScrollRange.cy});
}

void CContainerUI::EnableScrollBar(bool enableVertical)
{
    if (m_bVScrollBar == enableVertical) {
        return;
    }
    m_bVScrollBar = enableVertical;
    if (!enableVertical) {
        // FindControlAt and DoPaint ask the bar without looking at m_bVScrollBar, and
        // PlaceScrollBar does not touch it while the flag is off, so its old place has to be
        // cleared here.
        m_vScrollBar.Place(RECT{0, 0, 0, 0}, 0, 0);
    }
    NeedUpdate();
}

// With an inner width of 200 and a scaled bar width of 10, taller content leaves 190 for the
// children. In a container narrower than the bar the right edge stops at the left one.
RECT CContainerUI::RoomForScrollBar(const RECT& inner, int content) const
{
    RECT room = inner;
    if (m_bVScrollBar && content > RectHeight(inner)) {
        room.right = std::max(room.left, room.right - ScaleForDpi(CVerticalScrollBar::WIDTH));
    }
    return room;
}

// Expects the rectangle already narrowed by RoomForScrollBar, as the bar starts at its right edge:
// children ending at 190 put a bar of width 10 at 190 to 200. m_szScrollRange must be current.
void CContainerUI::PlaceScrollBar(const RECT& inner)
{
    if (!m_bVScrollBar) {
        return;
    }
    const RECT bar = {inner.right, inner.top, inner.right + ScaleForDpi(CVerticalScrollBar::WIDTH), inner.bottom};
    m_vScrollBar.Place(bar, m_szScrollRange.cy, RectHeight(inner));
}

bool CContainerUI::HandleScrollBarEvent(const TEventUI& event)
{
    if (!IsEnabled()) {
        return false;
    }
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    // A double click replaces the second press of a quick pair, so it has to act as a press.
    case UIEVENT_DBLCLICK:
        if (!m_vScrollBar.IsOver(event.ptMouse)) {
            return false;
        }
        SetScrollPos(SIZE{m_szScrollPos.cx, m_vScrollBar.Press(event.ptMouse, m_szScrollPos.cy)});
        if (m_vScrollBar.IsDragging() && m_pManager != nullptr) {
            // The drag goes on while the mouse leaves the bar.
            m_pManager->SetCaptureControl(this);
        }
        Invalidate();
        return true;
    case UIEVENT_MOUSEMOVE:
        if (!m_vScrollBar.IsDragging()) {
            return false;
        }
        SetScrollPos(SIZE{m_szScrollPos.cx, m_vScrollBar.DragTo(event.ptMouse)});
        return true;
    case UIEVENT_BUTTONUP:
        if (!m_vScrollBar.IsDragging()) {
            return false;
        }
        m_vScrollBar.Release();
        if (m_pManager != nullptr && m_pManager->GetCaptureControl() == this) {
            m_pManager->SetCaptureControl(nullptr);
        }
        Invalidate();
        return true;
    default:
        return false;
    }
}

// The base runs first because the children are handed the container's resulting IsVisible(), which
// reaches nested containers through SetInternVisible.
void CContainerUI::SetVisible(bool visible)
{
    CControlUI::SetVisible(visible);
    for (CControlUI* child : m_items) {
        child->SetInternVisible(IsVisible());
    }
}

void CContainerUI::SetInternVisible(bool visible)
{
    CControlUI::SetInternVisible(visible);
    for (CControlUI* child : m_items) {
        child->SetInternVisible(IsVisible());
    }
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init)
{
    // The container is joined before its children so that their DoInit
    // sees a complete chain of parents; its own DoInit runs last.
    CControlUI::SetManager(manager, parent, false);
    for (CControlUI* child : m_items) {
        child->SetManager(manager, this, init);
    }
    if (init && manager != nullptr) {
        Init();
    }
}

// The plain container has no flow: each visible child that is not floating gets the whole inner
// rectangle, one over another.
void CContainerUI::SetPos(RECT rect, bool needInvalidate)
{
    CControlUI::SetPos(rect, needInvalidate);
    RECT inner = InnerRect(m_rcItem);
    for (CControlUI* child : m_items) {
        if (!child->IsVisible()) {
            continue;
        }
        if (child->IsFloat()) {
            PlaceFloatChild(child, inner);
        } else {
            child->SetPos(inner, false);
        }
    }
}

void CContainerUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"inset") == 0) {
        SetInset(ParseRect(value));
    } else if (attribute.CompareNoCase(L"childpadding") == 0) {
        SetChildPadding(ParseInt(value));
    } else if (attribute.CompareNoCase(L"childalign") == 0) {
        SetChildAlign(ParseTextAlign(value, DT_LEFT) & (DT_LEFT | DT_CENTER | DT_RIGHT));
    } else if (attribute.CompareNoCase(L"childvalign") == 0) {
        SetChildVAlign(ParseTextAlign(value, DT_TOP) & (DT_TOP | DT_VCENTER | DT_BOTTOM));
    } else if (attribute.CompareNoCase(L"mousechild") == 0) {
        SetMouseChildEnabled(ParseBool(value));
    } else if (attribute.CompareNoCase(L"scrollstepsize") == 0) {
        SetScrollStepSize(ParseInt(value));
    } else if (attribute.CompareNoCase(L"vscrollbar") == 0) {
        EnableScrollBar(ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CContainerUI::DoEvent(TEventUI& event)
{
    if (HandleScrollBarEvent(event)) {
        return;
    }
    // The wheel is used up here even at either end of the range; without a range it goes on to the
    // base.
    if (event.Type == UIEVENT_SCROLLWHEEL && m_szScrollRange.cy > 0) {
        // The window half passes the wheel direction as SB_LINEUP or SB_LINEDOWN.
        if (LOWORD(event.wParam) == SB_LINEUP) {
            LineUp();
        } else {
            LineDown();
        }
        return;
    }
    CControlUI::DoEvent(event);
}

CControlUI* CContainerUI::FindFirst(const std::function<bool(CControlUI*)>& visitor)
{
    if (visitor(this)) {
        return this;
    }
    for (CControlUI* child : m_items) {
        if (CControlUI* found = child->FindFirst(visitor)) {
            return found;
        }
    }
    return nullptr;
}

// The bar is tested before the children. A container closed to the mouse itself still lets its
// children be found, unless m_bMouseChildEnabled is off.
CControlUI* CContainerUI::FindControlAt(POINT point)
{
    if (!IsVisible() || !IsInside(point)) {
        return nullptr;
    }
    if (m_vScrollBar.IsOver(point)) {
        return this;
    }
    if (m_bMouseChildEnabled) {
        for (auto child = m_items.rbegin(); child != m_items.rend(); ++child) {
            if (CControlUI* found = (*child)->FindControlAt(point)) {
                return found;
            }
        }
    }
    return IsMouseEnabled() ? this : nullptr;
}

// False means stopControl was reached, and it travels up so that the containers above stop too. A
// container outside the paint area returns true, so its siblings go on.
bool CContainerUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    if (!IsInPaint(hdc, paint)) {
        return true;
    }
    CControlUI::DoPaint(hdc, paint, stopControl);
    // Children laid out or scrolled past the container stay inside it.
    CScopedClip clip(hdc, m_rcItem);
    // The children painted before the one that leads to the paint's cover
    // are hidden under it.
    const CControlUI* coverChild = m_pManager != nullptr ? m_pManager->PaintCoverChildOf(this) : nullptr;
    bool finished = true;
    for (CControlUI* child : m_items) {
        // With children A, B and C and the cover in B, A is skipped; clearing coverChild at B lets
        // B and C paint.
        if (coverChild != nullptr) {
            if (child != coverChild) {
                continue;
            }
            coverChild = nullptr;
        }
        if (child == stopControl || (child->IsVisible() && !child->DoPaint(hdc, paint, stopControl))) {
            finished = false;
            break;
        }
    }
    if (finished) {
        m_vScrollBar.Paint(hdc, m_szScrollPos.cy);
    }
    return finished;
}

// On success the path keeps this container, followed by what the chosen child added; on failure
// the container takes itself off again. When that child leads to no cover, the container's own
// background is tried.
bool CContainerUI::FindPaintCover(const RECT& area, std::vector<const CControlUI*>& path) const
{
    path.push_back(this);
    // Only the last child that holds all of the area can lead to a cover:
    // the children after it are painted after it, over whatever it hides.
    for (auto child = m_items.rbegin(); child != m_items.rend(); ++child) {
        if ((*child)->IsVisible() && RectContains((*child)->GetPos(), area)) {
            if ((*child)->FindPaintCover(area, path)) {
                return true;
            }
            break;
        }
    }
    if (BackgroundHides(area)) {
        return true;
    }
    path.pop_back();
    return false;
}

void CContainerUI::InvalidateChanged()
{
    for (CControlUI* child : m_items) {
        if (child->IsVisible()) {
            child->InvalidateChanged();
        }
    }
}

RECT CContainerUI::InnerRect(const RECT& rect) const
{
    const RECT inset = ScaleForDpi(m_rcInset);
    return RECT{rect.left + inset.left, rect.top + inset.top, rect.right - inset.right, rect.bottom - inset.bottom};
}

// At a scale of 1, a float position of 10, 10, 60, 30 and an inner corner of 100, 50 give 110, 60,
// 160, 80.
void CContainerUI::PlaceFloatChild(CControlUI* child, const RECT& inner) const
{
    child->SetPos(OffsetRectBy(child->ScaleForDpi(child->GetFloatPos()), inner.left, inner.top), false);
}

void CContainerUI::PlaceFloatChildren(const RECT& inner) const
{
    for (CControlUI* child : m_items) {
        if (child->IsVisible() && child->IsFloat()) {
            PlaceFloatChild(child, inner);
        }
    }
}

void CContainerUI::OnChildAdded(int) {}

void CContainerUI::OnChildRemoved(int) {}
