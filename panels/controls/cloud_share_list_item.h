#pragma once
// A list row that tracks the mouse (a thin frame around it while it is hot
// and not selected, where the list has a hot image) and raises "menu" on a
// context-menu request when its menu is enabled.

#include "platform/duilib/list_elements.h"

class CCloudShareListItemUI : public CListContainerElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void DrawItemBk(HDC hdc, const RECT& item) override;
};

CControlUI* CreateCloudShareListItemUI();

// The frame of a hot row, in the owning list's hot text colour, when the
// list has an item hot image; nothing for a row outside a list.
void DrawHotRowFrame(HDC hdc, const RECT& item, const IListOwnerUI* owner);
