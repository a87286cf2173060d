/*
 * Drives real skinned windows through creation, painting, resizing, mouse input, timers and modal
 * closing. Most tests send input to the shared window and then ask which notifications it
 * recorded, while tests of creation or closing make a window of their own. The dialog classes
 * build on one another: one closes itself through a message map, the other also posts its own
 * input so that it runs inside the modal loop. Layout follows painting, so tests force an update
 * before reading new positions.
 */
#include <gtest/gtest.h>

#include "tests/duilib_ui/skin_window.h"
#include "tests/support/wait_for.h"

namespace {

class SkinWindowTest : public SharedWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(s_window, nullptr);
        // Each test starts with the mouse outside and nothing focused.
        s_window->GetPaintManager().SetFocus(nullptr);
        s_window->SendMessage(WM_MOUSELEAVE);
        // Last, so that notifications caused by losing focus and hover are gone before the test
        // looks for its own.
        s_window->Clear();
    }
};

// Notes each event's type before handing it to the button, so the list shows the order of arrival
// and the control still behaves as a button.
class EventRecorder : public CButtonUI {
public:
    std::vector<int> events;
    void DoEvent(TEventUI& event) override
    {
        events.push_back(event.Type);
        CButtonUI::DoEvent(event);
    }
};

TEST_F(SkinWindowTest, TheLayoutSizesTheWindowAndItsFirstPaintRaisesWindowInit)
{
    // A window of its own, because the first paint and the final message come once in a window's
    // life.
    SkinWindow window(MAIN_LAYOUT);
    ASSERT_TRUE(window.CreateAt());
    EXPECT_EQ(window.initWindowCalls, 1);
    RECT rect = {};
    ::GetWindowRect(window, &rect);
    // The size is already that of the layout before anything has been painted.
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
    EXPECT_FALSE(window.Saw(L"windowinit:root"));
    window.ShowAndPaint();
    EXPECT_TRUE(window.Saw(L"windowinit:root"));
    EXPECT_EQ(window.Find(L"btn")->GetPos().top, 30);
    // Forgets the first windowinit, so the check below can only find one raised by the second
    // paint.
    window.Clear();
    ::InvalidateRect(window, nullptr, FALSE);
    ::UpdateWindow(window);
    EXPECT_FALSE(window.Saw(L"windowinit:root")) << "only the first paint raises it";
    window.HideAndDestroy();
    EXPECT_EQ(window.finalMessages, 1);
}

TEST_F(SkinWindowTest, ResizingRaisesWindowSizeAndLaysOutAgain)
{
    ::SetWindowPos(Window(), nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(Window());
    // At a width of 400 the "plain" area reaches to 400; the size is then put back to 300, which
    // later tests on the shared window rely on.
    EXPECT_TRUE(Window().Saw(L"windowsize:root"));
    EXPECT_EQ(Window().Find(L"plain")->GetPos().right, 400);
    ::SetWindowPos(Window(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(Window());
    EXPECT_EQ(Window().Find(L"plain")->GetPos().right, 300);
}

TEST_F(SkinWindowTest, MouseMovesGiveEnterAndLeaveAndAHoverState)
{
    auto* button = static_cast<CButtonUI*>(Window().Find(L"btn"));
    Window().MouseMove(50, 50);
    EXPECT_EQ(Window().GetPaintManager().GetHoverControl(), button);
    // The state is a set of bits, so only the hot bit is tested.
    EXPECT_NE(button->GetButtonState() & UISTATE_HOT, 0u);
    Window().MouseMove(50, 150);
    EXPECT_EQ(button->GetButtonState() & UISTATE_HOT, 0u);
    EXPECT_EQ(Window().GetPaintManager().GetHoverControl(), Window().Find(L"plain"));
    Window().MouseMove(50, 50);
    Window().SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(button->GetButtonState() & UISTATE_HOT, 0u);
    EXPECT_EQ(Window().GetPaintManager().GetHoverControl(), nullptr);
}

TEST_F(SkinWindowTest, EventsReachTheControlInOrder)
{
    auto* recorder = new EventRecorder;
    recorder->SetName(L"recorder");
    // Floating places the recorder at its own rectangle in the root's corner, without taking part
    // in the flow of the other controls.
    recorder->SetFloat(true);
    recorder->SetFloatPos(RECT{0, 0, 40, 40});
    auto* plain = static_cast<CContainerUI*>(Window().Find(L"root"));
    plain->Add(recorder);
    ::UpdateWindow(Window());
    Window().MouseMove(10, 10);
    Window().DoubleClick(10, 10);
    Window().MouseMove(250, 150);
    // Focus arrives before the press that causes it, and the second press comes as a double click
    // instead of another button down. The leave at the end comes from the move to (250, 150),
    // which lies outside the 40 x 40 recorder. No loss of focus is listed, because moving the
    // mouse away does not change the focus.
    const std::vector<int> expected = {UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE, UIEVENT_MOUSEMOVE, UIEVENT_SETFOCUS,
                                       UIEVENT_BUTTONDOWN, UIEVENT_BUTTONUP,  UIEVENT_DBLCLICK,  UIEVENT_BUTTONUP,
                                       UIEVENT_MOUSELEAVE};
    EXPECT_EQ(recorder->events, expected);
    plain->Remove(recorder);
    ::UpdateWindow(Window());
}

TEST_F(SkinWindowTest, AClickRaisesClickAndClickingElsewhereKillsTheFocus)
{
    POINT button = Window().CentreOf(L"btn");
    Window().Click(button.x, button.y);
    EXPECT_TRUE(Window().Saw(L"click:btn"));
    EXPECT_TRUE(Window().Saw(L"setfocus:btn"));
    // This point lies in "plain", which takes the focus over from the button.
    Window().Click(150, 150);
    EXPECT_TRUE(Window().Saw(L"killfocus:btn"));
    EXPECT_EQ(Window().GetPaintManager().GetFocus(), Window().Find(L"plain"));
}

TEST_F(SkinWindowTest, ReleasingOutsideThePressedButtonRaisesNoClick)
{
    POINT button = Window().CentreOf(L"btn");
    Window().MouseMove(button.x, button.y);
    Window().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button.x, button.y));
    // Leaves the button while it is still pressed, so the release lands on "plain" and must not
    // count as a click.
    Window().MouseMove(150, 150);
    Window().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 150));
    EXPECT_FALSE(Window().Saw(L"click:btn"));
}

TEST_F(SkinWindowTest, ControlTimersRunOnWindowTimers)
{
    CControlUI* plain = Window().Find(L"plain");
    ASSERT_TRUE(Window().GetPaintManager().SetTimer(plain, 5, 10));
    int ticks = 0;
    bool ticked = WaitFor([&] {
        MSG message;
        // Takes only this window's timer messages from the queue and dispatches them by hand.
        // Waiting for two ticks shows that the timer repeats.
        while (::PeekMessageW(&message, Window(), WM_TIMER, WM_TIMER, PM_REMOVE)) {
            ::DispatchMessageW(&message);
            ++ticks;
        }
        return ticks >= 2;
    });
    EXPECT_TRUE(ticked);
    // Success here also shows that the timer was still registered after ticking.
    EXPECT_TRUE(Window().GetPaintManager().KillTimer(plain, 5));
}

TEST_F(SkinWindowTest, TheCaptionAreaDragsTheWindowAndControlsDoNot)
{
    // WM_NCHITTEST carries screen coordinates, so the client point is converted first.
    auto hitTest = [&](int x, int y) {
        POINT point = {x, y};
        ::ClientToScreen(Window(), &point);
        return Window().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
    };
    // y 10 lies above the button row, which starts at 30.
    EXPECT_EQ(hitTest(150, 10), HTCAPTION);
    EXPECT_EQ(hitTest(150, 100), HTCLIENT);
}

class DialogWindow : public SkinWindow {
public:
    DialogWindow() : SkinWindow(DIALOG_LAYOUT) {}

protected:
    bool DispatchMessageMap(TNotifyUI& msg) override { return m_map.Dispatch(*this, msg); }

private:
    // IDOK + 40 is 41, which differs from both IDOK and IDCANCEL, so a modal result of 41 can only
    // come from this handler.
    void OnOk(TNotifyUI&) { Close(IDOK + 40); }
    // Only clicks from okbtn are mapped; a click on closebtn finds no entry here.
    CNotifyMap<DialogWindow> m_map = CNotifyMap<DialogWindow>().On(DUI_MSGTYPE_CLICK, L"okbtn", &DialogWindow::OnOk);
};

// The WM_APP range is set aside for an application's own messages, so these two do not collide
// with system ones.
const UINT CLICK_OK = WM_APP + 20;
const UINT PRESS_ESCAPE = WM_APP + 21;

// Posts the input a user would give once the modal loop runs.
class ModalDialog : public DialogWindow {
protected:
    // Posted, not sent: the message stays queued until the modal loop fetches it, whereas a sent
    // one would be handled during creation.
    void InitWindow() override { PostMessage(m_input); }
    LRESULT HandleCustomMessage(UINT message, WPARAM, LPARAM, BOOL& handled) override
    {
        if (message == CLICK_OK) {
            // Laid out first, as the user sees it before clicking.
            ::UpdateWindow(m_hWnd);
            Click(100, 25);
            return 0;
        }
        if (message == PRESS_ESCAPE) {
            // Queued like a real key press, so the loop's filters see it.
            ::PostMessageW(m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
            return 0;
        }
        // Tells the caller that the message was not dealt with here, so normal handling goes on.
        handled = FALSE;
        return 0;
    }

public:
    // Read by InitWindow during creation, so a test has to set it before CreateAt.
    UINT m_input = CLICK_OK;
};

TEST_F(SkinWindowTest, AModalWindowReturnsWhatItsMessageMapClosedItWith)
{
    ModalDialog dialog;
    ASSERT_TRUE(dialog.CreateAt(Window()));
    EXPECT_EQ(dialog.ShowModal(), static_cast<UINT>(IDOK + 40));
    EXPECT_TRUE(dialog.Saw(L"click:okbtn"));
    // By the time ShowModal returns, the dialog's window is destroyed and its owner can take input
    // again.
    EXPECT_FALSE(::IsWindow(dialog));
    EXPECT_TRUE(::IsWindowEnabled(Window()));
}

TEST_F(SkinWindowTest, EscapeClosesAModalWindowAsCancel)
{
    ModalDialog dialog;
    dialog.m_input = PRESS_ESCAPE;
    ASSERT_TRUE(dialog.CreateAt(Window()));
    EXPECT_EQ(dialog.ShowModal(), static_cast<UINT>(IDCANCEL));
}

TEST_F(SkinWindowTest, TheCloseButtonClosesAsCancel)
{
    DialogWindow dialog;
    ASSERT_TRUE(dialog.CreateAt(Window()));
    dialog.ShowAndPaint();
    dialog.Click(100, 75);
    EXPECT_TRUE(dialog.Saw(L"click:closebtn"));
    // The window goes away through queued messages, so each round of waiting pumps the queue
    // before looking at the handle.
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return !::IsWindow(dialog);
    }));
}

TEST_F(SkinWindowTest, ALayoutThatCannotBeBuiltFailsTheCreation)
{
    SkinWindow broken(L"<Window><NoSuchControl/></Window>");
    EXPECT_FALSE(broken.CreateAt());
    // A failed creation must leave no window handle behind.
    EXPECT_FALSE(::IsWindow(broken));
}

}  // namespace
