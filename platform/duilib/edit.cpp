/*
 * Runs a text field as a label that opens a native edit window while it has the focus. SetText and
 * SetMaxChar cut the text to the limit without raising the change notification themselves;
 * ApplyTypedText checks typed text and does raise it. When the focus leaves, DoEvent closes the
 * native window and then brings a number into its range. The rich edit builds on the same path and
 * adds word wrapping, its own length limit and a tip text.
 */
#include "platform/duilib/edit.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "platform/duilib/edit_window.h"

LPCTSTR CEditUI::GetClass() const
{
    return L"Edit";
}

LPVOID CEditUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Edit" ? this : CLabelUI::GetInterface(name);
}

UINT CEditUI::GetControlFlags() const
{
    return IsEnabled() ? (UIFLAG_SETCURSOR | UIFLAG_TABSTOP) : 0;
}

void CEditUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"maxchar") == 0) {
        SetMaxChar(static_cast<UINT>(ParseInt(value)));
    } else if (attribute.CompareNoCase(L"numberonly") == 0) {
        SetNumberOnly(ParseBool(value));
    } else if (attribute.CompareNoCase(L"readonly") == 0) {
        SetReadOnly(ParseBool(value));
    } else if (attribute.CompareNoCase(L"password") == 0) {
        SetPasswordMode(ParseBool(value));
    } else if (attribute.CompareNoCase(L"minvalue") == 0) {
        SetMinValue(ParseInt(value));
    } else if (attribute.CompareNoCase(L"maxvalue") == 0) {
        SetMaxValue(ParseInt(value));
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CEditUI::SetText(LPCTSTR text)
{
    CDuiString cut(text);
    CLabelUI::SetText(cut.Left(static_cast<int>(m_uMaxChar)));
}

void CEditUI::SetMaxChar(UINT maxChar)
{
    m_uMaxChar = maxChar;
    if (static_cast<UINT>(m_sText.GetLength()) > maxChar) {
        m_sText = m_sText.Left(static_cast<int>(maxChar));
        Invalidate();
    }
}

bool CEditUI::ApplyTypedText(LPCTSTR text)
{
    if (m_bReadOnly || !IsEnabled()) {
        return false;
    }
    CDuiString typed(text);
    if (m_bNumberOnly) {
        // The whole text is checked before it is cut, so a single non-digit refuses it even past
        // the length limit, and the old text stays.
        for (int i = 0; i < typed.GetLength(); ++i) {
            if (!std::iswdigit(typed[i])) {
                return false;
            }
        }
    }
    typed = typed.Left(static_cast<int>(m_uMaxChar));
    // Text that ends up unchanged counts as accepted but raises no notification.
    if (typed == m_sText) {
        return true;
    }
    CLabelUI::SetText(typed);
    Notify(DUI_MSGTYPE_TEXTCHANGED);
    return true;
}

void CEditUI::SetSel(long start, long end)
{
    long length = m_sText.GetLength();
    // On 5 characters, 2 to -1 selects 2 to 5; an end before the start becomes an empty selection
    // at the start.
    m_selStart = std::max(0L, std::min(start, length));
    m_selEnd = end < 0 ? length : std::max(m_selStart, std::min(end, length));
}

void CEditUI::ClampNumber()
{
    if (!m_bNumberOnly || m_sText.IsEmpty() || m_iMinValue > m_iMaxValue) {
        return;
    }
    // wcstoll returns the largest long long for numbers beyond its range, so those are held to the
    // maximum too. With limits 1 and 100, "250" becomes "100", while "007" is in range and keeps
    // its zeros.
    long long value = std::wcstoll(m_sText, nullptr, 10);
    long long held = std::max<long long>(m_iMinValue, std::min<long long>(value, m_iMaxValue));
    if (held != value) {
        CDuiString text;
        text.Format(L"%lld", held);
        CLabelUI::SetText(text);
    }
}

void CEditUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
        OpenNativeEdit();
        break;
    case UIEVENT_KILLFOCUS:
        CloseNativeEdit();
        // Before the manager raises "killfocus", so handlers read the held value.
        ClampNumber();
        break;
    case UIEVENT_KEYDOWN:
        if (event.chKey == VK_RETURN && IsEnabled()) {
            Notify(DUI_MSGTYPE_RETURN);
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled() && IsInside(event.ptMouse)) {
            SetFocus();
        }
        // Mouse presses end here and do not reach the label, whether or not they set the focus.
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

CRichEditUI::CRichEditUI()
{
    m_uTextStyle = DT_WORDBREAK | DT_EDITCONTROL;
    // The base constructor has already run, so this replaces the plain edit's limit.
    SetMaxChar(30000);
}

LPCTSTR CRichEditUI::GetClass() const
{
    return L"RichEdit";
}

LPVOID CRichEditUI::GetInterface(LPCTSTR name)
{
    // Names not matched here go on to the bases, so a rich edit also answers to "Edit".
    return CDuiString(name) == L"RichEdit" ? this : CEditUI::GetInterface(name);
}

void CRichEditUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"tipvalue") == 0) {
        SetTipValue(value);
    } else if (attribute.CompareNoCase(L"tipvaluecolor") == 0) {
        SetTipValueColor(ParseColor(value));
    } else {
        CEditUI::SetAttribute(name, value);
    }
}

void CRichEditUI::SetTipValue(LPCTSTR tip)
{
    m_sTipValue = tip;
    Invalidate();
}

void CRichEditUI::SetTipValueColor(DWORD color)
{
    m_dwTipValueColor = color;
    Invalidate();
}

CEditUI::~CEditUI()
{
    // The native window was opened with a reference to this control, so it must be let go before
    // the control is gone.
    CloseNativeEdit();
}

HWND CEditUI::GetNativeWindow() const
{
    return m_pWindow != nullptr ? m_pWindow->GetHWND() : nullptr;
}

void CEditUI::SetPos(RECT rect, bool needInvalidate)
{
    // The base call comes first, so that the control has its new position before the native window
    // is placed over it.
    CLabelUI::SetPos(rect, needInvalidate);
    if (m_pWindow != nullptr) {
        m_pWindow->PlaceOverOwner();
    }
}

void CEditUI::OpenNativeEdit()
{
    // A read-only or disabled field gets no native window when focused, and one that is already
    // open is kept.
    if (m_pWindow == nullptr && !m_bReadOnly && IsEnabled()) {
        m_pWindow = CEditWnd::Open(*this);
    }
}

void CEditUI::CloseNativeEdit()
{
    if (m_pWindow != nullptr) {
        m_pWindow->Abandon();
    }
}
