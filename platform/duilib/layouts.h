#pragma once
// The three layouts: children stacked top to bottom, side by side, or one
// page of several shown at a time.

#include "platform/duilib/container.h"

// Children top to bottom: fixed heights first, the rest shared among the
// children without one. An optional separator along the bottom edge
// ("sepheight" > 0) or top edge (< 0) lets the user drag the layout's height.
class CVerticalLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rect, bool needInvalidate = true) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;
    UINT GetControlFlags() const override;

    int GetSepHeight() const { return m_iSepHeight; }
    void SetSepHeight(int height) { m_iSepHeight = height; }
    // True while the user drags the separator.
    bool IsSeparatorCaptured() const { return m_bSeparatorCaptured; }

private:
    RECT SeparatorRect() const;

    int m_iSepHeight = 0;
    bool m_bSeparatorCaptured = false;
    POINT m_ptLastMouse = {0, 0};
};

// Children left to right, with fixed widths first as above.
class CHorizontalLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetPos(RECT rect, bool needInvalidate = true) override;
};

// Every child fills the layout; only the selected one is visible.
class CTabLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    int GetCurSel() const { return m_iCurSel; }
    bool SelectItem(int index);
    bool SelectItem(CControlUI* control);

protected:
    void OnChildAdded(int index) override;
    void OnChildRemoved(int index) override;

private:
    void ShowOnlySelected();

    int m_iCurSel = -1;
};
