/*
 * Holds the logic that rows and their owners share. A row turns mouse and key input into calls on
 * its owner, naming itself by index; the owner changes its ListSelection, which sets the shown
 * state back on the rows. Indexes are thus kept twice, in the rows and in the selection. After an
 * insertion or removal both must be brought up to date, by AdoptListItems and by OnInserted or
 * OnRemoved.
 */
#include "platform/duilib/list_item.h"

#include <algorithm>

#include "platform/duilib/container.h"
#include "platform/duilib/paint_manager.h"

namespace {

// Ties an attribute name to a member of TListInfoUI, so that a further colour needs one more table
// entry and no new branch.
struct ColorSetting {
    const wchar_t* name;
    DWORD TListInfoUI::*field;
};

struct ImageSetting {
    const wchar_t* name;
    CDuiString TListInfoUI::*field;
};

const ColorSetting COLOR_SETTINGS[] = {
    {L"itemtextcolor", &TListInfoUI::dwTextColor},
    {L"itembkcolor", &TListInfoUI::dwBkColor},
    {L"itemselectedtextcolor", &TListInfoUI::dwSelectedTextColor},
    {L"itemselectedbkcolor", &TListInfoUI::dwSelectedBkColor},
    {L"itemhottextcolor", &TListInfoUI::dwHotTextColor},
    {L"itemhotbkcolor", &TListInfoUI::dwHotBkColor},
    {L"itemdisabledtextcolor", &TListInfoUI::dwDisabledTextColor},
    {L"itemdisabledbkcolor", &TListInfoUI::dwDisabledBkColor},
    {L"itemlinecolor", &TListInfoUI::dwLineColor},
};

const ImageSetting IMAGE_SETTINGS[] = {
    {L"itembkimage", &TListInfoUI::sBkImage},
    {L"itemselectedimage", &TListInfoUI::sSelectedImage},
    {L"itemhotimage", &TListInfoUI::sHotImage},
    {L"itemdisabledimage", &TListInfoUI::sDisabledImage},
};

void SetItemState(CContainerUI& items, int index, bool selected)
{
    // A position without a control, or with one that is not a list item, yields null here and is
    // skipped.
    if (IListItemUI* item = AsListItem(items.GetItemAt(index))) {
        item->SetSelectedState(selected);
        items.GetItemAt(index)->Invalidate();
    }
}

}  // namespace

bool SetListInfoAttribute(TListInfoUI& info, LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    for (const ColorSetting& setting : COLOR_SETTINGS) {
        if (attribute.CompareNoCase(setting.name) == 0) {
            info.*setting.field = ParseColor(value);
            return true;
        }
    }
    for (const ImageSetting& setting : IMAGE_SETTINGS) {
        if (attribute.CompareNoCase(setting.name) == 0) {
            info.*setting.field = value;
            return true;
        }
    }
    if (attribute.CompareNoCase(L"itemfont") == 0) {
        info.nFont = ParseInt(value);
    } else if (attribute.CompareNoCase(L"itemalign") == 0) {
        info.uTextStyle = ParseTextAlign(value, info.uTextStyle);
    } else if (attribute.CompareNoCase(L"itemtextpadding") == 0) {
        info.rcTextPadding = ParseRect(value);
    } else if (attribute.CompareNoCase(L"itemshowhtml") == 0) {
        info.bShowHtml = ParseBool(value);
    } else {
        // False tells the owner that the name is not an item setting, so that it can try its own
        // attributes.
        return false;
    }
    return true;
}

IListItemUI* AsListItem(CControlUI* control)
{
    // The void* is cast back without a check, so a class that answers to this name must return a
    // pointer already converted to IListItemUI*.
    return control != nullptr ? static_cast<IListItemUI*>(control->GetInterface(DUI_CTR_ILISTITEM)) : nullptr;
}

IListOwnerUI* AsListOwner(CControlUI* control)
{
    return control != nullptr ? static_cast<IListOwnerUI*>(control->GetInterface(DUI_CTR_ILISTOWNER)) : nullptr;
}

bool CListItemCore::NotifyActivated(CControlUI& self, bool accepted)
{
    // A row without a manager has nowhere to send the notification, but the result still says that
    // it was activated.
    if (accepted && self.GetManager() != nullptr) {
        self.GetManager()->SendNotify(&self, DUI_MSGTYPE_ITEMACTIVATE);
    }
    return accepted;
}

// The core is not a control itself, so the row passes itself in as self. A true result keeps the
// event from the row's base class; disabled rows still use up their mouse events.
bool CListItemCore::HandleItemEvent(CControlUI& self, TEventUI& event)
{
    const bool enabled = self.IsEnabled();
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        // Handlers of the selection may remove this row, so nothing of it is
        // touched after the owner is called.
        if (enabled && m_pOwner != nullptr) {
            self.Invalidate();
            // Ctrl toggles the row within the selection, while a plain click selects it alone. An
            // owner without multiple selection treats the Ctrl click on an unselected row as a
            // plain one.
            if ((event.wKeyState & MK_CONTROL) != 0) {
                m_bSelected ? m_pOwner->UnSelectItem(m_iIndex) : m_pOwner->SelectMultiItem(m_iIndex, true);
            } else {
                m_pOwner->SelectItem(m_iIndex, true, true);
            }
        }
        return true;
    case UIEVENT_DBLCLICK:
        if (enabled) {
            // Invalidate comes before Activate, whose "itemactivate" handler may remove the row.
            self.Invalidate();
            self.Activate();
        }
        return true;
    case UIEVENT_KEYDOWN:
        if (enabled && event.chKey == VK_RETURN) {
            self.Invalidate();
            self.Activate();
            return true;
        }
        break;
    case UIEVENT_MOUSEENTER:
        if (enabled) {
            m_bHot = true;
            self.Invalidate();
        }
        return true;
    case UIEVENT_MOUSELEAVE:
        // Tests the hot state and not enabled, so a row disabled under the mouse still loses its
        // highlight.
        if (m_bHot) {
            m_bHot = false;
            self.Invalidate();
        }
        return true;
    default:
        break;
    }
    // Keys and the wheel move the owner's selection or scroll it.
    if (m_pOwner != nullptr && (event.Type == UIEVENT_KEYDOWN || event.Type == UIEVENT_SCROLLWHEEL)) {
        m_pOwner->DoEvent(event);
        return true;
    }
    return false;
}

bool ListSelection::IsSelected(int index) const
{
    return std::find(m_selected.begin(), m_selected.end(), index) != m_selected.end();
}

int ListSelection::SelectAlone(CContainerUI& items, int index)
{
    // Read before Clear, which resets the current index to -1.
    int before = m_current;
    Clear(items);
    Add(items, index);
    return before;
}

void ListSelection::Add(CContainerUI& items, int index)
{
    // An index is stored once, in the order of adding; adding it again just makes it current.
    if (!IsSelected(index)) {
        m_selected.push_back(index);
        SetItemState(items, index, true);
    }
    m_current = index;
}

void ListSelection::Remove(CContainerUI& items, int index)
{
    if (!IsSelected(index)) {
        return;
    }
    m_selected.erase(std::find(m_selected.begin(), m_selected.end(), index));
    SetItemState(items, index, false);
    // Falls back to the index added last: after adding 2, 5 and 3, removing 3 makes 5 current.
    m_current = m_selected.empty() ? -1 : m_selected.back();
}

void ListSelection::Clear(CContainerUI& items)
{
    for (int index : m_selected) {
        SetItemState(items, index, false);
    }
    m_selected.clear();
    m_current = -1;
}

void ListSelection::OnInserted(int index)
{
    for (int& selected : m_selected) {
        // An item at the insertion point moves too, hence >=. With 1 and 4 selected, an insertion
        // at 3 gives 1 and 5. A current index of -1 stays, as it is below any valid position.
        selected += selected >= index ? 1 : 0;
    }
    m_current += m_current >= index ? 1 : 0;
}

void ListSelection::OnRemoved(int index)
{
    // Erased before the shift: on a removal at 5, a selected 6 becomes 5 and would otherwise be
    // erased as well. With 2 and 5 selected, a removal at 2 leaves 4.
    m_selected.erase(std::remove(m_selected.begin(), m_selected.end(), index), m_selected.end());
    for (int& selected : m_selected) {
        selected -= selected > index ? 1 : 0;
    }
    if (m_current == index) {
        // The list is already shifted here, so the fallback index needs no further correction.
        m_current = m_selected.empty() ? -1 : m_selected.back();
    } else if (m_current > index) {
        --m_current;
    }
}

void AdoptListItems(CContainerUI& items, CControlUI* owner, int from)
{
    // Items before from keep their numbers. Controls that are not list items are skipped but still
    // counted, so an index is the position in the container.
    for (int i = std::max(0, from); i < items.GetCount(); ++i) {
        if (IListItemUI* item = AsListItem(items.GetItemAt(i))) {
            item->SetOwner(owner);
            item->SetIndex(i);
        }
    }
}
