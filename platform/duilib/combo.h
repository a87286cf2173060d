#pragma once
// A drop-down choice among list elements. The elements are the combo's
// children but are laid out by the drop-down window (the window half), so a
// hidden element keeps its index. Selection from code raises "itemselect"
// only when asked; the user's choice always does.

#include "platform/duilib/container.h"
#include "platform/duilib/list_item.h"

class CComboUI : public CContainerUI, public IListOwnerUI {
public:
    CComboUI() = default;
    ~CComboUI() override;
    CComboUI(const CComboUI&) = delete;
    CComboUI& operator=(const CComboUI&) = delete;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;
    void SetPos(RECT rect, bool needInvalidate = true) override;
    CControlUI* FindControlAt(POINT point) override;
    // The text of the selected element, or the combo's own text without one.
    CDuiString GetText() const override;

    TListInfoUI* GetListInfo() override { return &m_listInfo; }
    int GetCurSel() const override { return m_selection.GetCurSel(); }
    // Selecting the element already selected changes nothing and raises nothing.
    bool SelectItem(int index, bool takeFocus = false, bool notify = false) override;
    bool SelectItem1(int index, bool takeFocus, bool notify) { return SelectItem(index, takeFocus, notify); }
    bool SelectMultiItem(int index, bool takeFocus = false) override;
    bool UnSelectItem(int index) override;

    SIZE GetDropBoxSize() const { return m_szDropBox; }
    void SetDropBoxSize(SIZE size) { m_szDropBox = size; }

    // Opens the drop-down list under the combo when it is in a window.
    bool Activate() override;
    // The combo shows its selected item's text; the items belong to the drop-down.
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;
    // Its items are not painted here, so none of them hides anything.
    bool FindPaintCover(const RECT& area, std::vector<const CControlUI*>& path) const override;
    void PaintText(HDC hdc) override;
    bool IsDroppedDown() const { return m_pDropWindow != nullptr; }

protected:
    void OnChildAdded(int index) override;
    void OnChildRemoved(int index) override;

private:
    // The next shown element from the current one in a direction, or -1.
    int NextShownItem(int step) const;

    TListInfoUI m_listInfo;
    ListSelection m_selection;
    SIZE m_szDropBox = {0, 150};
    class CComboDropWnd* m_pDropWindow = nullptr;
    friend class CComboDropWnd;
};
