#pragma once
// The rows of lists and combos: a plain element, a text element, one with
// column texts, and a row that holds other controls. Activation (double
// click, Enter, or Activate from code) raises "itemactivate".

#include <vector>

#include "platform/duilib/layouts.h"
#include "platform/duilib/list_item.h"

class CListElementUI : public CControlUI, public CListItemCore {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void DoEvent(TEventUI& event) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;
};

class CListLabelElementUI : public CListElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
};

// Column 0 is the element's own text; without header columns the row
// shows column 0 across its width.
class CListTextElementUI : public CListLabelElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    using CListLabelElementUI::GetText;
    using CListLabelElementUI::SetText;
    CDuiString GetText(int column) const;
    void SetText(int column, LPCTSTR text);
    void DrawItemText(HDC hdc, const RECT& item) override;

private:
    std::vector<CDuiString> m_columns;
};

class CListContainerElementUI : public CHorizontalLayoutUI, public CListItemCore {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void DoEvent(TEventUI& event) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;
};
