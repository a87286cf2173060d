#include <gtest/gtest.h>

#include "platform/duilib/scoped_clip.h"
#include "tests/support/test_images.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;

void FillAllBlack(HDC dc)
{
    const RECT all = {0, 0, 8, 1};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
}

}  // namespace

// Pixels 0-7 of one row; the canvas starts white, and what a fill reaches
// turns black.
TEST(ScopedClipTest, NarrowsToTheAreaAndGivesThePreviousClipBack)
{
    struct Case {
        bool outerClip;         // pixels 2-5 clipped before the scope
        const char* expected;   // after a fill inside the scope and one after it
    };
    const Case cases[] = {
        {false, "bbbbbbbb"},  // the scope's own x 3-6 first, then everything
        {true, "wwbbbbww"},   // the scope inside 2-5 first, then 2-5 again
    };
    for (const Case& c : cases) {
        TestCanvas canvas(8, 1, WHITE);
        HDC dc = canvas.DC();
        if (c.outerClip) {
            ::IntersectClipRect(dc, 2, 0, 6, 1);
        }
        {
            const CScopedClip clip(dc, RECT{3, 0, 7, 1});
            FillAllBlack(dc);
            ::GdiFlush();
            for (int x = 0; x < 8; ++x) {
                EXPECT_EQ(canvas.Rgb(x, 0), x >= 3 && x < (c.outerClip ? 6 : 7) ? BLACK : WHITE) << x;
            }
        }
        FillAllBlack(dc);
        ::GdiFlush();
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(canvas.Rgb(x, 0), c.expected[x] == 'b' ? BLACK : WHITE) << c.outerClip << " " << x;
        }
        ::SelectClipRgn(dc, nullptr);
    }
}
