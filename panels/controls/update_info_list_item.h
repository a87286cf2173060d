#pragma once
// One row of the settings window's update list: the item's name on a check
// option, the installed and the new version, a status text, a progress text
// and a done mark, all following the row's update state (0 to 8).

#include "platform/duilib/list_elements.h"

class COptionUI;

class CUpdateInfoListItemUI : public CListContainerElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    void SetItemName(LPCTSTR text);
    void SetOldVersionText(LPCTSTR text);
    // An empty text hides "updateRev".
    void SetNewVersionText(LPCTSTR text);
    CDuiString GetNewVersionText();
    // A language key.
    void SetStatusText(LPCTSTR key);
    // Also resets the progress to 0%.
    void ShowProgress(bool show);
    void ShowDone(bool show);
    void SetProgress(int percent);
    int GetProgress() const { return m_progress; }
    // Setting the state the row is in changes nothing; a state outside 0 to
    // 8 is kept and changes nothing else.
    void SetState(int state);
    int GetState() const { return m_state; }
    bool IsChecked();
    // Raises "selectchanged" when the tick changes.
    void SetChecked(bool checked);
    void SetCheckEnabled(bool enabled);
    void SetNameTextColor(DWORD argb);
    void SetNameDisabledTextColor(DWORD argb);
    void SetNameSelectedTextColor(DWORD argb);

    // The hot row gets a thin frame unless its item is ticked.
    void DrawItemBk(HDC hdc, const RECT& item) override;

private:
    CControlUI* Child(CControlUI*& cached, LPCTSTR name);
    COptionUI* Check();

    CControlUI* m_pCheck = nullptr;
    CControlUI* m_pNewVersion = nullptr;
    CControlUI* m_pOldVersion = nullptr;
    CControlUI* m_pStatusText = nullptr;
    CControlUI* m_pDone = nullptr;
    CControlUI* m_pProgressImage = nullptr;
    CControlUI* m_pProgressValue = nullptr;
    int m_state = 0;
    int m_progress = 0;
};

CControlUI* CreateUpdateInfoListItemUI();
