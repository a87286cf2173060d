/*
 * Gives two kinds of row, a plain control and a horizontal layout, the same behaviour by way of
 * CListItemCore. An event goes to HandleItemEvent first and reaches the control base when the row
 * did not use it. Activation runs the base control's Activate and raises "itemactivate" if that
 * accepted. Text rows add column texts on top of the element's own text.
 */
#include "platform/duilib/list_elements.h"

#include "platform/duilib/resource_manager.h"

LPCTSTR CListElementUI::GetClass() const
{
    return L"ListElement";
}

LPVOID CListElementUI::GetInterface(LPCTSTR name)
{
    CDuiString wanted(name);
    if (wanted == DUI_CTR_ILISTITEM) {
        // Cast to the item base before it becomes a void*, since AsListItem turns the pointer
        // straight back into IListItemUI*.
        return static_cast<IListItemUI*>(this);
    }
    return wanted == L"ListElement" ? this : CControlUI::GetInterface(name);
}

UINT CListElementUI::GetControlFlags() const
{
    return UIFLAG_WANTRETURN;
}

bool CListElementUI::Activate()
{
    // The base activation runs first, as the argument; when it refuses, nothing is raised and
    // false is returned.
    return NotifyActivated(*this, CControlUI::Activate());
}

void CListElementUI::DoEvent(TEventUI& event)
{
    if (!HandleItemEvent(*this, event)) {
        CControlUI::DoEvent(event);
    }
}

LPCTSTR CListLabelElementUI::GetClass() const
{
    return L"ListLabelElement";
}

LPVOID CListLabelElementUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"ListLabelElement" ? this : CListElementUI::GetInterface(name);
}

LPCTSTR CListTextElementUI::GetClass() const
{
    return L"ListTextElement";
}

LPVOID CListTextElementUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"ListTextElement" ? this : CListLabelElementUI::GetInterface(name);
}

CDuiString CListTextElementUI::GetText(int column) const
{
    if (column == 0) {
        return GetText();
    }
    if (column < 0 || static_cast<size_t>(column) >= m_columns.size()) {
        return CDuiString();
    }
    const CDuiString& text = m_columns[static_cast<size_t>(column)];
    // With resource text on, the stored string is a key that is looked up at each read, so
    // m_columns keeps the key and not the shown text.
    return m_bResourceText ? CResourceManager::GetInstance()->GetText(text, GetClass()) : text;
}

void CListTextElementUI::SetText(int column, LPCTSTR text)
{
    if (column == 0) {
        SetText(text);
        return;
    }
    if (column < 0) {
        return;
    }
    // Columns are stored at their own number, so slot 0 stays unused. Setting column 3 on an empty
    // row makes 4 slots and leaves columns 1 and 2 empty.
    if (static_cast<size_t>(column) >= m_columns.size()) {
        m_columns.resize(static_cast<size_t>(column) + 1);
    }
    m_columns[static_cast<size_t>(column)] = text;
    Invalidate();
}

LPCTSTR CListContainerElementUI::GetClass() const
{
    return L"ListContainerElement";
}

LPVOID CListContainerElementUI::GetInterface(LPCTSTR name)
{
    CDuiString wanted(name);
    if (wanted == DUI_CTR_ILISTITEM) {
        return static_cast<IListItemUI*>(this);
    }
    return wanted == L"ListContainerElement" ? this : CHorizontalLayoutUI::GetInterface(name);
}

UINT CListContainerElementUI::GetControlFlags() const
{
    return UIFLAG_WANTRETURN;
}

bool CListContainerElementUI::Activate()
{
    // Calls the CControlUI version directly, so a container row activates by the same rule as a
    // plain element.
    return NotifyActivated(*this, CControlUI::Activate());
}

void CListContainerElementUI::DoEvent(TEventUI& event)
{
    // Mouse buttons, double clicks, enter and leave are used up by the row behaviour and do not
    // reach the layout.
    if (!HandleItemEvent(*this, event)) {
        CHorizontalLayoutUI::DoEvent(event);
    }
}
