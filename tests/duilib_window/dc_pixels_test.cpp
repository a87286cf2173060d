/*
 * Checks when drawing code may write straight into a surface's pixels and when it must go through
 * GDI. Each test sets up a device context's clip or origin, asks DirectPixelsOf for an area, and
 * looks at the answer and the clip it hands back. Clips and origins persist in the context, so
 * they are reset between steps.
 */
#include <gtest/gtest.h>

#include "platform/duilib/dc_pixels.h"

namespace {

void ExpectRect(const RECT& actual, const RECT& expected)
{
    EXPECT_TRUE(::EqualRect(&actual, &expected))
        << actual.left << "," << actual.top << "," << actual.right << "," << actual.bottom;
}

// The full area of the 40 x 30 surface the fixture creates.
const RECT WHOLE = {0, 0, 40, 30};

class DcPixelsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(surface.Create(40, 30)); }

    CImageBits surface;
};

TEST_F(DcPixelsTest, TheSurfacesOwnDcGivesItsPixelsAndItsClipWithinTheSurface)
{
    HDC dc = surface.GetDC();
    TDcPixels target;
    ASSERT_TRUE(DirectPixelsOf(dc, surface, WHOLE, target));
    EXPECT_EQ(target.pixels, surface.GetPixels());
    // The stride counts pixels, not bytes: 40 for a width of 40.
    EXPECT_EQ(target.stride, 40u);
    ExpectRect(target.clip, RECT{0, 0, 40, 30});

    // Reaches past the surface on three sides, so the expected clip is cut to 5,0,40,20. Selecting
    // a region copies it, so this handle stays the test's own to delete.
    HRGN clip = ::CreateRectRgn(5, -10, 60, 20);
    ::SelectClipRgn(dc, clip);
    ASSERT_TRUE(DirectPixelsOf(dc, surface, WHOLE, target));
    ExpectRect(target.clip, RECT{5, 0, 40, 20});

    ::IntersectClipRect(dc, 50, 0, 60, 10);
    ASSERT_TRUE(DirectPixelsOf(dc, surface, WHOLE, target));
    // What is left of the clip, x 50 to 60, lies right of the surface. The call still succeeds,
    // and the empty clip means there is nothing to draw.
    EXPECT_TRUE(::IsRectEmpty(&target.clip));
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(clip);
}

// A light frame's clip is the keys it changed: drawing one of them may go
// straight to the pixels, drawing across the clip's edge may not.
TEST_F(DcPixelsTest, AClipOfSeveralRectanglesGivesTheAreaItHoldsWhole)
{
    HDC dc = surface.GetDC();
    HRGN twoKeys = ::CreateRectRgn(0, 0, 10, 10);
    HRGN second = ::CreateRectRgn(20, 20, 30, 30);
    ::CombineRgn(twoKeys, twoKeys, second, RGN_OR);
    ::SelectClipRgn(dc, twoKeys);
    TDcPixels target;
    ASSERT_TRUE(DirectPixelsOf(dc, surface, RECT{20, 20, 30, 30}, target));
    ExpectRect(target.clip, RECT{20, 20, 30, 30});
    // Inside the first key, so the clip handed back is the area asked for, not the whole key.
    ASSERT_TRUE(DirectPixelsOf(dc, surface, RECT{2, 3, 8, 9}, target));
    ExpectRect(target.clip, RECT{2, 3, 8, 9});
    // The first key ends at x 10, so the columns from 10 to 15 are clipped away.
    EXPECT_FALSE(DirectPixelsOf(dc, surface, RECT{5, 5, 15, 10}, target));
    EXPECT_FALSE(DirectPixelsOf(dc, surface, WHOLE, target));
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(second);
    ::DeleteObject(twoKeys);
}

// Drawing code then goes through GDI, which knows what these mean.
TEST_F(DcPixelsTest, AnotherDcAClipOfSeveralRectanglesOrMovedCoordinatesAreLeftToGdi)
{
    HDC dc = surface.GetDC();
    TDcPixels target;
    CImageBits other;
    ASSERT_TRUE(other.Create(40, 30));
    // A surface of equal size, but its context draws into different pixels.
    EXPECT_FALSE(DirectPixelsOf(other.GetDC(), surface, WHOLE, target));

    HRGN twoKeys = ::CreateRectRgn(0, 0, 10, 10);
    HRGN second = ::CreateRectRgn(20, 20, 30, 30);
    ::CombineRgn(twoKeys, twoKeys, second, RGN_OR);
    ::SelectClipRgn(dc, twoKeys);
    EXPECT_FALSE(DirectPixelsOf(dc, surface, WHOLE, target));
    ::SelectClipRgn(dc, nullptr);
    ::DeleteObject(second);
    ::DeleteObject(twoKeys);

    ::SetViewportOrgEx(dc, 3, 0, nullptr);
    // With a moved origin, logical (0, 0) is no longer the first pixel, so coordinates could not
    // be used as pixel positions.
    EXPECT_FALSE(DirectPixelsOf(dc, surface, WHOLE, target));
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 2, nullptr);
    EXPECT_FALSE(DirectPixelsOf(dc, surface, WHOLE, target));
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    // Succeeds again once both origins are back, which shows that the moved origins alone caused
    // the refusals.
    EXPECT_TRUE(DirectPixelsOf(dc, surface, WHOLE, target));
}

}  // namespace
