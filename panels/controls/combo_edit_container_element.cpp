/*
 * Fills a list row from a fixed layout and decides itself which events it answers. DoEvent sends
 * mouse events of a mouse-disabled row straight on and offers the rest to HandleOwnEvent; what
 * that refuses by returning false goes to PassOn, which hands it to the owning list or, without
 * one, to the plain control. The child pointers are null until DoInit has run with a paint manager
 * set.
 */
#include "panels/controls/combo_edit_container_element.h"

#include <new>

#include "platform/duilib/dialog_builder.h"
#include "platform/duilib/paint_manager.h"

namespace {

const wchar_t COMBO_EDIT_CLASS[] = L"ComboEditContainerElement";

bool IsMouseEvent(int type)
{
    return type > UIEVENT__MOUSEBEGIN && type < UIEVENT__MOUSEEND;
}

}  // namespace

CControlUI* CreateComboEditContainerElementUI()
{
    return new (std::nothrow) CComboEditContainerElementUI;
}

LPCTSTR CComboEditContainerElementUI::GetClass() const
{
    return COMBO_EDIT_CLASS;
}

LPVOID CComboEditContainerElementUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == COMBO_EDIT_CLASS ? this : CListContainerElementUI::GetInterface(name);
}

void CComboEditContainerElementUI::DoInit()
{
    // Emptied first, so that a repeated DoInit rebuilds the row instead of adding a second copy of
    // the content.
    RemoveAll();
    if (CControlUI* content = CDialogBuilder().Create(COMBO_EDIT_ELEMENT_LAYOUT, nullptr, nullptr, m_pManager)) {
        Add(content);
    }
    // The lookup searches below this row, so it has to follow Add.
    if (m_pManager != nullptr) {
        m_pText1 = m_pManager->FindSubControlByName(this, L"text1");
        m_pText2 = m_pManager->FindSubControlByName(this, L"text2");
        m_pDelayEdit = m_pManager->FindSubControlByName(this, L"delay_edit");
    }
}

// The row's look is its content's: the list's state images are not drawn.
void CComboEditContainerElementUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CDuiString attribute(name);
    if (attribute == L"normalimage" || attribute == L"hotimage" || attribute == L"selectedimage") {
        return;
    }
    // Calls the horizontal layout and not the direct base, so attributes that the list container
    // row would handle itself are bypassed as well, not just the three images above.
    CHorizontalLayoutUI::SetAttribute(name, value);
}

void CComboEditContainerElementUI::PaintStatusImage(HDC) {}

void CComboEditContainerElementUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
        PassOn(event);
        return;
    }
    if (!HandleOwnEvent(event)) {
        PassOn(event);
    }
}

bool CComboEditContainerElementUI::HandleOwnEvent(TEventUI& event)
{
    const bool enabled = IsEnabled();
    switch (event.Type) {
    case UIEVENT_DBLCLICK:
        if (!enabled) {
            return false;
        }
        Activate();
        Invalidate();
        return true;
    case UIEVENT_KEYDOWN:
        if (!enabled || event.chKey != VK_RETURN) {
            return false;
        }
        Activate();
        Invalidate();
        Notify(DUI_MSGTYPE_RETURN);
        return true;
    case UIEVENT_BUTTONDOWN:
        if (!enabled) {
            return false;
        }
        // The owner's selection handlers may remove this row: nothing of it
        // is touched after the owner is called.
        if (m_pOwner != nullptr) {
            Invalidate();
            if ((event.wKeyState & MK_CONTROL) == 0) {
                m_pOwner->SelectItem(m_iIndex, true, true);
            } else if (m_bSelected) {
                m_pOwner->UnSelectItem(m_iIndex);
            } else {
                m_pOwner->SelectMultiItem(m_iIndex, true);
            }
        }
        // Without an owner there is nothing to select, but the press still counts as handled.
        return true;
    case UIEVENT_BUTTONUP:
        if (!enabled) {
            return false;
        }
        Notify(DUI_MSGTYPE_ITEMCLICK);
        return true;
    // Swallowed for a disabled row too, so moves do not reach the owner.
    case UIEVENT_MOUSEMOVE: return true;
    case UIEVENT_MOUSEENTER:
        if (!enabled) {
            return false;
        }
        m_bHot = true;
        Invalidate();
        return true;
    case UIEVENT_MOUSELEAVE:
        // Enabled is not asked here: a row disabled while hot must still lose its hot state.
        if (m_bHot) {
            m_bHot = false;
            Invalidate();
        }
        return true;
    case UIEVENT_TIMER: Notify(DUI_MSGTYPE_TIMER, event.wParam, event.lParam); return true;
    case UIEVENT_CONTEXTMENU:
        if (!IsContextMenuUsed()) {
            return false;
        }
        Notify(DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        return true;
    default: return false;
    }
}

void CComboEditContainerElementUI::PassOn(TEventUI& event)
{
    if (m_pOwner != nullptr) {
        m_pOwner->DoEvent(event);
    } else {
        // The list container's own DoEvent is left out on both paths, so its handling cannot run
        // on top of HandleOwnEvent's.
        CControlUI::DoEvent(event);
    }
}
