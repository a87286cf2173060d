/*
 * Turns row clicks, keys and calls from code into a selection held as row indexes in m_selection.
 * A selecting call looks the row up first, then lets m_selection mark the rows, then moves the
 * focus, and raises "itemselect" last. When rows come or go, the child hooks shift the stored
 * indexes and renumber the rows, so that the index a row reports in a click still matches the
 * selection.
 */
#include "platform/duilib/list.h"

CListUI::CListUI()
{
    EnableScrollBar(true);
}

LPCTSTR CListUI::GetClass() const
{
    return L"List";
}

LPVOID CListUI::GetInterface(LPCTSTR name)
{
    CDuiString wanted(name);
    if (wanted == DUI_CTR_ILISTOWNER) {
        // GetInterface returns a plain void*, and AsListOwner casts it straight back to
        // IListOwnerUI*. The cast to that base must therefore happen here, because the base sits
        // at another address than the list itself.
        return static_cast<IListOwnerUI*>(this);
    }
    return wanted == L"List" ? this : CVerticalLayoutUI::GetInterface(name);
}

UINT CListUI::GetControlFlags() const
{
    return UIFLAG_TABSTOP;
}

void CListUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    // Item settings are tried first and go to m_listInfo; a name that neither they nor
    // "multiselect" take falls through to the layout.
    if (SetListInfoAttribute(m_listInfo, name, value)) {
        Invalidate();
    } else if (CDuiString(name).CompareNoCase(L"multiselect") == 0) {
        SetMultiSelect(ParseBool(value));
    } else {
        CVerticalLayoutUI::SetAttribute(name, value);
    }
}

void CListUI::DoEvent(TEventUI& event)
{
    // Keys pressed on a focused row arrive here through the row's HandleItemEvent. With nothing
    // selected current is -1, so Down gives row 0. On the last of 3 rows Down gives 3 < 3, false,
    // so index 2 again, which SelectItem leaves alone.
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled()) {
        int current = GetCurSel();
        switch (event.chKey) {
        case VK_UP:
            SelectItem(current > 0 ? current - 1 : 0, true);
            return;
        case VK_DOWN:
            SelectItem(current + 1 < GetCount() ? current + 1 : GetCount() - 1, true);
            return;
        case VK_HOME:
            SelectItem(0, true);
            return;
        case VK_END:
            SelectItem(GetCount() - 1, true);
            return;
        default:
            break;
        }
    }
    CVerticalLayoutUI::DoEvent(event);
}

bool CListUI::SelectItem(int index, bool takeFocus, bool notify)
{
    if (index < 0) {
        UnSelectAllItems();
        return true;
    }
    CControlUI* row = GetItemAt(index);
    if (row == nullptr) {
        return false;
    }
    // The size test matters in a multiple selection: with rows 1 and 4 selected and 4 current,
    // SelectItem(4) must still drop row 1. It then reports 4 as both the new and the old index.
    if (GetCurSel() == index && m_selection.Selected().size() == 1) {
        return true;
    }
    int before = m_selection.SelectAlone(*this, index);
    if (takeFocus) {
        row->SetFocus();
    }
    // The notification comes last because its handler may remove the row; row is not touched after
    // it.
    if (notify) {
        Notify(DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(index), static_cast<LPARAM>(before));
    }
    return true;
}

bool CListUI::SelectMultiItem(int index, bool takeFocus)
{
    if (!m_bMultiSel) {
        return SelectItem(index, takeFocus);
    }
    CControlUI* row = GetItemAt(index);
    if (row == nullptr) {
        return false;
    }
    // A row already selected stays as it is: it does not become the current one and raises
    // nothing.
    if (m_selection.IsSelected(index)) {
        return true;
    }
    // Read before Add, which makes index the current row.
    int before = GetCurSel();
    m_selection.Add(*this, index);
    if (takeFocus) {
        row->SetFocus();
    }
    Notify(DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(index), static_cast<LPARAM>(before));
    return true;
}

bool CListUI::UnSelectItem(int index)
{
    if (!m_selection.IsSelected(index)) {
        return false;
    }
    // If other rows stay selected, the one added last becomes current. No notification is raised.
    m_selection.Remove(*this, index);
    return true;
}

void CListUI::UnSelectAllItems()
{
    m_selection.Clear(*this);
}

void CListUI::SetMultiSelect(bool multiSelect)
{
    m_bMultiSel = multiSelect;
    if (!multiSelect && m_selection.Selected().size() > 1) {
        // The current row survives the collapse to a single selection, without an "itemselect".
        int keep = GetCurSel();
        m_selection.SelectAlone(*this, keep);
    }
}

bool CListUI::SelectItemActivate(int index)
{
    if (!SelectItem(index, true)) {
        return false;
    }
    // EnsureVisible looks the row up again by index, since an "itemselect" handler may have
    // changed the rows meanwhile.
    EnsureVisible(index);
    return true;
}

void CListUI::EnsureVisible(int index)
{
    CControlUI* row = GetItemAt(index);
    if (row == nullptr || !row->IsVisible()) {
        return;
    }
    if (IsUpdateNeeded() && !IsRectEmptyUI(m_rcItem)) {
        // Rows added since the last layout have no place yet.
        SetPos(m_rcItem, false);
    }
    // Row positions already include the scroll offset, so the difference to the inner edge is the
    // distance to scroll. With an inner area of 0 to 100 and a row at 90 to 120, the request is 20
    // down.
    const RECT inner = InnerRect(m_rcItem);
    const RECT& rowRect = row->GetPos();
    if (rowRect.top < inner.top) {
        Scroll(0, rowRect.top - inner.top);
    } else if (rowRect.bottom > inner.bottom) {
        Scroll(0, rowRect.bottom - inner.bottom);
    }
}

void CListUI::Scroll(int dx, int dy)
{
    SetScrollPos(SIZE{m_szScrollPos.cx + dx, m_szScrollPos.cy + dy});
}

void CListUI::OnChildAdded(int index)
{
    // The selection shifts first by position, then the rows from index on learn their new numbers;
    // leaving out either step would make clicks and selection disagree.
    m_selection.OnInserted(index);
    AdoptListItems(*this, this, index);
}

void CListUI::OnChildRemoved(int index)
{
    m_selection.OnRemoved(index);
    AdoptListItems(*this, this, index);
}

LPCTSTR CListExUI::GetClass() const
{
    return L"ListEx";
}

LPVOID CListExUI::GetInterface(LPCTSTR name)
{
    // Other names go on to CListUI, so this list also answers to "List" and to the list owner
    // interface.
    return CDuiString(name) == L"ListEx" ? this : CListUI::GetInterface(name);
}
