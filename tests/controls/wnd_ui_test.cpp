/*
 * Checks that a control hosting a native window keeps that window's place and visibility in step
 * with its own. SetUp creates a real host window, attaches a layout with one floating control and
 * runs the layout, so the control has its rectangle before a test attaches a window to it. Each
 * test then creates a child or a pop-up, attaches it and asks Windows where it is and whether it
 * shows.
 */
#include <gtest/gtest.h>

#include "panels/controls/wnd_ui.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/window_wnd.h"

namespace {

class HostWindow : public CWindowWnd {
protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantWndUiHost"; }
};

// Where a window is, in the host's client coordinates.
RECT PlaceIn(HWND host, HWND window)
{
    // GetWindowRect answers in screen coordinates; mapping from a null window to the host turns
    // the two corners into the host's client coordinates.
    RECT area = {};
    ::GetWindowRect(window, &area);
    ::MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A host window at (100, 80) with a layout holding one hosting control at
// (10, 20, 110, 70) of its client area.
class WndUITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The host must be visible itself, since IsWindowVisible reports a child as hidden
        // whenever one of its parents is.
        ASSERT_NE(host.Create(nullptr, L"host", WS_POPUP | WS_VISIBLE, 0, 100, 80, 300, 200), nullptr);
        manager.Init(host.GetHWND());
        root = new CVerticalLayoutUI;
        wnd = new CWndUI;
        wnd->SetFloat(true);
        wnd->SetFloatPos(RECT{10, 20, 110, 70});
        root->Add(wnd);
        ASSERT_TRUE(manager.AttachDialog(root));
        manager.UpdateLayout(RECT{0, 0, 300, 200});
    }
    void TearDown() override
    {
        // The child and the pop-up go first: destroying the host also destroys its children and
        // owned windows, which would leave these handles stale. Each is null in tests that did not
        // create it.
        for (HWND window : {child, popup}) {
            if (window != nullptr) {
                ::DestroyWindow(window);
            }
        }
        ::DestroyWindow(host.GetHWND());
    }

    HWND MakeChild()
    {
        // The window starts hidden, 5 by 5 at the origin, so a test that finds it shown at the
        // control's rectangle knows that Attach did both.
        child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.GetHWND(), nullptr, nullptr, nullptr);
        return child;
    }

    HostWindow host;
    CPaintManagerUI manager;
    CVerticalLayoutUI* root = nullptr;
    CWndUI* wnd = nullptr;
    HWND child = nullptr;
    HWND popup = nullptr;
};

TEST_F(WndUITest, HostedChildWindowTakesTheControlsRectangleAndFollowsItsMoves)
{
    ASSERT_NE(MakeChild(), nullptr);
    wnd->Attach(child);
    EXPECT_TRUE(SameRect(PlaceIn(host.GetHWND(), child), RECT{10, 20, 110, 70}));
    EXPECT_TRUE(::IsWindowVisible(child));
    wnd->SetPos(RECT{30, 40, 80, 60});
    EXPECT_TRUE(SameRect(PlaceIn(host.GetHWND(), child), RECT{30, 40, 80, 60}));
}

TEST_F(WndUITest, HostedWindowHidesAndShowsWithTheControlAndItsLayout)
{
    ASSERT_NE(MakeChild(), nullptr);
    wnd->Attach(child);
    wnd->SetVisible(false);
    EXPECT_FALSE(::IsWindowVisible(child));
    wnd->SetVisible(true);
    EXPECT_TRUE(::IsWindowVisible(child));
    // Hiding the layout must reach the hosted window as well, although the control's own
    // visibility was not touched.
    root->SetVisible(false);
    EXPECT_FALSE(::IsWindowVisible(child));
    root->SetVisible(true);
    EXPECT_TRUE(::IsWindowVisible(child));
}

TEST_F(WndUITest, HostedPopUpIsPlacedOnTheScreenOverTheControl)
{
    popup = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 5, 5, host.GetHWND(), nullptr,
                              nullptr, nullptr);
    ASSERT_NE(popup, nullptr);
    wnd->Attach(popup);
    RECT screen = {};
    ::GetWindowRect(popup, &screen);
    POINT origin = {0, 0};
    ::ClientToScreen(host.GetHWND(), &origin);
    // A pop-up is placed in screen coordinates, so the client origin is added: with the origin at
    // (100, 80) the expected rectangle is (110, 100, 210, 150).
    EXPECT_TRUE(SameRect(screen, RECT{origin.x + 10, origin.y + 20, origin.x + 110, origin.y + 70}));
}

TEST_F(WndUITest, ControlWithoutAHostedWindowMovesAlone)
{
    ASSERT_NE(MakeChild(), nullptr);
    wnd->Attach(child);
    // Detach hands the window back and leaves it where it was, still shown; the later move and
    // hide affect the control alone.
    EXPECT_EQ(wnd->Detach(), child);
    wnd->SetPos(RECT{50, 50, 60, 60});
    wnd->SetVisible(false);
    EXPECT_TRUE(SameRect(PlaceIn(host.GetHWND(), child), RECT{10, 20, 110, 70}));
    EXPECT_TRUE(::IsWindowVisible(child));
    EXPECT_EQ(wnd->GetHostedWindow(), nullptr);
}

}  // namespace
