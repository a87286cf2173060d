#pragma once
// A vertical scroll bar drawn by its owner: a track along the owner's right
// edge with a thumb whose length shows the visible share of the content
// and whose place shows the scroll position. A press on the thumb starts a
// drag; a press on the track above or below it moves by one page. Scrolling
// containers and the combo drop-down both use it.

#include <windows.h>

class CVerticalScrollBar {
public:
    // Width of the bar at 96 DPI.
    static constexpr int WIDTH = 10;

    // The bar's rectangle, the largest scroll position and the visible length.
    void Place(const RECT& bar, int range, int page);
    const RECT& GetRect() const { return m_rcBar; }
    // Shown while there is something to scroll.
    bool IsShown() const;
    bool IsOver(POINT point) const;
    RECT ThumbRect(int pos) const;

    // A press on the bar; returns the scroll position it asks for.
    int Press(POINT point, int pos);
    bool IsDragging() const { return m_bDragging; }
    // The scroll position the dragged thumb stands for at the point.
    int DragTo(POINT point) const;
    void Release() { m_bDragging = false; }

    void Paint(HDC dc, int pos) const;

private:
    int ThumbLength() const;
    int Clamp(int pos) const;

    RECT m_rcBar = {0, 0, 0, 0};
    int m_range = 0;
    int m_page = 0;
    bool m_bDragging = false;
    // Distance from the thumb's top to the point that grabbed it.
    int m_grabOffset = 0;
};
