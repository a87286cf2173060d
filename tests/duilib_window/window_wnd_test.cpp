/*
 * Exercises the window wrapper against real windows: creation, modal loops, centring,
 * superclassing and subclassing. TestWindow turns a few private messages into calls such as Close
 * or DestroyWindow and counts what reaches it, so a test can post a message and then read the
 * counters. The modal tests queue their message or set their timer before ShowModal, because that
 * call does not return until its loop ends. The fixture supplies a visible owner window whose
 * enabled state and position the tests check or change.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/duilib/window_wnd.h"

namespace {

const UINT CLOSE_WITH_RESULT = WM_APP + 1;  // wParam: the result
const UINT DESTROY_NOW = WM_APP + 2;
const UINT QUIT_NOW = WM_APP + 3;
const UINT_PTR CLOSE_TIMER = 7;
const UINT MODAL_RESULT_OF_TIMER = 42;

class TestWindow : public CWindowWnd {
public:
    int finalMessages = 0;
    int customMessages = 0;
    // Starts as true so that a timer that never fires fails the test instead of passing it.
    bool ownerEnabledWhileModal = true;
    HWND owner = nullptr;

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantTestWindow"; }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_TIMER:
            if (wParam == CLOSE_TIMER) {
                ::KillTimer(m_hWnd, CLOSE_TIMER);
                // Read before Close, while the modal loop still runs and the owner should be
                // disabled.
                ownerEnabledWhileModal = owner != nullptr && ::IsWindowEnabled(owner);
                Close(MODAL_RESULT_OF_TIMER);
                return 0;
            }
            break;
        case CLOSE_WITH_RESULT:
            Close(static_cast<UINT>(wParam));
            return 0;
        // Destroys the window without going through Close, so no result is ever given.
        case DESTROY_NOW:
            ::DestroyWindow(m_hWnd);
            return 0;
        // The quit code 3 lets a test recognise this very request when it comes out of the queue
        // again.
        case QUIT_NOW:
            ::PostQuitMessage(3);
            return 0;
        case WM_APP + 9:
            ++customMessages;
            // The system's default handling answers an unknown message with 0, so 99 proves that
            // this object handled it.
            return 99;
        default:
            break;
        }
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }

    // Counts the calls, so that a test can show the window's end was reported exactly once.
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

// Deletes itself when its window goes, as message boxes do.
class SelfDeletingWindow : public TestWindow {
public:
    // The flag belongs to the caller and must outlive the object, since the destructor writes to
    // it.
    explicit SelfDeletingWindow(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingWindow() override { *m_deleted = true; }

protected:
    // The object must come from new, and nothing may touch its members after this call.
    void OnFinalMessage(HWND) override { delete this; }

private:
    bool* m_deleted;
};

// Plain pop-ups: the X server of the test display has no window manager to
// wait for.
const DWORD POPUP_STYLE = WS_POPUP;

class WindowWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without an owner window.
        ASSERT_NE(ownerWindow.Create(nullptr, L"owner", POPUP_STYLE, 0, 100, 100, 400, 300), nullptr);
        // Shown without taking the activation: destroying an activated
        // window waits for a window manager that a bare X server lacks.
        ::SetWindowPos(ownerWindow.GetHWND(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    void TearDown() override
    {
        // The owner may already be gone by now, so its handle is checked before it is destroyed.
        if (::IsWindow(ownerWindow.GetHWND())) {
            ::DestroyWindow(ownerWindow.GetHWND());
        }
    }

    HWND CreateModal(TestWindow& window)
    {
        // Stored before the window exists, so that the timer handler can look at the owner's
        // state.
        window.owner = ownerWindow.GetHWND();
        return window.Create(ownerWindow.GetHWND(), L"modal", POPUP_STYLE, 0, 0, 0, 200, 120);
    }

    TestWindow ownerWindow;
};

TEST_F(WindowWndTest, CreateTiesTheWindowToTheObjectUntilItIsDestroyed)
{
    TestWindow window;
    const HWND handle = window.Create(nullptr, L"plain", POPUP_STYLE, 0, 10, 10, 100, 80);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(window.GetHWND(), handle);
    EXPECT_EQ(static_cast<HWND>(window), handle);
    // An object that already holds a window must refuse to create a second one.
    EXPECT_EQ(window.Create(nullptr, L"again", POPUP_STYLE, 0), nullptr);
    EXPECT_EQ(window.SendMessage(WM_APP + 9), 99);
    EXPECT_EQ(window.customMessages, 1);
    ASSERT_TRUE(::DestroyWindow(handle));
    EXPECT_EQ(window.GetHWND(), nullptr);
    EXPECT_EQ(window.finalMessages, 1);
}

TEST_F(WindowWndTest, AWindowOfTheClassMadeWithoutAnObjectIsLeftToTheSystem)
{
    TestWindow registrar;
    ASSERT_TRUE(registrar.RegisterWindowClass());
    // The last argument is null, so the window procedure gets no object to tie to this window. The
    // message must then end in the default handling, which returns 0, and not in the object that
    // registered the class.
    const HWND stray = ::CreateWindowExW(0, L"QorantTestWindow", L"stray", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(::SendMessageW(stray, WM_APP + 9, 0, 0), 0);
    EXPECT_TRUE(::DestroyWindow(stray));
    EXPECT_EQ(registrar.customMessages, 0);
}

TEST_F(WindowWndTest, AModalWindowReturnsTheResultGivenFromATimer)
{
    TestWindow modal;
    ASSERT_NE(CreateModal(modal), nullptr);
    // Set before ShowModal, whose loop is what delivers the timer message.
    ASSERT_NE(::SetTimer(modal.GetHWND(), CLOSE_TIMER, 10, nullptr), 0u);
    EXPECT_EQ(modal.ShowModal(), MODAL_RESULT_OF_TIMER);
    EXPECT_FALSE(modal.ownerEnabledWhileModal);
    EXPECT_TRUE(::IsWindowEnabled(ownerWindow.GetHWND()));
    EXPECT_EQ(modal.GetHWND(), nullptr);
    EXPECT_EQ(modal.finalMessages, 1);
}

TEST_F(WindowWndTest, AModalWindowReturnsTheResultOfAPostedClose)
{
    const struct {
        UINT message;
        WPARAM wParam;
        UINT expected;
    } cases[] = {
        {CLOSE_WITH_RESULT, 7, 7},
        {CLOSE_WITH_RESULT, 0, 0},
        {DESTROY_NOW, 0, 0},  // gone without a result
        {WM_CLOSE, 0, 0},     // the system's close
    };
    for (const auto& test : cases) {
        TestWindow modal;
        ASSERT_NE(CreateModal(modal), nullptr);
        // The message waits in the queue until the loop of ShowModal takes it out, so the window
        // closes on its first messages.
        modal.PostMessage(test.message, test.wParam);
        EXPECT_EQ(modal.ShowModal(), test.expected) << test.message;
        EXPECT_TRUE(::IsWindowEnabled(ownerWindow.GetHWND()));
        EXPECT_EQ(modal.finalMessages, 1);
    }
}

TEST_F(WindowWndTest, AnOwnerDisabledBeforehandStaysDisabled)
{
    ::EnableWindow(ownerWindow.GetHWND(), FALSE);
    // ShowModal must remember that the owner was already disabled and not enable it on the way
    // out.
    TestWindow modal;
    ASSERT_NE(CreateModal(modal), nullptr);
    modal.PostMessage(CLOSE_WITH_RESULT, 4);
    EXPECT_EQ(modal.ShowModal(), 4u);
    EXPECT_FALSE(::IsWindowEnabled(ownerWindow.GetHWND()));
}

TEST_F(WindowWndTest, AModalWindowMayDeleteItselfWhenItGoes)
{
    bool deleted = false;
    auto* modal = new SelfDeletingWindow(&deleted);
    ASSERT_NE(CreateModal(*modal), nullptr);
    modal->PostMessage(CLOSE_WITH_RESULT, 5);
    // The object deletes itself during this call, so the result 5 cannot be read from a member
    // afterwards, and the pointer must not be used again.
    EXPECT_EQ(modal->ShowModal(), 5u);
    EXPECT_TRUE(deleted);
}

TEST_F(WindowWndTest, AQuitRequestEndsTheModalLoopAndIsPassedOn)
{
    TestWindow modal;
    ASSERT_NE(CreateModal(modal), nullptr);
    modal.PostMessage(QUIT_NOW);
    EXPECT_EQ(modal.ShowModal(), 0u);
    EXPECT_TRUE(::IsWindowEnabled(ownerWindow.GetHWND()));
    MSG message = {};
    // The loop took the quit message, so it has to be posted again for the outer loop. Removing it
    // here also matters for the second ShowModal below, which would otherwise end at once.
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 3u);
    // The window outlives the loop and can be shown modally again.
    ASSERT_TRUE(::IsWindow(modal.GetHWND()));
    modal.PostMessage(CLOSE_WITH_RESULT, 9);
    EXPECT_EQ(modal.ShowModal(), 9u);
}

RECT WindowArea(HWND window)
{
    RECT area = {};
    ::GetWindowRect(window, &area);
    return area;
}

LONG CentreX(const RECT& area)
{
    // Integer division can shift a centre by half a pixel, which is why the callers allow a
    // difference of 1.
    return (area.left + area.right) / 2;
}

LONG CentreY(const RECT& area)
{
    return (area.top + area.bottom) / 2;
}

TEST_F(WindowWndTest, CenterWindowCentresOverTheOwner)
{
    TestWindow popup;
    ASSERT_NE(CreateModal(popup), nullptr);
    // The owner spans 100 to 500 across and 100 to 400 down, so its centre is 300, 250. A 200 by
    // 120 pop-up belongs at 200, 190.
    popup.CenterWindow();
    const RECT owner = WindowArea(ownerWindow.GetHWND());
    const RECT centred = WindowArea(popup.GetHWND());
    EXPECT_LE(std::abs(CentreX(centred) - CentreX(owner)), 1);
    EXPECT_LE(std::abs(CentreY(centred) - CentreY(owner)), 1);
    EXPECT_EQ(centred.right - centred.left, 200);
}

TEST_F(WindowWndTest, CenterWindowWithoutAnOwnerUsesTheWorkArea)
{
    TestWindow window;
    ASSERT_NE(window.Create(nullptr, L"alone", POPUP_STYLE, 0, 0, 0, 300, 200), nullptr);
    // With no owner to centre over, the reference is the desktop without the taskbar.
    window.CenterWindow();
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    const RECT centred = WindowArea(window.GetHWND());
    EXPECT_LE(std::abs(CentreX(centred) - CentreX(work)), 1);
    EXPECT_LE(std::abs(CentreY(centred) - CentreY(work)), 1);
    ::DestroyWindow(window.GetHWND());
}

TEST_F(WindowWndTest, CenterWindowKeepsTheWindowOnTheScreen)
{
    RECT work = {};
    ASSERT_TRUE(::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    ::SetWindowPos(ownerWindow.GetHWND(), nullptr, work.left, work.top, 100, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    TestWindow popup;
    ASSERT_NE(CreateModal(popup), nullptr);
    // Plain centring would put the left edge at 50 - 100 = -50 and the top at 40 - 60 = -20,
    // counted from the corner of the work area. Both must be moved back to the corner.
    popup.CenterWindow();
    const RECT placed = WindowArea(popup.GetHWND());
    EXPECT_EQ(placed.left, work.left);
    EXPECT_EQ(placed.top, work.top);
}

// Registers a class of its own on top of the system's edit control, so messages pass HandleMessage
// first and then the control's procedure.
class EditSuperclass : public TestWindow {
protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantTestEdit"; }
    const wchar_t* GetSuperClassName() const override { return L"EDIT"; }
};

TEST_F(WindowWndTest, ASuperclassKeepsTheSystemClassBehaviour)
{
    EditSuperclass edit;
    ASSERT_NE(edit.Create(ownerWindow.GetHWND(), L"typed", WS_CHILD | WS_VISIBLE, 0, 0, 0, 120, 24), nullptr);
    wchar_t text[16] = {};
    ::GetWindowTextW(edit.GetHWND(), text, 16);
    EXPECT_STREQ(text, L"typed");
    EXPECT_EQ(edit.SendMessage(WM_APP + 9), 99);
    ::DestroyWindow(edit.GetHWND());
    EXPECT_EQ(edit.finalMessages, 1);
}

TEST_F(WindowWndTest, SubclassingTakesOverAnExistingWindowUntilReleased)
{
    const HWND label = ::CreateWindowExW(0, L"STATIC", L"label", WS_CHILD, 0, 0, 50, 20, ownerWindow.GetHWND(),
                                         nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(label, nullptr);
    TestWindow first;
    TestWindow second;
    ASSERT_EQ(first.Subclass(label), label);
    // One window can be tied to one object at a time, so the second object is refused while the
    // first holds the label.
    EXPECT_EQ(second.Subclass(label), nullptr);
    EXPECT_EQ(::SendMessageW(label, WM_APP + 9, 0, 0), 99);
    wchar_t text[16] = {};
    ::GetWindowTextW(label, text, 16);
    EXPECT_STREQ(text, L"label");

    first.Unsubclass();
    EXPECT_EQ(first.GetHWND(), nullptr);
    // The label's own procedure is back and does not know the message, hence 0 and an unchanged
    // count in the first object.
    EXPECT_EQ(::SendMessageW(label, WM_APP + 9, 0, 0), 0);
    EXPECT_EQ(first.customMessages, 1);

    ASSERT_EQ(second.Subclass(label), label);
    ::DestroyWindow(label);
    // Destroying a subclassed window must also reach OnFinalMessage and clear the handle, just as
    // for a window the object created.
    EXPECT_EQ(second.finalMessages, 1);
    EXPECT_EQ(second.GetHWND(), nullptr);
}

}  // namespace
