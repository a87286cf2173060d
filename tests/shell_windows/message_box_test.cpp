/*
 * Tests the message box in two ways: ShowMessageBox runs modally while a CModalDriver closes the
 * box from inside its loop, and a CMsgWnd created without that loop has its controls inspected
 * directly. The fixture loads the skin and then the English texts before each test. It sets the
 * shared DPI back to 96 and releases the resources afterwards. A box opened directly is destroyed
 * through the fixture's helper, which also checks that the object deleted itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/duilib/duilib.h"
#include "shell/msg_wnd.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/shell_windows/shipped_skin.h"
#include "tests/support/debug_log_capture.h"

namespace {

const wchar_t NAME_TAKEN[] = L"message_text_5";

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedSkin());
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
    }
    void TearDown() override
    {
        // The DPI is shared by all paint managers, so a value left by one test would carry over
        // into the next.
        CPaintManagerUI::SetAllDPI(96);
        CResourceManager::GetInstance()->Release();
    }

    // A message box shown without its modal loop, to look at.
    CMsgWnd* Open()
    {
        // Nobody deletes the box by hand: it goes when its window is destroyed, and `alive` is how
        // the fixture learns of it.
        auto* box = new CMsgWnd;
        box->WatchLifetime(&alive);
        if (box->Create(nullptr, L"msgwnd", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW) == nullptr) {
            return nullptr;
        }
        return box;
    }
    void CloseAndExpectItDeletesItself(CMsgWnd* box)
    {
        ::DestroyWindow(box->GetHWND());
        // From here on the caller's pointer is dead and must not be used.
        EXPECT_FALSE(alive);
    }
    static CControlUI* Control(CMsgWnd* box, LPCTSTR name) { return box->GetPaintManager().FindControl(name); }

    bool alive = true;
};

struct ResultCase {
    const char* what;
    int mode;
    std::function<bool(HWND)> close;
    int expected;
};

// Posting, unlike sending, lets the driver's timer callback return before the box handles the
// message. The fixed true tells the driver that one post is enough.
bool PostToBox(HWND box, UINT message, WPARAM wParam)
{
    ::PostMessageW(box, message, wParam, 0);
    return true;
}

TEST_F(MessageBoxTest, OnlyTheConfirmButtonConfirms)
{
    const ResultCase cases[] = {
        {"confirm", MSG_CANCEL_AND_CONFIRM, [](HWND box) { return ClickControl(box, L"confirm_btn"); }, 1},
        {"confirm only", MSG_CONFIRM_ONLY, [](HWND box) { return ClickControl(box, L"confirm_btn"); }, 1},
        {"cancel", MSG_CANCEL_AND_CONFIRM, [](HWND box) { return ClickControl(box, L"cancel_btn"); }, 0},
        {"close button", MSG_CONFIRM_ONLY, [](HWND box) { return ClickControl(box, L"closebtn"); }, 0},
        {"system close", MSG_CANCEL_AND_CONFIRM, [](HWND box) { return PostToBox(box, WM_SYSCOMMAND, SC_CLOSE); }, 0},
        {"Esc", MSG_CANCEL_AND_CONFIRM, [](HWND box) { return PostToBox(box, WM_KEYDOWN, VK_ESCAPE); }, 0},
    };
    for (const ResultCase& c : cases) {
        // The driver has to exist before the modal call, because ShowMessageBox does not return
        // until something closes the box.
        CModalDriver driver(L"MsgWnd", c.close);
        EXPECT_EQ(ShowMessageBox(nullptr, nullptr, NAME_TAKEN, 96, 1, c.mode), c.expected) << c.what;
        EXPECT_TRUE(driver.Acted()) << c.what;
        EXPECT_FALSE(driver.TimedOut()) << c.what;
        // A box left behind would be found by the next case's driver, which searches by the same
        // class name.
        EXPECT_EQ(::FindWindowW(L"MsgWnd", nullptr), nullptr) << c.what;
    }
}

TEST_F(MessageBoxTest, ButtonModeShowsConfirmAloneOrBothOrLeavesTheLayout)
{
    const struct {
        // Mode 7 is neither of the two known modes, so it must change nothing: the confirm button
        // hidden below stays hidden and the cancel button stays shown.
        int mode;
        bool cancelShown;
    } cases[] = {{MSG_CONFIRM_ONLY, false}, {MSG_CANCEL_AND_CONFIRM, true}, {7, true}};
    for (const auto& c : cases) {
        CMsgWnd* box = Open();
        ASSERT_NE(box, nullptr);
        // Hidden first, so that a visible confirm button proves SetButtonMode showed it.
        Control(box, L"confirm_btn")->SetVisible(false);
        box->SetButtonMode(c.mode);
        EXPECT_EQ(Control(box, L"confirm_btn")->IsVisible(), c.mode != 7) << c.mode;
        EXPECT_EQ(Control(box, L"cancel_btn")->IsVisible(), c.cancelShown) << c.mode;
        CloseAndExpectItDeletesItself(box);
    }
}

TEST_F(MessageBoxTest, KeyTextFollowsTheLanguageAndAPlainTextShowsAsItStands)
{
    CMsgWnd* box = Open();
    ASSERT_NE(box, nullptr);
    CControlUI* text = Control(box, L"MessageText");
    // With 1 the text is a language key and follows a later language change without another call;
    // with 0 the key itself is displayed.
    box->SetMessageText(NAME_TAKEN, 1);
    EXPECT_EQ(text->GetText(), L"The name already exists.");
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml"));
    EXPECT_EQ(text->GetText(), L"名称已存在。");
    box->SetMessageText(NAME_TAKEN, 0);
    EXPECT_EQ(text->GetText(), NAME_TAKEN);
    box->SetMessageText(L"", 1);
    EXPECT_EQ(text->GetText(), NAME_TAKEN) << "an empty text changes nothing";
    CloseAndExpectItDeletesItself(box);
}

TEST_F(MessageBoxTest, NullOrEmptyTitleKeepsTheLayoutsTitle)
{
    CMsgWnd* box = Open();
    ASSERT_NE(box, nullptr);
    CControlUI* title = Control(box, L"MessageTitle");
    // Neither null nor an empty string may replace the title that came from the layout.
    box->SetTitle(nullptr);
    box->SetTitle(L"");
    EXPECT_EQ(title->GetText(), L"Notice");
    box->SetTitle(L"Firmware");
    EXPECT_EQ(title->GetText(), L"Firmware");
    CloseAndExpectItDeletesItself(box);
}

TEST_F(MessageBoxTest, DpiOutsideTheListIsLoggedAndTakenAs96)
{
    const struct {
        int asked;
        int taken;
        bool logged;
    } cases[] = {{120, 120, false}, {48, 48, false}, {192, 192, false}, {100, 96, true}, {0, 96, true}};
    for (const auto& c : cases) {
        CMsgWnd* box = Open();
        ASSERT_NE(box, nullptr);
        // Never attached to a window; it only shows that the DPI set through the box reaches other
        // paint managers too.
        CPaintManagerUI otherWindow;
        // Starting from 144 tells the fallback apart from keeping the old value: asking for 100
        // must give 96, not 144.
        box->SetDPI(144);
        // Capturing starts after the 144 call, so only the value under test can produce the log
        // line.
        DebugLogCapture log;
        box->SetDPI(c.asked);
        EXPECT_EQ(box->GetDPI(), c.taken) << c.asked;
        EXPECT_EQ(box->GetPaintManager().GetDPI(), c.taken) << c.asked;
        EXPECT_EQ(otherWindow.GetDPI(), c.taken) << c.asked << ": every window follows";
        EXPECT_EQ(log.Contains(L"MSG_WND DPI SET ERROR"), c.logged) << c.asked;
        CloseAndExpectItDeletesItself(box);
    }
}

TEST_F(MessageBoxTest, SystemDpiChangeTakesTheNewDpiAndTheSuggestedPlace)
{
    CMsgWnd* box = Open();
    ASSERT_NE(box, nullptr);
    RECT suggested = {40, 30, 580, 330};
    // Sending runs the handler before returning, so the pointer to the local rectangle stays valid
    // while it is used.
    EXPECT_EQ(::SendMessageW(box->GetHWND(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested)),
              0);
    EXPECT_EQ(box->GetPaintManager().GetDPI(), 144);
    RECT placed = {};
    ::GetWindowRect(box->GetHWND(), &placed);
    EXPECT_EQ(placed.left, 40);
    EXPECT_EQ(placed.top, 30);
    EXPECT_EQ(placed.right, 580);
    EXPECT_EQ(placed.bottom, 330);
    EXPECT_TRUE(box->GetPaintManager().IsUpdateNeeded());
    CloseAndExpectItDeletesItself(box);
}

TEST_F(MessageBoxTest, ShowingFailsWithoutConfirmingWhenTheLayoutIsMissing)
{
    // Dropping what SetUp loaded is what makes the layout missing. No driver is needed, as no
    // modal loop should start, and the 0 reads like a cancel.
    CResourceManager::GetInstance()->Release();
    EXPECT_EQ(ShowMessageBox(nullptr, nullptr, NAME_TAKEN, 96, 1, MSG_CONFIRM_ONLY), 0);
    EXPECT_EQ(::FindWindowW(L"MsgWnd", nullptr), nullptr);
}

}  // namespace
