/*
 * Translates text attributes into a label's style, colours, font and padding. SetAttribute parses
 * the string and calls the matching setter, which stores the value and invalidates the control so
 * that it is redrawn; names it doesn't know go on to CControlUI. CTextUI inherits all of this and
 * adds only its own class name and interface.
 */
#include "platform/duilib/label.h"

LPCTSTR CLabelUI::GetClass() const
{
    return L"Label";
}

LPVOID CLabelUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Label" ? this : CControlUI::GetInterface(name);
}

void CLabelUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"align") == 0 || attribute.CompareNoCase(L"valign") == 0) {
        SetTextStyle(ParseTextAlign(value, m_uTextStyle));
    } else if (attribute.CompareNoCase(L"endellipsis") == 0) {
        // Only the ellipsis bit changes, so alignment and line mode set by earlier attributes
        // survive in any order.
        SetTextStyle(ParseBool(value) ? (m_uTextStyle | DT_END_ELLIPSIS) : (m_uTextStyle & ~DT_END_ELLIPSIS));
    } else if (attribute.CompareNoCase(L"multiline") == 0) {
        // The two flags are swapped together because DT_SINGLELINE would keep the text on one line
        // despite DT_WORDBREAK. DrawText honours DT_VCENTER only for single-line text.
        SetTextStyle(ParseBool(value) ? ((m_uTextStyle & ~DT_SINGLELINE) | DT_WORDBREAK)
                                      : ((m_uTextStyle & ~DT_WORDBREAK) | DT_SINGLELINE));
    } else if (attribute.CompareNoCase(L"textcolor") == 0) {
        SetTextColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"disabledtextcolor") == 0) {
        SetDisabledTextColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"font") == 0) {
        SetFont(ParseInt(value));
    } else if (attribute.CompareNoCase(L"textpadding") == 0) {
        SetTextPadding(ParseRect(value));
    } else if (attribute.CompareNoCase(L"showhtml") == 0) {
        SetShowHtml(ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CLabelUI::SetTextStyle(UINT style)
{
    m_uTextStyle = style;
    Invalidate();
}

void CLabelUI::SetTextColor(DWORD color)
{
    m_dwTextColor = color;
    Invalidate();
}

void CLabelUI::SetDisabledTextColor(DWORD color)
{
    m_dwDisabledTextColor = color;
    Invalidate();
}

void CLabelUI::SetFont(int index)
{
    m_iFont = index;
    Invalidate();
}

void CLabelUI::SetTextPadding(RECT padding)
{
    m_rcTextPadding = padding;
    Invalidate();
}

void CLabelUI::SetShowHtml(bool showHtml)
{
    m_bShowHtml = showHtml;
    Invalidate();
}

LPCTSTR CTextUI::GetClass() const
{
    return L"Text";
}

LPVOID CTextUI::GetInterface(LPCTSTR name)
{
    // Names that don't match climb the class chain, so a text control also answers to "Label".
    return CDuiString(name) == L"Text" ? this : CLabelUI::GetInterface(name);
}
