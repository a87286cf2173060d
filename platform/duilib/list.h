#pragma once
// A scrolling list of rows with single or multiple selection.
//
// Selection from code: SelectItem raises "itemselect" (wParam the new index,
// lParam the old) unless notify is false; selecting the row already
// selected alone changes nothing and raises nothing; -1 clears the
// selection silently. Removing the selected row clears the selection, and
// rows inserted or removed before it move it along.

#include "platform/duilib/layouts.h"
#include "platform/duilib/list_item.h"

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    // A list shows its scroll bar unless told otherwise ("vscrollbar").
    CListUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;

    TListInfoUI* GetListInfo() override { return &m_listInfo; }
    int GetCurSel() const override { return m_selection.GetCurSel(); }
    bool SelectItem(int index, bool takeFocus = false, bool notify = true) override;
    bool SelectMultiItem(int index, bool takeFocus = false) override;
    bool UnSelectItem(int index) override;
    void UnSelectAllItems();
    std::vector<int> GetSelectedItems() const { return m_selection.Selected(); }
    bool IsMultiSelect() const { return m_bMultiSel; }
    void SetMultiSelect(bool multiSelect);

    // Selects the row and brings it into view with the keyboard focus;
    // raises "itemselect" like SelectItem, never "itemactivate".
    bool SelectItemActivate(int index);
    // Scrolls the least distance that shows the whole row.
    void EnsureVisible(int index);
    void Scroll(int dx, int dy);

protected:
    void OnChildAdded(int index) override;
    void OnChildRemoved(int index) override;

private:
    TListInfoUI m_listInfo;
    ListSelection m_selection;
    bool m_bMultiSel = false;
};

// The list the macro editor uses; it needs nothing before rows are added.
class CListExUI : public CListUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    // Kept so that callers can prepare the list before each row; our list
    // has no per-row preparation.
    void InitListCtrl() {}
};
