/*
 * Shows an image larger than the button through a source window that the mouse drags across it.
 * SetHandImage measures the image and puts the window at its top left; OnPress, OnDrag and
 * OnRelease run the drag, PanAxis moves the window, and DescribeSourceWindow rewrites the image
 * string that PaintStatusImage draws. Press, double click, release and move are kept from the base
 * button; other events reach it after the hover notification.
 */
#include "panels/controls/hand_img_select_button.h"

#include <algorithm>
#include <new>

#include "panels/controls/hand_img_button.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/render_engine.h"

namespace {

const wchar_t HAND_IMG_SELECT_BUTTON_CLASS[] = L"HandImgSelectButton";

struct NamedCursor {
    const wchar_t* name;
    // The IDC values are resource numbers cast to a string pointer, so they must not be read as
    // text.
    LPCTSTR cursor;
};

const NamedCursor CURSORS[] = {
    {L"arrow", IDC_ARROW},       {L"ibeam", IDC_IBEAM},       {L"wait", IDC_WAIT},
    {L"cross", IDC_CROSS},       {L"uparrow", IDC_UPARROW},   {L"size", IDC_SIZE},
    {L"icon", IDC_ICON},         {L"sizenwse", IDC_SIZENWSE}, {L"sizenesw", IDC_SIZENESW},
    {L"sizewe", IDC_SIZEWE},     {L"sizens", IDC_SIZENS},     {L"sizeall", IDC_SIZEALL},
    {L"no", IDC_NO},             {L"hand", IDC_HAND},
};

// One axis of the source window [low, high) over an image `extent` long,
// after the mouse moved by `moved` (positive towards larger coordinates).
// The picture follows the mouse, so the window moves the other way, and it
// stops at either edge of the image keeping its length.
void PanAxis(LONG& low, LONG& high, int extent, int moved)
{
    // An image no longer than the window, which starts at 0, fails both tests, so that axis does
    // not move.
    if (moved < 0 && high < extent) {
        // For an image 300 long, window 0 to 100 and a move of -30 give 30 to 130. At 180 to 280 a
        // move of -50 is cut to the 20 left, giving 200 to 300.
        const LONG shift = std::min<LONG>(-moved, extent - high);
        low += shift;
        high += shift;
    } else if (moved > 0 && low > 0) {
        const LONG shift = std::min<LONG>(moved, low);
        low -= shift;
        high -= shift;
    }
}

}  // namespace

CControlUI* CreateHandImgSelectButtonUI()
{
    return new (std::nothrow) CHandImgSelectButtonUI;
}

LPCTSTR CursorByName(LPCTSTR name)
{
    CDuiString wanted(name);
    for (const NamedCursor& known : CURSORS) {
        if (wanted.CompareNoCase(known.name) == 0) {
            return known.cursor;
        }
    }
    // On null, SetAttribute leaves the cursor as it was.
    return nullptr;
}

LPCTSTR CHandImgSelectButtonUI::GetClass() const
{
    return HAND_IMG_SELECT_BUTTON_CLASS;
}

LPVOID CHandImgSelectButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == HAND_IMG_SELECT_BUTTON_CLASS ? this : CButtonUI::GetInterface(name);
}

void CHandImgSelectButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"handimage") == 0) {
        SetHandImage(value);
    } else if (attribute.CompareNoCase(L"cursor") == 0) {
        if (LPCTSTR cursor = CursorByName(value)) {
            SetCursor(reinterpret_cast<ULONG_PTR>(cursor));
        }
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void CHandImgSelectButtonUI::SetHandImage(LPCTSTR image)
{
    const TImageInfo* info = m_pManager != nullptr ? m_pManager->GetImageEx(image) : nullptr;
    // Without a manager or a loadable image the size is unknown, so the earlier picture and its
    // window stay in place.
    if (info == nullptr) {
        return;
    }
    m_sHandImage = image;
    m_nImageWidth = info->GetWidth();
    m_nImageHeight = info->GetHeight();
    // Built from a layout the button has no place yet; its size is what the layout asks for.
    const int width = GetWidth() > 0 ? GetWidth() : GetFixedWidth();
    const int height = GetHeight() > 0 ? GetHeight() : GetFixedHeight();
    // Uses the size known at this moment, so a layout has to give the width and height before
    // "handimage".
    m_rcSource = RECT{0, 0, width, height};
    // One larger side is enough. A 300 by 200 image on a 100 by 80 button gets
    // source='0,0,100,80'; an image that fits is drawn by its plain string.
    if (m_nImageWidth > width || m_nImageHeight > height) {
        DescribeSourceWindow();
    } else {
        m_sDrawnImage = m_sHandImage;
    }
    Invalidate();
}

void CHandImgSelectButtonUI::DescribeSourceWindow()
{
    // The casts are needed because the coordinates are LONG and %d takes an int through the
    // variable arguments.
    m_sDrawnImage.Format(L"file='%s' source='%d,%d,%d,%d'", m_sHandImage.GetData(), static_cast<int>(m_rcSource.left),
                         static_cast<int>(m_rcSource.top), static_cast<int>(m_rcSource.right),
                         static_cast<int>(m_rcSource.bottom));
}

void CHandImgSelectButtonUI::PaintStatusImage(HDC hdc)
{
    CButtonUI::PaintStatusImage(hdc);
    CRenderEngine::DrawImageString(hdc, m_pManager, m_rcItem, m_rcItem, m_sDrawnImage);
}

void CHandImgSelectButtonUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        // These cases return without the base, so it cannot raise its own click for a drag.
        OnPress(event);
        return;
    case UIEVENT_BUTTONUP:
        OnRelease();
        return;
    case UIEVENT_MOUSEMOVE:
        OnDrag(event);
        return;
    default:
        break;
    }
    if (LPCTSTR hover = HandHoverNotification(event, IsEnabled(), m_uButtonState)) {
        Notify(hover);
        Invalidate();
    }
    CButtonUI::DoEvent(event);
}

void CHandImgSelectButtonUI::OnPress(const TEventUI& event)
{
    // A disabled picture stays where it is.
    if (!IsEnabled()) {
        return;
    }
    if (IsInside(event.ptMouse)) {
        m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        m_ptLastMouse = event.ptMouse;
        Invalidate();
    }
    m_bDragging = true;
}

void CHandImgSelectButtonUI::OnRelease()
{
    // Enabled is not asked here, so a button disabled in the middle of a drag still lets go of the
    // mouse state.
    if (m_uButtonState & UISTATE_CAPTURED) {
        m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
        Invalidate();
    }
    m_bDragging = false;
}

void CHandImgSelectButtonUI::OnDrag(const TEventUI& event)
{
    if (!m_bDragging || !IsEnabled()) {
        return;
    }
    PanAxis(m_rcSource.left, m_rcSource.right, m_nImageWidth, event.ptMouse.x - m_ptLastMouse.x);
    PanAxis(m_rcSource.top, m_rcSource.bottom, m_nImageHeight, event.ptMouse.y - m_ptLastMouse.y);
    // Moved on even when the window is held at an edge: each step counts from the last position,
    // so the picture follows at once when the mouse turns back.
    m_ptLastMouse = event.ptMouse;
    DescribeSourceWindow();
    if (m_uButtonState & UISTATE_CAPTURED) {
        // Only the pushed look depends on the mouse being inside; the captured bit stays, and the
        // drag goes on outside the button.
        m_uButtonState = IsInside(event.ptMouse) ? (m_uButtonState | UISTATE_PUSHED) : (m_uButtonState & ~UISTATE_PUSHED);
    }
    Invalidate();
}
