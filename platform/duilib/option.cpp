/*
 * Holds the selected state of an option and carries its effects to the rest of the window. User
 * activation, the layout attribute and group clearing all meet in Selected, which updates the
 * state, clears the group, switches the bound page, asks for a repaint and notifies last, so that
 * a handler sees the finished result.
 */
#include "platform/duilib/option.h"

#include <vector>

#include "platform/duilib/layouts.h"
#include "platform/duilib/paint_manager.h"

LPCTSTR COptionUI::GetClass() const
{
    return L"Option";
}

LPVOID COptionUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"Option" ? this : CButtonUI::GetInterface(name);
}

bool COptionUI::Activate()
{
    if (!CLabelUI::Activate()) {
        return false;
    }
    // A grouped option can only be switched on by the user: activating the selected one asks for
    // true again and Selected returns early. Without a group each activation flips the state.
    Selected(m_sGroupName.IsEmpty() ? !m_bSelected : true, true);
    return true;
}

void COptionUI::Selected(bool selected, bool notify)
{
    if (m_bSelected == selected) {
        return;
    }
    // The state is stored before the others are cleared. They get Selected(false, false), which
    // skips this branch, so the clearing cannot come back here and raises no notification for
    // them.
    m_bSelected = selected;
    if (selected) {
        ClearOthersInGroup();
        ShowBoundPage();
    }
    Invalidate();
    if (notify) {
        Notify(DUI_MSGTYPE_SELECTCHANGED);
    }
}

void COptionUI::ClearOthersInGroup()
{
    if (m_sGroupName.IsEmpty() || m_pManager == nullptr || m_pManager->GetRoot() == nullptr) {
        return;
    }
    // Members are gathered first and changed after the walk, so no Selected call runs inside the
    // tree search. The visitor returns false to keep the search going through the whole tree.
    std::vector<COptionUI*> members;
    m_pManager->GetRoot()->FindFirst([&](CControlUI* control) {
        auto* option = static_cast<COptionUI*>(control->GetInterface(L"Option"));
        if (option != nullptr && option != this && option->m_sGroupName == m_sGroupName) {
            members.push_back(option);
        }
        return false;
    });
    for (COptionUI* member : members) {
        member->Selected(false, false);
    }
}

void COptionUI::ShowBoundPage()
{
    // The index starts at -1, so a tab layout name without an index binds nothing.
    if (m_pManager == nullptr || m_sBindTabLayoutName.IsEmpty() || m_iBindTabIndex < 0) {
        return;
    }
    CControlUI* found = m_pManager->FindControl(m_sBindTabLayoutName);
    auto* tabs = found != nullptr ? static_cast<CTabLayoutUI*>(found->GetInterface(L"TabLayout")) : nullptr;
    if (tabs != nullptr) {
        tabs->SelectItem(m_iBindTabIndex);
    }
}

void COptionUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"group") == 0) {
        SetGroup(value);
    } else if (attribute.CompareNoCase(L"bindtablayoutname") == 0) {
        BindTabLayoutName(value);
    } else if (attribute.CompareNoCase(L"bindtabindex") == 0) {
        BindTabIndex(ParseInt(value));
    } else if (attribute.CompareNoCase(L"selected") == 0) {
        // Group and binding are read at this moment, so in a layout "group", "bindtablayoutname"
        // and "bindtabindex" must come before "selected" for it to act on them.
        Selected(ParseBool(value), false);
    } else if (attribute.CompareNoCase(L"selectedtextcolor") == 0) {
        SetSelectedTextColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"selectedbkcolor") == 0) {
        SetSelectedBkColor(ParseColor(value));
    } else if (attribute.CompareNoCase(L"selectedimage") == 0) {
        SetSelectedImage(value);
    } else if (attribute.CompareNoCase(L"selectedhotimage") == 0) {
        SetSelectedHotImage(value);
    } else if (attribute.CompareNoCase(L"foreimage") == 0) {
        SetForeImage(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void COptionUI::SetSelectedTextColor(DWORD color)
{
    m_dwSelectedTextColor = color;
    Invalidate();
}

void COptionUI::SetSelectedBkColor(DWORD color)
{
    m_dwSelectedBkColor = color;
    Invalidate();
}

void COptionUI::SetSelectedImage(LPCTSTR image)
{
    m_sSelectedImage = image;
    Invalidate();
}

void COptionUI::SetSelectedHotImage(LPCTSTR image)
{
    m_sSelectedHotImage = image;
    Invalidate();
}

void COptionUI::SetForeImage(LPCTSTR image)
{
    m_sForeImage = image;
    Invalidate();
}
