#pragma once
// What lists and combos share: the owner and item interfaces, the owner's
// item settings, and the item behaviour common to every list element
// (index, owner, selected and hot state, mouse and key handling).

#include <vector>

#include "platform/duilib/control.h"

class CContainerUI;

// Item settings an owner keeps for all its items ("item..." attributes).
struct TListInfoUI {
    int nColumns = 0;
    int nFont = -1;
    UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT rcTextPadding = {0, 0, 0, 0};
    DWORD dwTextColor = 0xFF000000;
    DWORD dwBkColor = 0;
    CDuiString sBkImage;
    DWORD dwSelectedTextColor = 0xFF000000;
    DWORD dwSelectedBkColor = 0;
    CDuiString sSelectedImage;
    DWORD dwHotTextColor = 0xFF000000;
    DWORD dwHotBkColor = 0;
    CDuiString sHotImage;
    DWORD dwDisabledTextColor = 0xFFCCCCCC;
    DWORD dwDisabledBkColor = 0;
    CDuiString sDisabledImage;
    DWORD dwLineColor = 0;
    bool bShowHtml = false;
};

// Applies an "item..." attribute; false when the name is not one of them.
bool SetListInfoAttribute(TListInfoUI& info, LPCTSTR name, LPCTSTR value);

class IListOwnerUI {
public:
    virtual TListInfoUI* GetListInfo() = 0;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int index, bool takeFocus, bool notify) = 0;
    // Adds a row to a multiple selection (a plain selection when the owner has none).
    virtual bool SelectMultiItem(int index, bool takeFocus) = 0;
    virtual bool UnSelectItem(int index) = 0;
    virtual void DoEvent(TEventUI& event) = 0;

protected:
    ~IListOwnerUI() = default;
};

class IListItemUI {
public:
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual IListOwnerUI* GetOwner() const = 0;
    virtual void SetOwner(CControlUI* owner) = 0;
    virtual bool IsSelected() const = 0;
    // Sets the shown state only; the owner keeps the selection.
    virtual void SetSelectedState(bool selected) = 0;
    virtual bool IsHot() const = 0;

protected:
    ~IListItemUI() = default;
};

IListItemUI* AsListItem(CControlUI* control);
IListOwnerUI* AsListOwner(CControlUI* control);

// The state every list element keeps, and its drawing hooks.
class CListItemCore : public IListItemUI {
public:
    int GetIndex() const override { return m_iIndex; }
    void SetIndex(int index) override { m_iIndex = index; }
    IListOwnerUI* GetOwner() const override { return m_pOwner; }
    void SetOwner(CControlUI* owner) override { m_pOwner = AsListOwner(owner); }
    bool IsSelected() const override { return m_bSelected; }
    void SetSelectedState(bool selected) override { m_bSelected = selected; }
    bool IsHot() const override { return m_bHot; }

    // Drawing of the row's background by state; the rendering half draws.
    virtual void DrawItemBk(HDC hdc, const RECT& item);
    virtual void DrawItemText(HDC hdc, const RECT& item);

protected:
    ~CListItemCore() = default;
    // The behaviour every element shares; true when the event was used.
    bool HandleItemEvent(CControlUI& self, TEventUI& event);
    // Raises "itemactivate" for an element the base activation accepted.
    static bool NotifyActivated(CControlUI& self, bool accepted);

    int m_iIndex = -1;
    IListOwnerUI* m_pOwner = nullptr;
    bool m_bSelected = false;
    bool m_bHot = false;
};

// Keeps an owner's selection right while its items come and go.
class ListSelection {
public:
    int GetCurSel() const { return m_current; }
    const std::vector<int>& Selected() const { return m_selected; }
    bool IsSelected(int index) const;
    // Selects index alone; returns the index selected before.
    int SelectAlone(CContainerUI& items, int index);
    void Add(CContainerUI& items, int index);
    void Remove(CContainerUI& items, int index);
    void Clear(CContainerUI& items);
    // An item was inserted or removed at index: later indexes shift, a
    // removed selected item leaves the selection.
    void OnInserted(int index);
    void OnRemoved(int index);

private:
    std::vector<int> m_selected;
    int m_current = -1;
};

// Gives the items from index on their owner and index.
void AdoptListItems(CContainerUI& items, CControlUI* owner, int from);
