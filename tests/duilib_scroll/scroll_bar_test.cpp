/*
 * Checks the arithmetic of the vertical scroll bar without a window. Place gives the bar its
 * rectangle, scroll range and page; ThumbRect, Press and DragTo then convert between positions and
 * pixels. The caller holds the scroll position and passes it in, and Press and DragTo return the
 * new one.
 */
#include <gtest/gtest.h>

#include "platform/duilib/scroll_bar.h"

namespace {

// A 100 px track showing 100 of 400 px: the thumb is a quarter of it.
CVerticalScrollBar QuarterBar()
{
    CVerticalScrollBar bar;
    bar.Place(RECT{0, 0, 10, 100}, 300, 100);
    return bar;
}

TEST(ScrollBarTest, TheThumbShowsTheVisibleShareAtTheScrollPosition)
{
    const CVerticalScrollBar bar = QuarterBar();
    const struct {
        int pos;
        int top;
    } cases[] = {{0, 0}, {150, 37}, {300, 75}, {-20, 0}, {999, 75}};
    // The thumb travels 100 - 25 = 75 px over a range of 300, so position 150 gives 37.5, cut to
    // 37. Positions outside 0 to 300 are clamped.
    for (const auto& c : cases) {
        const RECT thumb = bar.ThumbRect(c.pos);
        EXPECT_EQ(thumb.top, c.top) << "pos " << c.pos;
        EXPECT_EQ(thumb.bottom - thumb.top, 25) << "pos " << c.pos;
    }
}

TEST(ScrollBarTest, AVeryLongContentKeepsAThumbLargeEnoughToGrab)
{
    CVerticalScrollBar bar;
    bar.Place(RECT{0, 0, 10, 100}, 100000, 100);
    const RECT thumb = bar.ThumbRect(100000);
    // The true share, 100 * 100 / 100100, is under one pixel, so a least height of 12 applies.
    EXPECT_EQ(thumb.bottom - thumb.top, 12);
    EXPECT_EQ(thumb.bottom, 100);
}

TEST(ScrollBarTest, NothingToScrollHidesTheBar)
{
    CVerticalScrollBar bar;
    bar.Place(RECT{0, 0, 10, 100}, 0, 100);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(bar.IsOver(POINT{5, 50}));
    EXPECT_EQ(bar.Press(POINT{5, 50}, 0), 0);
    EXPECT_FALSE(bar.IsDragging());
}

TEST(ScrollBarTest, APressOnTheTrackMovesOnePageTowardsIt)
{
    const struct {
        int pos;
        int y;
        int expected;
    } cases[] = {
        {0, 90, 100},     // below the thumb
        {300, 5, 200},    // above the thumb
        {250, 90, 300},   // a page would pass the end
        {50, 1, 0},       // a page would pass the start
    };
    for (const auto& c : cases) {
        CVerticalScrollBar bar = QuarterBar();
        // At position 250 the thumb spans 62 to 87, so y 90 is below it.
        EXPECT_EQ(bar.Press(POINT{5, c.y}, c.pos), c.expected) << "pos " << c.pos << " y " << c.y;
        EXPECT_FALSE(bar.IsDragging());
    }
    CVerticalScrollBar bar = QuarterBar();
    EXPECT_EQ(bar.Press(POINT{50, 90}, 0), 0) << "a press beside the bar does nothing";
}

TEST(ScrollBarTest, DraggingTheThumbMapsTheMouseToThePosition)
{
    CVerticalScrollBar bar = QuarterBar();
    // Grabbed 10 px below the thumb's top, at position 0.
    EXPECT_EQ(bar.Press(POINT{5, 10}, 0), 0);
    ASSERT_TRUE(bar.IsDragging());
    const struct {
        int y;
        int expected;
    } cases[] = {{10, 0}, {35, 100}, {85, 300}, {-40, 0}, {500, 300}};
    for (const auto& c : cases) {
        // The grab offset of 10 comes off first: y 35 puts the top at 25, and 25 * 300 / 75 = 100.
        // The x of 200 shows that a drag goes on beside the bar.
        EXPECT_EQ(bar.DragTo(POINT{200, c.y}), c.expected) << "y " << c.y;
    }
    bar.Release();
    EXPECT_FALSE(bar.IsDragging());
}

}  // namespace
