#include "panels/controls/circle_progress.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <new>

namespace {

const wchar_t CIRCLE_PROGRESS_CLASS[] = L"CircleProgress";
// The ring's width in pixels; the skin's rings are drawn for it at every DPI.
const int RING_WIDTH = 10;
// Pie angles count clockwise from the right; the ring starts at the bottom.
const float RING_START_DEGREES = 90.0f;
const DWORD RING_HOLE_COLOUR = 0xFFFFFFFF;

void FillPie(HDC hdc, DWORD argb, int x, int y, int width, int height, float start, float sweep)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    Gdiplus::Graphics graphics(hdc);
    Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    graphics.FillPie(&brush, x, y, width, height, start, sweep);
}

}  // namespace

CControlUI* CreateCircleProgressUI()
{
    return new (std::nothrow) CCircleProgressUI;
}

LPCTSTR CCircleProgressUI::GetClass() const
{
    return CIRCLE_PROGRESS_CLASS;
}

LPVOID CCircleProgressUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == CIRCLE_PROGRESS_CLASS ? this : CProgressUI::GetInterface(name);
}

int CCircleProgressUI::SweepDegrees() const
{
    // An empty range reaches nothing; a value outside the range is held at its ends.
    if (m_nMax <= m_nMin) {
        return 0;
    }
    const double reached = static_cast<double>(m_nValue - m_nMin) / static_cast<double>(m_nMax - m_nMin);
    return static_cast<int>(std::clamp(reached, 0.0, 1.0) * 360.0);
}

void CCircleProgressUI::PaintBkColor(HDC hdc)
{
    FillPie(hdc, m_dwBackColor, m_rcItem.left, m_rcItem.top, GetWidth(), GetHeight(), 0.0f, 360.0f);
}

void CCircleProgressUI::PaintForeColor(HDC hdc)
{
    const int sweep = SweepDegrees();
    if (sweep > 0) {
        FillPie(hdc, m_dwForeColor, m_rcItem.left, m_rcItem.top, GetWidth(), GetHeight(), RING_START_DEGREES,
                static_cast<float>(sweep));
    }
    FillPie(hdc, RING_HOLE_COLOUR, m_rcItem.left + RING_WIDTH, m_rcItem.top + RING_WIDTH, GetWidth() - 2 * RING_WIDTH,
            GetHeight() - 2 * RING_WIDTH, 0.0f, 360.0f);
}

// The ring is colours only; a fore image of the skin would cover it.
void CCircleProgressUI::PaintForeImage(HDC) {}
