#pragma once
// A progress shown as a ring 10 pixels wide: the background colour all
// round, the fore colour from the bottom clockwise for the part reached.

#include "platform/duilib/gdiplus_session.h"
#include "platform/duilib/progress.h"

class CCircleProgressUI : public CProgressUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void PaintBkColor(HDC hdc) override;
    void PaintForeColor(HDC hdc) override;
    void PaintForeImage(HDC hdc) override;

    // Whole degrees of the ring the value covers, 0 to 360.
    int SweepDegrees() const;

private:
    CGdiplusSession m_gdiplus;
};

CControlUI* CreateCircleProgressUI();
