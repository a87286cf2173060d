#pragma once
// A list row built from its own sub-layout ("text1", "text2" and the edit
// "delay_edit"), which handles its mouse and keys itself: a click selects
// it alone, Ctrl+click toggles it in a multiple selection, the release
// raises "itemclick", Enter activates it and raises "return", a timer
// raises "timer" and a context menu "menu" when its menu is enabled.

#include "platform/duilib/list_elements.h"

constexpr const wchar_t* COMBO_EDIT_ELEMENT_LAYOUT = L"XML\\CustomControlXML\\ComboEditElementItem.xml";

class CComboEditContainerElementUI : public CListContainerElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;
    void DoEvent(TEventUI& event) override;

    CControlUI* GetText1() const { return m_pText1; }
    CControlUI* GetText2() const { return m_pText2; }
    CControlUI* GetDelayEdit() const { return m_pDelayEdit; }

private:
    // True when the event was one of the row's own.
    bool HandleOwnEvent(TEventUI& event);
    void PassOn(TEventUI& event);

    CControlUI* m_pText1 = nullptr;
    CControlUI* m_pText2 = nullptr;
    CControlUI* m_pDelayEdit = nullptr;
};

CControlUI* CreateComboEditContainerElementUI();
