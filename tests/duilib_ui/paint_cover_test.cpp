// A repaint leaves out what lies under a control whose background fills the
// repainted area: what shows must be what a whole repaint would show.

#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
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

class CoverWindow : public WindowImplBase {
public:
    CControlUI* Find(const wchar_t* name) { return m_pm.FindControl(name); }
    // Changes a control's colour, then repaints only `area`.
    void RecolourAndRepaintOnly(const wchar_t* name, DWORD argb, const RECT& area)
    {
        Find(name)->SetBkColor(argb);
        ::ValidateRect(m_hWnd, nullptr);
        ::InvalidateRect(m_hWnd, &area, FALSE);
        ::UpdateWindow(m_hWnd);
    }

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantCoverWindow"; }
    CDuiString GetSkinFile() override { return CDuiString(COVER_LAYOUT); }
};

class PaintCoverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.Create(nullptr, L"cover", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 10, 10), nullptr);
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        ::UpdateWindow(window);
    }
    void TearDown() override
    {
        // Hidden first: destroying a shown window is slow on a bare X server.
        ::ShowWindow(window, SW_HIDE);
        ::DestroyWindow(window);
    }

    CoverWindow window;
};

TEST_F(PaintCoverTest, UnderATranslucentControlTheGroundIsRepaintedAsItIsNow)
{
    window.RecolourAndRepaintOnly(L"ground", GREEN, RECT{20, 20, 30, 30});
    const WindowScreenshot shot(window);
    EXPECT_TRUE(NearRgb(shot.Rgb(25, 25), 0x007F00)) << std::hex << shot.Rgb(25, 25);
    EXPECT_TRUE(NearRgb(shot.Rgb(15, 15), 0x7F0000)) << "outside the repaint";
}

TEST_F(PaintCoverTest, OverAnOpaqueControlItsChildrenAndWhatComesAfterItAreRepainted)
{
    window.RecolourAndRepaintOnly(L"spot", MAGENTA, RECT{65, 15, 85, 35});
    {
        const WindowScreenshot shot(window);
        EXPECT_EQ(shot.Rgb(75, 25), 0xFF00FFu);
        EXPECT_EQ(shot.Rgb(66, 16), 0x0000FFu);
    }
    window.RecolourAndRepaintOnly(L"mark", WHITE, RECT{95, 15, 108, 35});
    const WindowScreenshot shot(window);
    EXPECT_EQ(shot.Rgb(104, 25), 0xFFFFFFu);
    EXPECT_EQ(shot.Rgb(97, 17), 0x0000FFu);
    EXPECT_EQ(shot.Rgb(112, 25), 0x00FF00u) << "outside the repaint";
}

}  // namespace
