#pragma once
// The area of a device picture where the user drags a rubber band to pick
// several keys at once. On release every key button directly inside the
// panel learns whether the band covered it, and "click_select_end" tells
// the window to read the picks. While the drag lasts the band is drawn over
// the keys, so the user sees what it covers.

#include "platform/duilib/layouts.h"

class CSelectPanelUI : public CVerticalLayoutUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;

    // The band of the current or last drag.
    RECT GetBandRect() const { return m_rcBand; }
    bool IsSelecting() const { return m_bSelecting; }

private:
    void OnButtonDown(const TEventUI& event);
    void OnMouseMove(const TEventUI& event, bool separatorDrag);
    void OnButtonUp(bool separatorDrag);
    void MarkKeysInBand();
    void PaintBand(HDC hdc, const RECT& paint) const;

    POINT m_ptStart = {0, 0};
    POINT m_ptCurrent = {0, 0};
    bool m_bSelecting = false;
    bool m_bPressed = false;
    RECT m_rcBand = {0, 0, 0, 0};
};

CControlUI* CreateSelectPanelUI();
