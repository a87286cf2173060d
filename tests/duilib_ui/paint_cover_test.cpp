// A repaint leaves out what lies under a control whose background fills the
// repainted area: what shows must be what a whole repaint would show.

#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/duilib_ui/skin_window.h"
#include "tests/support/test_images.h"

namespace {

const DWORD GREEN = 0xFF00FF00;
const DWORD WHITE = 0xFFFFFFFF;
const DWORD MAGENTA = 0xFFFF00FF;

// A red ground under a half-dark shade and a blue panel with a yellow spot;
// a green mark lies over the panel's right edge.
const wchar_t COVER_LAYOUT[] = LR"(<Window size="120,60">
  <HorizontalLayout name="ground" bkcolor="#FFFF0000">
    <HorizontalLayout name="shade" float="true" pos="10,10,50,50" bkcolor="#80000000"/>
    <HorizontalLayout name="panel" float="true" pos="60,10,110,50" bkcolor="#FF0000FF">
      <Control name="spot" float="true" pos="10,10,20,20" bkcolor="#FFFFFF00"/>
    </HorizontalLayout>
    <Control name="mark" float="true" pos="100,20,115,30" bkcolor="#FF00FF00"/>
  </HorizontalLayout>
</Window>)";

// Changes a control's colour, then repaints only `area`.
void RecolourAndRepaintOnly(SkinWindow& window, const wchar_t* name, DWORD argb, const RECT& area)
{
    window.Find(name)->SetBkColor(argb);
    ::ValidateRect(window, nullptr);
    ::InvalidateRect(window, &area, FALSE);
    ::UpdateWindow(window);
}

class PaintCoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateAt());
        window.ShowAndPaint();
    }
    void TearDown() override { window.HideAndDestroy(); }

    SkinWindow window{COVER_LAYOUT};
};

TEST_F(PaintCoverTest, UnderATranslucentControlTheGroundIsRepaintedAsItIsNow)
{
    RecolourAndRepaintOnly(window, L"ground", GREEN, RECT{20, 20, 30, 30});
    const WindowScreenshot shot(window);
    EXPECT_TRUE(NearRgb(shot.Rgb(25, 25), 0x007F00)) << std::hex << shot.Rgb(25, 25);
    EXPECT_TRUE(NearRgb(shot.Rgb(15, 15), 0x7F0000)) << "outside the repaint";
}

TEST_F(PaintCoverTest, OverAnOpaqueControlItsChildrenAndWhatComesAfterItAreRepainted)
{
    RecolourAndRepaintOnly(window, L"spot", MAGENTA, RECT{65, 15, 85, 35});
    {
        const WindowScreenshot shot(window);
        EXPECT_EQ(shot.Rgb(75, 25), 0xFF00FFu);
        EXPECT_EQ(shot.Rgb(66, 16), 0x0000FFu);
    }
    RecolourAndRepaintOnly(window, L"mark", WHITE, RECT{95, 15, 108, 35});
    const WindowScreenshot shot(window);
    EXPECT_EQ(shot.Rgb(104, 25), 0xFFFFFFu);
    EXPECT_EQ(shot.Rgb(97, 17), 0x0000FFu);
    EXPECT_EQ(shot.Rgb(112, 25), 0x00FF00u) << "outside the repaint";
}

}  // namespace
