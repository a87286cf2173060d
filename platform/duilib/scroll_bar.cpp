/*
 * Turns a scroll range and page length into a thumb on a track, and mouse points back into scroll
 * positions. The object keeps the geometry and the drag state but not the position: the caller
 * passes it in and gets the new one from Press or DragTo. Place must come first, since the other
 * methods work from the rectangle, range and page it records.
 */
#include "platform/duilib/scroll_bar.h"

#include <algorithm>

#include "platform/duilib/render_engine.h"
#include "platform/duilib/ui_values.h"

namespace {

constexpr DWORD TRACK_COLOR = 0xFFE8E8E8;
constexpr DWORD THUMB_COLOR = 0xFFA0A0A0;
constexpr DWORD DRAGGED_THUMB_COLOR = 0xFF707070;
// The thumb stays large enough to grab however long the content is.
constexpr int MIN_THUMB_LENGTH = 12;

}  // namespace

void CVerticalScrollBar::Place(const RECT& bar, int range, int page)
{
    m_rcBar = bar;
    m_range = std::max(0, range);
    m_page = std::max(0, page);
    if (!IsShown()) {
        m_bDragging = false;
    }
}

bool CVerticalScrollBar::IsShown() const
{
    return m_range > 0 && RectHeight(m_rcBar) > 0 && RectWidth(m_rcBar) > 0;
}

bool CVerticalScrollBar::IsOver(POINT point) const
{
    return IsShown() && IsPointInRectUI(m_rcBar, point);
}

int CVerticalScrollBar::ThumbLength() const
{
    const int track = RectHeight(m_rcBar);
    // A track of 100 with page 50 and range 150 gives 100 * 50 / 200 = 25. The divisor is at least
    // 1, so zero page and range do not divide by zero.
    const long long share = static_cast<long long>(track) * m_page / std::max(1, m_page + m_range);
    return std::min(track, std::max(static_cast<int>(share), std::min(track, MIN_THUMB_LENGTH)));
}

RECT CVerticalScrollBar::ThumbRect(int pos) const
{
    const int travel = RectHeight(m_rcBar) - ThumbLength();
    const int top = m_rcBar.top + (m_range > 0 ? static_cast<int>(static_cast<long long>(travel) * Clamp(pos) / m_range) : 0);
    return RECT{m_rcBar.left, top, m_rcBar.right, top + ThumbLength()};
}

int CVerticalScrollBar::Clamp(int pos) const
{
    return std::max(0, std::min(pos, m_range));
}

int CVerticalScrollBar::Press(POINT point, int pos)
{
    if (!IsOver(point)) {
        return pos;
    }
    const RECT thumb = ThumbRect(pos);
    if (point.y < thumb.top) {
        return Clamp(pos - m_page);
    }
    if (point.y >= thumb.bottom) {
        return Clamp(pos + m_page);
    }
    m_bDragging = true;
    // DragTo subtracts this offset, so the thumb's top does not jump to the mouse.
    m_grabOffset = point.y - thumb.top;
    return pos;
}

int CVerticalScrollBar::DragTo(POINT point) const
{
    const int travel = RectHeight(m_rcBar) - ThumbLength();
    // A thumb that fills the track has nowhere to go, and the division below needs a nonzero
    // travel.
    if (travel <= 0) {
        return 0;
    }
    const int thumbTop = point.y - m_grabOffset - m_rcBar.top;
    // Rounded to the nearest position, so the thumb follows the mouse exactly.
    const long long scaled = static_cast<long long>(thumbTop) * m_range;
    // With travel 75 and range 150, a thumb top of 37 gives (5550 + 37) / 75 = 74; a negative top
    // clamps to 0.
    return Clamp(static_cast<int>((scaled + (scaled >= 0 ? travel / 2 : -travel / 2)) / travel));
}

void CVerticalScrollBar::Paint(HDC dc, int pos) const
{
    if (!IsShown()) {
        return;
    }
    CRenderEngine::DrawColor(dc, m_rcBar, TRACK_COLOR);
    RECT thumb = ThumbRect(pos);
    // A slim gap keeps the thumb apart from the track's edges.
    thumb.left += 2;
    thumb.right -= 2;
    CRenderEngine::DrawColor(dc, thumb, m_bDragging ? DRAGGED_THUMB_COLOR : THUMB_COLOR);
}
