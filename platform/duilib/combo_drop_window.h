#pragma once
// The drop-down list of a combo: a pop-up under the combo that shows its
// shown items; choosing one selects it in the combo (raising "itemselect")
// and closes the list, as does leaving it for another window or Esc.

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
    void Paint();
    void Choose(int item);

    CComboUI* m_pOwner;
    int m_hot = -1;
};
