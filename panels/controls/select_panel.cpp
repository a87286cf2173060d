/*
 * Turns a mouse drag over the panel into a rubber band and, on release, into a pick of key
 * buttons. DoEvent lets the vertical layout handle an event first and then passes presses, moves
 * and releases to the handlers, which share the pressed and selecting flags, the start point and
 * the band. While the selecting flag is set, DoPaint draws the band after the children; the
 * release clears the flag, marks the keys and then notifies.
 */
#include "panels/controls/select_panel.h"

#include <algorithm>
#include <new>

#include "panels/controls/device_key_button.h"
#include "platform/duilib/render_engine.h"

namespace {

const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";
// The skin's accent: a translucent fill that keeps the keys readable and a
// solid edge.
constexpr DWORD BAND_FILL = 0x40D2232A;
constexpr DWORD BAND_EDGE = 0xFFD2232A;
constexpr int BAND_EDGE_WIDTH = 1;

}  // namespace

CControlUI* CreateSelectPanelUI()
{
    return new (std::nothrow) CSelectPanelUI;
}

LPCTSTR CSelectPanelUI::GetClass() const
{
    return SELECT_PANEL_CLASS;
}

LPVOID CSelectPanelUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == SELECT_PANEL_CLASS ? this : CVerticalLayoutUI::GetInterface(name);
}

void CSelectPanelUI::DoEvent(TEventUI& event)
{
    // The layout's separator releases itself on the button-up, so whether
    // this drag was the separator's must be read before the layout runs.
    const bool separatorDrag = IsSeparatorCaptured();
    CVerticalLayoutUI::DoEvent(event);
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
        OnButtonDown(event);
        break;
    case UIEVENT_MOUSEMOVE:
        OnMouseMove(event, separatorDrag);
        break;
    case UIEVENT_BUTTONUP:
        OnButtonUp(separatorDrag);
        break;
    default:
        break;
    }
}

bool CSelectPanelUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    const bool finished = CVerticalLayoutUI::DoPaint(hdc, paint, stopControl);
    if (finished && m_bSelecting) {
        PaintBand(hdc, paint);
    }
    return finished;
}

void CSelectPanelUI::PaintBand(HDC hdc, const RECT& paint) const
{
    // The saved state is restored at the end, so the two clips, to the panel and to the area being
    // painted, do not reach later drawing on the same DC.
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom);
    ::IntersectClipRect(hdc, paint.left, paint.top, paint.right, paint.bottom);
    CRenderEngine::DrawColor(hdc, m_rcBand, BAND_FILL);
    CRenderEngine::DrawRect(hdc, m_rcBand, ScaleForDpi(BAND_EDGE_WIDTH), BAND_EDGE);
    ::RestoreDC(hdc, saved);
}

void CSelectPanelUI::OnButtonDown(const TEventUI& event)
{
    if (IsEnabled()) {
        m_bPressed = true;
        m_ptStart = event.ptMouse;
    }
}

void CSelectPanelUI::OnMouseMove(const TEventUI& event, bool separatorDrag)
{
    if (separatorDrag) {
        m_ptCurrent = event.ptMouse;
        NeedUpdate();
    }
    if (m_bPressed) {
        m_bSelecting = true;
    }
    if (m_bSelecting) {
        m_ptCurrent = event.ptMouse;
        // Sorted on both axes, so a drag up or to the left still gives left <= right and top <=
        // bottom: from (50, 80) to (20, 100) the band is 20, 80, 50, 100.
        m_rcBand = RECT{std::min(m_ptStart.x, m_ptCurrent.x), std::min(m_ptStart.y, m_ptCurrent.y),
                        std::max(m_ptStart.x, m_ptCurrent.x), std::max(m_ptStart.y, m_ptCurrent.y)};
        NeedUpdate();
    }
}

void CSelectPanelUI::OnButtonUp(bool separatorDrag)
{
    if (separatorDrag) {
        m_bPressed = false;
        m_bSelecting = false;
        return;
    }
    m_bPressed = false;
    // A press released without a move in between never set this flag, so it leaves the picks alone
    // and raises nothing.
    if (m_bSelecting) {
        m_bSelecting = false;
        // Marked before the notification, so that a handler reading the picks finds those of this
        // drag.
        MarkKeysInBand();
        NeedUpdate();
        Notify(L"click_select_end");
    }
}

void CSelectPanelUI::MarkKeysInBand()
{
    // Only the panel's own children: the skin places the keys directly in it.
    for (CControlUI* child : m_items) {
        if (CDuiString(child->GetClass()) != L"DeviceKeyButton") {
            continue;
        }
        if (auto* key = static_cast<CDeviceKeyButtonUI*>(child->GetInterface(L"DeviceKeyButton"))) {
            // Keys outside the band are set to 0, so a new band replaces the earlier picks instead
            // of adding to them.
            key->SetBandSelected(RectsOverlap(child->GetPos(), m_rcBand) ? 1 : 0);
        }
    }
}
