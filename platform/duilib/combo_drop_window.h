#pragma once
// The drop-down list of a combo: a pop-up under the combo that shows its
// shown items; choosing one selects it in the combo (raising "itemselect")
// and closes the list, as does leaving it for another window or Esc. Rows
// beyond the drop box's height scroll into view with the wheel or the
// scroll bar; the list opens with the selected row in view.

#include "platform/duilib/scroll_bar.h"
#include "platform/duilib/window_wnd.h"

class CComboUI;

class CComboDropWnd : public CWindowWnd {
public:
    static CComboDropWnd* Open(CComboUI& owner);
    // The combo is going: the list closes without touching it again.
    void Abandon();

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantComboDropWnd"; }
    UINT GetClassStyle() const override { return CS_DROPSHADOW; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;

private:
    explicit CComboDropWnd(CComboUI& owner) : m_pOwner(&owner) {}
    // Index of the combo item in the row under the point, -1 for none.
    int ItemAt(POINT point) const;
    RECT RowRect(int item) const;
    int RowHeight(int item) const;
    int ContentHeight() const;
    // The largest scroll position: how much of the content the list cuts.
    int ScrollRange() const;
    void Paint();
    void Choose(int item);
    // Scrolls to the position, kept within the range, and repaints.
    void ScrollTo(int pos);
    void EnsureRowVisible(int item);
    // The bar along the client's right edge for the current content.
    void PlaceScrollBar();
    void OnMouseMove(POINT point);
    void OnButtonDown(POINT point);
    void OnButtonUp(POINT point);

    CComboUI* m_pOwner;
    int m_hot = -1;
    int m_scroll = 0;
    CVerticalScrollBar m_scrollBar;
};
