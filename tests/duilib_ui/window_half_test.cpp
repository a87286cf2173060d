/*
 * Checks what a paint manager adds around its window's messages: filters that can swallow them,
 * the shown state, a DPI change across all managers, and tool tips. The tests work on one window
 * shared through the fixture, so SetUp drops focus and hover, and tests put back any scale, filter
 * or text they changed. Messages are mostly sent straight to the window, and the outcome is read
 * from the recorded notifications, control positions or the tool tip window.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "tests/duilib_ui/skin_window.h"

namespace {

class WindowHalfTest : public SharedWindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so tests can use the
        // window without checking it again.
        ASSERT_NE(s_window, nullptr);
        s_window->GetPaintManager().SetFocus(nullptr);
        s_window->SendMessage(WM_MOUSELEAVE);
        // Cleared last, since dropping the focus and the hover can itself raise notifications that
        // a later Saw would find.
        s_window->Clear();
    }
};

class ButtonDownSwallower : public IMessageFilterUI {
public:
    int swallowed = 0;
    LRESULT MessageHandler(UINT message, WPARAM, LPARAM, bool& handled) override
    {
        // Other messages keep the handled flag they came with, so a button release still passes
        // through.
        if (message == WM_LBUTTONDOWN) {
            handled = true;
            ++swallowed;
        }
        return 0;
    }
};

TEST_F(WindowHalfTest, AMessageFilterThatHandlesAMessageKeepsItFromTheControls)
{
    ButtonDownSwallower filter;
    ASSERT_TRUE(Window().GetPaintManager().AddMessageFilter(&filter));
    // The refused second add also means the single removal below is enough to let clicks through
    // again.
    EXPECT_FALSE(Window().GetPaintManager().AddMessageFilter(&filter)) << "added once";
    POINT button = Window().CentreOf(L"btn");
    Window().Click(button.x, button.y);
    EXPECT_EQ(filter.swallowed, 1);
    EXPECT_FALSE(Window().Saw(L"click:btn"));
    // The filter lives on this test's stack while the window is shared, so it has to be taken out
    // before the test ends.
    ASSERT_TRUE(Window().GetPaintManager().RemoveMessageFilter(&filter));
    Window().Click(button.x, button.y);
    EXPECT_TRUE(Window().Saw(L"click:btn"));
}

TEST_F(WindowHalfTest, PreFiltersSeeTheQueuedMessagesOfTheirWindow)
{
    ButtonDownSwallower filter;
    ASSERT_TRUE(Window().GetPaintManager().AddPreMessageFilter(&filter));
    // Built by hand and never queued. TranslateMessage is static, so the window handle in the
    // message is what ties it to this manager's filters.
    MSG message = {Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 35), 0, {0, 0}};
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&message));
    message.message = WM_LBUTTONUP;
    EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&message));
    Window().GetPaintManager().RemovePreMessageFilter(&filter);
    message.message = WM_LBUTTONDOWN;
    EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&message));
}

TEST_F(WindowHalfTest, TheManagerTellsWhetherItsWindowIsShown)
{
    ::ShowWindow(Window(), SW_HIDE);
    EXPECT_FALSE(Window().GetPaintManager().IsPaintWindowShown());
    Window().ShowAndPaint();
    EXPECT_TRUE(Window().GetPaintManager().IsPaintWindowShown());
    CPaintManagerUI windowless;
    EXPECT_TRUE(windowless.IsPaintWindowShown());
}

// A negative lfHeight asks for a character height and a positive one for a cell height; dropping
// the sign lets sizes be compared directly.
int FontHeight(HFONT font)
{
    LOGFONTW description = {};
    ::GetObjectW(font, sizeof(description), &description);
    return description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
}

TEST_F(WindowHalfTest, SetAllDpiScalesEveryWindowItsLayoutAndItsFonts)
{
    // A second manager without a window, to show that the change reaches more than the one being
    // painted.
    CPaintManagerUI other;
    CPaintManagerUI& manager = Window().GetPaintManager();
    ASSERT_TRUE(manager.GetFontTable().HasFont(0)) << "the layout's font is made at the first paint";
    const int before = FontHeight(manager.GetFont(0));
    CPaintManagerUI::SetAllDPI(144);
    EXPECT_EQ(manager.GetDPI(), 144);
    EXPECT_EQ(other.GetDPI(), 144);
    EXPECT_EQ(manager.Scale(10), 15);
    // 144 / 96 is 3 / 2, so a font of height 12 would become 18.
    EXPECT_EQ(FontHeight(manager.GetFont(0)), before * 3 / 2);
    ::UpdateWindow(Window());
    RECT client = {};
    ::GetClientRect(Window(), &client);
    // The 300 x 200 window grows by half.
    EXPECT_EQ(client.right, 450);
    EXPECT_EQ(client.bottom, 300);
    const RECT button = Window().Find(L"btn")->GetPos();
    // The button's top goes from 30 to 45 and its width from 100 to 150.
    EXPECT_EQ(button.top, 45);
    EXPECT_EQ(button.right - button.left, 150);
    // Back to 96, because later tests use the same window and expect unscaled positions.
    CPaintManagerUI::SetAllDPI(96);
    EXPECT_EQ(FontHeight(manager.GetFont(0)), before);
    ::UpdateWindow(Window());
    EXPECT_EQ(Window().Find(L"btn")->GetPos().right, 100);
}

// Rests the mouse on the "plain" area; the tool tip window, null without one.
HWND HoverOverPlain(SkinWindow& window)
{
    POINT plain = window.CentreOf(L"plain");
    window.MouseMove(plain.x, plain.y);
    // The hover message is sent directly, so the test does not wait for the system's hover time.
    window.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(plain.x, plain.y));
    return ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
}

std::wstring ToolTipText(HWND tip, HWND window)
{
    wchar_t text[64] = {};
    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = window;
    // The tool is looked up by owner and id together, and here the window's handle serves as both.
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    return text;
}

TEST_F(WindowHalfTest, HoveringShowsTheControlsToolTip)
{
    HWND tip = HoverOverPlain(Window());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip));
    EXPECT_EQ(ToolTipText(tip, Window()), L"plain area");
    Window().MouseMove(50, 50);
    EXPECT_FALSE(::IsWindowVisible(tip)) << "moving to another control hides it";
}

TEST_F(WindowHalfTest, TheWindowChoosesTheToolTipText)
{
    Window().toolTipText = L"from the window";
    HWND tip = HoverOverPlain(Window());
    // Cleared before the assertions, since a failing ASSERT leaves the test and the text would
    // stay in the shared window.
    Window().toolTipText.clear();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ToolTipText(tip, Window()), L"from the window");
    Window().MouseMove(50, 50);
}

}  // namespace
