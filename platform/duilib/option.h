#pragma once
// A button that stays selected: alone it toggles, in a group (options of
// the same window with the same group name) selecting one clears the others.
// Code selects without notifying unless asked; the user's activation
// notifies "selectchanged".

#include "platform/duilib/button.h"

class COptionUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    bool Activate() override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    bool IsSelected() const { return m_bSelected; }
    // Raises "selectchanged" only when notify is true and the state changed.
    virtual void Selected(bool selected, bool notify = false);
    CDuiString GetGroup() const { return m_sGroupName; }
    void SetGroup(LPCTSTR group) { m_sGroupName = group; }
    // A bound tab layout (by name) shows the bound page whenever the option
    // becomes selected.
    CDuiString GetBindTabLayoutName() const { return m_sBindTabLayoutName; }
    void BindTabLayoutName(LPCTSTR name) { m_sBindTabLayoutName = name; }
    int GetBindTabLayoutIndex() const { return m_iBindTabIndex; }
    void BindTabIndex(int index) { m_iBindTabIndex = index; }

    DWORD GetSelectedTextColor() const { return m_dwSelectedTextColor; }
    void SetSelectedTextColor(DWORD color);
    DWORD GetSelectedBkColor() const { return m_dwSelectedBkColor; }
    void SetSelectedBkColor(DWORD color);
    CDuiString GetSelectedImage() const { return m_sSelectedImage; }
    void SetSelectedImage(LPCTSTR image);
    CDuiString GetSelectedHotImage() const { return m_sSelectedHotImage; }
    void SetSelectedHotImage(LPCTSTR image);
    CDuiString GetForeImage() const { return m_sForeImage; }
    void SetForeImage(LPCTSTR image);

    void PaintText(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;

private:
    void ClearOthersInGroup();
    void ShowBoundPage();

    bool m_bSelected = false;
    CDuiString m_sGroupName;
    CDuiString m_sBindTabLayoutName;
    int m_iBindTabIndex = -1;
    DWORD m_dwSelectedTextColor = 0;
    DWORD m_dwSelectedBkColor = 0;
    CDuiString m_sSelectedImage;
    CDuiString m_sSelectedHotImage;
    CDuiString m_sForeImage;
};
