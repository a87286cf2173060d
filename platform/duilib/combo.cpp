/*
 * Shows one selected element in a closed box and opens a separate window to choose another. The
 * elements are children of the combo, but their placing and mouse handling are kept away from the
 * container's code. The wheel, the arrow keys and other callers change the selection through
 * SelectItem, which decides whether a notification is due. The combo keeps a pointer to the drop
 * window so that it opens no second one and can release it when destroyed.
 */
#include "platform/duilib/combo.h"

#include "platform/duilib/combo_drop_window.h"

LPCTSTR CComboUI::GetClass() const
{
    return L"Combo";
}

LPVOID CComboUI::GetInterface(LPCTSTR name)
{
    CDuiString wanted(name);
    if (wanted == DUI_CTR_ILISTOWNER) {
        // The cast matters because the result travels as a void pointer: the list owner part may
        // have another address than the combo itself.
        return static_cast<IListOwnerUI*>(this);
    }
    return wanted == L"Combo" ? this : CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const
{
    return UIFLAG_TABSTOP | (IsEnabled() ? UIFLAG_SETCURSOR : 0);
}

void CComboUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (SetListInfoAttribute(m_listInfo, name, value)) {
        Invalidate();
    } else if (CDuiString(name).CompareNoCase(L"dropboxsize") == 0) {
        SetDropBoxSize(ParseSize(value));
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

void CComboUI::DoEvent(TEventUI& event)
{
    if (!IsEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        return;
    }
    int step = 0;
    if (event.Type == UIEVENT_SCROLLWHEEL) {
        step = LOWORD(event.wParam) == SB_LINEUP ? -1 : 1;
    } else if (event.Type == UIEVENT_KEYDOWN && (event.chKey == VK_UP || event.chKey == VK_DOWN)) {
        step = event.chKey == VK_UP ? -1 : 1;
    }
    // The event is used up even when no item lies in that direction, so the wheel or arrow key
    // does not pass to the base class at the end of the list.
    if (step != 0) {
        int next = NextShownItem(step);
        if (next >= 0) {
            SelectItem(next, false, true);
        }
        return;
    }
    if (event.Type == UIEVENT_BUTTONDOWN && IsInside(event.ptMouse)) {
        Activate();
        return;
    }
    CControlUI::DoEvent(event);
}

// The elements are placed by the drop-down window, not over the combo.
void CComboUI::SetPos(RECT rect, bool needInvalidate)
{
    CControlUI::SetPos(rect, needInvalidate);
}

// The mouse over the combo reaches the combo, never an element.
CControlUI* CComboUI::FindControlAt(POINT point)
{
    return CControlUI::FindControlAt(point);
}

// Without a selected element the combo's own text is shown.
CDuiString CComboUI::GetText() const
{
    CControlUI* selected = GetItemAt(GetCurSel());
    return selected != nullptr ? selected->GetText() : CContainerUI::GetText();
}

bool CComboUI::SelectItem(int index, bool takeFocus, bool notify)
{
    // A negative index clears the selection and succeeds, without a notification.
    if (index < 0) {
        m_selection.Clear(*this);
        Invalidate();
        return true;
    }
    if (GetItemAt(index) == nullptr) {
        return false;
    }
    // Choosing the selected item again succeeds but neither takes the focus nor notifies.
    if (index == GetCurSel()) {
        return true;
    }
    int before = m_selection.SelectAlone(*this, index);
    Invalidate();
    if (takeFocus) {
        SetFocus();
    }
    if (notify) {
        // Sent last, when the new selection is in place; it carries the new index and the one
        // selected before.
        Notify(DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(index), static_cast<LPARAM>(before));
    }
    return true;
}

// The combo holds a single selection, so this replaces the selected item instead of adding to it.
bool CComboUI::SelectMultiItem(int index, bool takeFocus)
{
    return SelectItem(index, takeFocus, true);
}

bool CComboUI::UnSelectItem(int index)
{
    if (index != GetCurSel() || index < 0) {
        return false;
    }
    m_selection.Clear(*this);
    Invalidate();
    return true;
}

void CComboUI::OnChildAdded(int index)
{
    m_selection.OnInserted(index);
    AdoptListItems(*this, this, index);
}

void CComboUI::OnChildRemoved(int index)
{
    m_selection.OnRemoved(index);
    AdoptListItems(*this, this, index);
}

int CComboUI::NextShownItem(int step) const
{
    // Hidden and disabled items are passed over: from item 1 with step 1, a disabled item 2 leads
    // to item 3. The search stops at either end without wrapping, and -1 means nothing was found.
    for (int index = GetCurSel() + step; index >= 0 && index < GetCount(); index += step) {
        if (GetItemAt(index)->IsOwnVisible() && GetItemAt(index)->IsOwnEnabled()) {
            return index;
        }
    }
    return -1;
}

bool CComboUI::Activate()
{
    if (!CControlUI::Activate()) {
        return false;
    }
    // While a window is recorded, a further activation still succeeds but opens nothing.
    if (m_pDropWindow == nullptr) {
        m_pDropWindow = CComboDropWnd::Open(*this);
    }
    return true;
}

CComboUI::~CComboUI()
{
    // The window was opened with a reference to this combo, so it is told here, while the combo's
    // members still exist.
    if (m_pDropWindow != nullptr) {
        m_pDropWindow->Abandon();
    }
}
