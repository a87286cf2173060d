/*
 * Turns mouse and keyboard events into button states and clicks, and takes the images and colours
 * for those states from layout attributes. The state is a set of flags: a press sets pushed and
 * captured, movement changes pushed while captured, and a release inside ends in Activate. The
 * keyboard reaches the same Activate, so a click is raised in one place. Changes to images and
 * colours ask for a repaint.
 */
#include "platform/duilib/button.h"

namespace {

struct ImageAttribute {
    const wchar_t* name;
    void (CButtonUI::*set)(LPCTSTR);
};

// The names are compared without regard to case. A further image needs only a row here and a
// setter that takes the image description.
const ImageAttribute IMAGE_ATTRIBUTES[] = {
    {L"normalimage", &CButtonUI::SetNormalImage},   {L"hotimage", &CButtonUI::SetHotImage},
    {L"pushedimage", &CButtonUI::SetPushedImage},   {L"focusedimage", &CButtonUI::SetFocusedImage},
    {L"disabledimage", &CButtonUI::SetDisabledImage},
};

}  // namespace

LPCTSTR CButtonUI::GetClass() const
{
    return L"Button";
}

LPVOID CButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Button" ? this : CLabelUI::GetInterface(name);
}

UINT CButtonUI::GetControlFlags() const
{
    return (IsKeyboardEnabled() ? UIFLAG_TABSTOP : 0) | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

bool CButtonUI::Activate()
{
    // The base class may refuse the activation, and then no click is raised.
    if (!CLabelUI::Activate()) {
        return false;
    }
    Notify(DUI_MSGTYPE_CLICK);
    return true;
}

void CButtonUI::SetEnabled(bool enabled)
{
    CLabelUI::SetEnabled(enabled);
    if (!enabled) {
        // Drops a press in progress as well as the hot state: the release that follows finds no
        // capture and raises no click. After enabling, the button turns hot again only at the next
        // mouse enter.
        m_uButtonState = 0;
    }
}

void CButtonUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_KEYDOWN:
        // Other keys, and these two while the button is disabled, go on to the label.
        if (IsKeyboardEnabled() && IsEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    // The second press of a fast pair arrives as a double click; treating it as a press lets each
    // of the two releases click.
    case UIEVENT_DBLCLICK:
        if (IsInside(event.ptMouse) && IsEnabled()) {
            m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            // Capture stays while the mouse is dragged outside and only pushed is cleared, so
            // dragging back in shows the button pressed again.
            m_uButtonState = IsInside(event.ptMouse) ? (m_uButtonState | UISTATE_PUSHED) : (m_uButtonState & ~UISTATE_PUSHED);
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            // Both flags are cleared before Activate, so a click handler already sees the button
            // released. A release outside ends the press without a click.
            m_uButtonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            if (IsInside(event.ptMouse)) {
                Activate();
            }
        }
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_uButtonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        // Tests the flag rather than IsEnabled, so a leave without a hot state causes no repaint.
        if (m_uButtonState & UISTATE_HOT) {
            m_uButtonState &= ~UISTATE_HOT;
            Invalidate();
        }
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    for (const ImageAttribute& image : IMAGE_ATTRIBUTES) {
        if (attribute.CompareNoCase(image.name) == 0) {
            (this->*image.set)(value);
            return;
        }
    }
    if (attribute.CompareNoCase(L"hottextcolor") == 0) {
        SetHotTextColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"pushedtextcolor") == 0) {
        SetPushedTextColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"hotbkcolor") == 0) {
        SetHotBkColor(ParseColor(value));
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CButtonUI::SetNormalImage(LPCTSTR image)
{
    m_sNormalImage = image;
    Invalidate();
}

void CButtonUI::SetHotImage(LPCTSTR image)
{
    m_sHotImage = image;
    Invalidate();
}

void CButtonUI::SetPushedImage(LPCTSTR image)
{
    m_sPushedImage = image;
    Invalidate();
}

void CButtonUI::SetFocusedImage(LPCTSTR image)
{
    m_sFocusedImage = image;
    Invalidate();
}

void CButtonUI::SetDisabledImage(LPCTSTR image)
{
    m_sDisabledImage = image;
    Invalidate();
}

void CButtonUI::SetHotTextColor(DWORD color)
{
    m_dwHotTextColor = color;
    Invalidate();
}

void CButtonUI::SetPushedTextColor(DWORD color)
{
    m_dwPushedTextColor = color;
    Invalidate();
}

void CButtonUI::SetHotBkColor(DWORD color)
{
    m_dwHotBkColor = color;
    Invalidate();
}
