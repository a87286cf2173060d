/*
 * Holds a whole number within a range for a bar, and lets a slider change it by pointer and wheel.
 * Attributes from markup and mouse events both end in the same setters, which store the new state
 * and ask for a repaint. On the slider, one method maps the value to the thumb's rectangle and
 * another maps a pointer position back to a value, so the two must agree on the thumb's travel.
 * Setters raise no notification; the slider's event handler does that itself after storing the
 * value.
 */
#include "platform/duilib/progress.h"

#include <algorithm>

LPCTSTR CProgressUI::GetClass() const
{
    return L"Progress";
}

LPVOID CProgressUI::GetInterface(LPCTSTR name)
{
    // The result is an untyped pointer, so a caller must cast it to the class it asked for by
    // name.
    return CDuiString(name) == L"Progress" ? this : CLabelUI::GetInterface(name);
}

void CProgressUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"hor") == 0) {
        SetHorizontal(ParseBool(value));
    } else if (attribute.CompareNoCase(L"min") == 0) {
        SetMinValue(ParseInt(value));
    } else if (attribute.CompareNoCase(L"max") == 0) {
        SetMaxValue(ParseInt(value));
    } else if (attribute.CompareNoCase(L"value") == 0) {
        // Clamped against the range at this moment: with the default 0 to 100, a "value" of 150
        // applied before a "max" of 200 is stored as 100.
        SetValue(ParseInt(value));
    } else if (attribute.CompareNoCase(L"forecolor") == 0) {
        SetForeColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"foreimage") == 0) {
        SetForeImage(value);
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CProgressUI::SetHorizontal(bool horizontal)
{
    m_bHorizontal = horizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int minimum)
{
    m_nMin = minimum;
    Invalidate();
}

void CProgressUI::SetMaxValue(int maximum)
{
    m_nMax = maximum;
    Invalidate();
}

void CProgressUI::SetValue(int value)
{
    // An inverted range (maximum below minimum) can't be clamped to, so the value is then stored
    // as given.
    int clamped = m_nMax >= m_nMin ? std::max(m_nMin, std::min(value, m_nMax)) : value;
    if (clamped == m_nValue) {
        return;
    }
    m_nValue = clamped;
    Invalidate();
}

void CProgressUI::SetForeColor(DWORD color)
{
    m_dwForeColor = color;
    Invalidate();
}

void CProgressUI::SetForeImage(LPCTSTR image)
{
    m_sForeImage = image;
    Invalidate();
}

void CProgressUI::PaintStatusImage(HDC hdc)
{
    // The colour goes first so that the image lies over it.
    PaintForeColor(hdc);
    PaintForeImage(hdc);
}

LPCTSTR CSliderUI::GetClass() const
{
    return L"Slider";
}

LPVOID CSliderUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Slider" ? this : CProgressUI::GetInterface(name);
}

UINT CSliderUI::GetControlFlags() const
{
    return IsEnabled() ? UIFLAG_SETCURSOR : 0;
}

void CSliderUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"step") == 0) {
        SetChangeStep(ParseInt(value));
    } else if (attribute.CompareNoCase(L"thumbsize") == 0) {
        SetThumbSize(ParseSize(value));
    } else if (attribute.CompareNoCase(L"thumbimage") == 0) {
        SetThumbImage(value);
    } else if (attribute.CompareNoCase(L"thumbhotimage") == 0) {
        SetThumbHotImage(value);
    } else if (attribute.CompareNoCase(L"thumbpushedimage") == 0) {
        SetThumbPushedImage(value);
    } else {
        CProgressUI::SetAttribute(name, value);
    }
}

void CSliderUI::SetThumbImage(LPCTSTR image)
{
    m_sThumbImage = image;
    Invalidate();
}

void CSliderUI::SetThumbHotImage(LPCTSTR image)
{
    m_sThumbHotImage = image;
    Invalidate();
}

void CSliderUI::SetThumbPushedImage(LPCTSTR image)
{
    m_sThumbPushedImage = image;
    Invalidate();
}

CDuiString CSliderUI::GetShownThumbImage() const
{
    // Pushed is tested before hot because both flags can be set during a drag. Without a pushed
    // image, a dragged slider that is also hot shows its hot image.
    if ((m_uButtonState & UISTATE_CAPTURED) != 0 && !m_sThumbPushedImage.IsEmpty()) {
        return m_sThumbPushedImage;
    }
    if ((m_uButtonState & UISTATE_HOT) != 0 && !m_sThumbHotImage.IsEmpty()) {
        return m_sThumbHotImage;
    }
    return m_sThumbImage;
}

RECT CSliderUI::GetThumbRect() const
{
    // At least 1, so that equal limits don't divide by zero.
    const int range = std::max(1, m_nMax - m_nMin);
    if (m_bHorizontal) {
        int travel = GetWidth() - m_szThumb.cx;
        // The thumb's near edge moves over the length less the thumb: with width 110, thumb 10 and
        // range 0 to 100, value 25 puts it 25 pixels in.
        int left = m_rcItem.left + (m_nValue - m_nMin) * travel / range;
        int top = (m_rcItem.top + m_rcItem.bottom - m_szThumb.cy) / 2;
        return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
    }
    int travel = GetHeight() - m_szThumb.cy;
    int top = m_rcItem.bottom - m_szThumb.cy - (m_nValue - m_nMin) * travel / range;
    int left = (m_rcItem.left + m_rcItem.right - m_szThumb.cx) / 2;
    return RECT{left, top, left + m_szThumb.cx, top + m_szThumb.cy};
}

int CSliderUI::ValueAt(POINT point) const
{
    // Horizontal sliders grow to the right, vertical ones upwards.
    int travel = m_bHorizontal ? GetWidth() - m_szThumb.cx : GetHeight() - m_szThumb.cy;
    // A thumb that fills the track has nowhere to go, and the division below needs a positive
    // travel.
    if (travel <= 0) {
        return m_nMin;
    }
    // Taking off half the thumb centres it under the pointer.
    int offset = m_bHorizontal ? point.x - m_rcItem.left - m_szThumb.cx / 2
                               : m_rcItem.bottom - point.y - m_szThumb.cy / 2;
    offset = std::max(0, std::min(offset, travel));
    // Adding half the travel rounds to the nearest value: offset 50 of travel 200 over 0 to 10
    // gives (500 + 100) / 200 = 3.
    return m_nMin + (offset * (m_nMax - m_nMin) + travel / 2) / travel;
}

void CSliderUI::DoEvent(TEventUI& event)
{
    if (!IsEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        return;
    }
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsInside(event.ptMouse)) {
            m_uButtonState |= UISTATE_CAPTURED;
            SetValue(ValueAt(event.ptMouse));
            // SetValue skips the repaint when the value is unchanged, yet the pushed image must
            // still appear.
            Invalidate();
            Notify(DUI_MSGTYPE_MOVEVALUECHANGED);
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_uButtonState & UISTATE_CAPTURED) {
            int before = m_nValue;
            SetValue(ValueAt(event.ptMouse));
            // Neighbouring pixels can map to one value, so only a real change is announced.
            if (m_nValue != before) {
                Notify(DUI_MSGTYPE_MOVEVALUECHANGED);
            }
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_uButtonState & UISTATE_CAPTURED) {
            // Cleared before notifying, so a listener already finds the drag ended.
            m_uButtonState &= ~UISTATE_CAPTURED;
            SetValue(ValueAt(event.ptMouse));
            Invalidate();
            Notify(DUI_MSGTYPE_VALUECHANGED);
        }
        return;
    case UIEVENT_MOUSEENTER:
        m_uButtonState |= UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        m_uButtonState &= ~UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_SCROLLWHEEL:
        // SetValue stops the step at the range's ends; the notification follows even if nothing
        // moved.
        SetValue(m_nValue + (LOWORD(event.wParam) == SB_LINEUP ? m_nStep : -m_nStep));
        Notify(DUI_MSGTYPE_VALUECHANGED);
        return;
    default:
        CProgressUI::DoEvent(event);
    }
}
