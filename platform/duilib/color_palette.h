#pragma once
// A colour picker: hue across the palette's width, brightness down its
// height, at full saturation. The user's pick raises "colorchanged"; a
// colour set by code raises nothing.

#include "platform/duilib/control.h"

class CColorPaletteUI : public CControlUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void DoEvent(TEventUI& event) override;

    // 0xAARRGGBB.
    DWORD GetSelectColor() const { return m_dwSelectColor; }
    void SetSelectColor(DWORD color);
    // The colour the palette shows at a point inside it.
    DWORD ColorAt(POINT point) const;

    void PaintStatusImage(HDC hdc) override;

private:
    DWORD m_dwSelectColor = 0xFFFF0000;
    bool m_bCaptured = false;
};
