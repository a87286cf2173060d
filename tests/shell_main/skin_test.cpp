// The skin: the broadcast's observer and receivers, the main window's root
// following a choice, and the skin chooser's clicks, life and lifetime.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/data_folders.h"
#include "platform/duilib/duilib.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/main_wnd.h"
#include "shell/open_file_filter.h"
#include "shell/skin_changed.h"
#include "shell/skin_frame.h"
#include "tests/support/temp_folder.h"

namespace {

// Returns once this thread's queue is empty. The frame's close is posted, so a test can look at a
// closing frame before this call and find it gone after it.
void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Notes each broadcast it receives, with its own tag.
class RecordingReceiver : public SkinChangedReceiver {
public:
    // The log is kept by reference and must outlive the receiver; receivers sharing one log show
    // the order among them.
    RecordingReceiver(std::vector<std::wstring>& log, const wchar_t* tag) : m_log(log), m_tag(tag) {}
    int Receive(SkinChangedParam param) override
    {
        m_log.push_back(m_tag + L":" + param.image.Str());
        return 0;
    }

private:
    std::vector<std::wstring>& m_log;
    std::wstring m_tag;
};

SkinChangedParam Image(const wchar_t* image)
{
    SkinChangedParam param;
    param.flag = SKIN_IMAGE;
    param.image = image;
    return param;
}

}  // namespace

// The null receiver is not counted, so four adds leave three entries: a, b, a. Removing `first`
// takes out its earlier entry alone, leaving b, a; once `second` leaves from the receiver's side,
// the other entry of `first` still hears the last broadcast.
TEST(SkinObserver, CallsEachEntryInTheOrderItJoinedAndRemovesOnlyTheFirstEntryOfAReceiver)
{
    std::vector<std::wstring> log;
    RecordingReceiver first(log, L"a");
    RecordingReceiver second(log, L"b");
    ObserverImpl<int, SkinChangedParam> observer;
    observer.AddReceiver(&first);
    observer.AddReceiver(nullptr);
    observer.AddReceiver(&second);
    observer.AddReceiver(&first);
    EXPECT_EQ(observer.GetReceiverCount(), 3);
    observer.Broadcast(Image(L"x"));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"a:x", L"b:x", L"a:x"}));
    log.clear();
    observer.RemoveReceiver(&first);
    observer.Broadcast(Image(L"y"));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"b:y", L"a:y"}));
    log.clear();
    second.RemoveObserver();
    observer.Broadcast(Image(L"z"));
    EXPECT_EQ(log, (std::vector<std::wstring>{L"a:z"}));
}

TEST(SkinObserver, AReceiverCountsTheObserversItJoins)
{
    std::vector<std::wstring> log;
    RecordingReceiver receiver(log, L"r");
    ObserverImpl<int, SkinChangedParam> one;
    ObserverImpl<int, SkinChangedParam> two;
    EXPECT_EQ(receiver.AddObserver(&one), 1);
    EXPECT_EQ(receiver.AddObserver(&two), 2);
}

TEST(OpenFileFilter, BarsBecomeNulsAndTheSpacesAroundEachPartGo)
{
    const wchar_t expected[] = L"(*.png)\0*.png\0(*.*)\0*.*\0";
    // The length is passed because plain construction would stop at the first NUL. std::size also
    // counts the literal's own terminator, so the expected text ends in two NULs, one for each
    // closing bar; a file dialog reads its filter up to such a double NUL.
    EXPECT_EQ(BuildOpenFileFilter(L"(*.png) | *.png |(*.*)|*.*||"), std::wstring(expected, std::size(expected)));
}

TEST(SkinReceiver, AWindowWithoutARootIgnoresTheSkinAndStillAnswersOne)
{
    // Create is not called, so there is no root to change; the handler must cope and still answer
    // 1.
    CMainWnd window;
    EXPECT_EQ(window.OnSkinChanged(Image(L"common/background.png")), 1);
}

class SkinWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The roots are set before the window exists, so the main.ini that a skin choice writes,
        // and Ini reads back, lies in the temp folder.
        SetDataFolderRoots(m_userData.Path().c_str(), L"");
        ASSERT_TRUE(SetupResourcesAndControls());
        RegisterAppMessages();
        window = std::make_unique<CMainWnd>();
        // Created and shown without taking the activation, since a main window that loses the
        // activation closes an open frame.
        ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 800, 572), nullptr);
        ::SetWindowPos(window->GetHWND(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        root = window->GetPaintManager().FindControl(L"root");
        ASSERT_NE(root, nullptr);
    }

    // The order matters: the frame's posted close is handled while the main window is still there,
    // the main window's last messages while its object still exists, and the shared resources go
    // after the windows that use them.
    void TearDown() override
    {
        CSkinFrame::CloseOpen();
        PumpMessages();
        if (window != nullptr && ::IsWindow(window->GetHWND())) {
            ::DestroyWindow(window->GetHWND());
        }
        PumpMessages();
        window.reset();
        CResourceManager::GetInstance()->Release();
        SetDataFolderRoots(L"", L"");
    }

    // The test does not own the frame. The pointer stays usable while a close is only asked for,
    // and is dead once messages have been pumped after that.
    CSkinFrame* OpenFrame()
    {
        return CSkinFrame::Open(window->GetHWND(), window->GetPaintManager().FindControl(L"skinbtn"));
    }

    // A click on the frame's control of that name (the first of its name),
    // as the frame's paint manager delivers it.
    static void ClickByName(CSkinFrame& frame, const wchar_t* name, const wchar_t* senderName = nullptr)
    {
        CControlUI* sender = frame.GetPaintManager().FindControl(name);
        ASSERT_NE(sender, nullptr) << name;
        // The new name stays on the control after the click. It lets a test check that the frame
        // answers a name in another case, such as SKIN_RESET for skin_reset.
        if (senderName != nullptr) {
            sender->SetName(senderName);
        }
        TNotifyUI click;
        click.sType = DUI_MSGTYPE_CLICK;
        click.pSender = sender;
        frame.Notify(click);
    }

    std::wstring Ini(const wchar_t* key)
    {
        // The default (none) comes back when the file, section or key is missing, which tells a
        // value never written from one written empty.
        wchar_t value[MAX_PATH] = {};
        ::GetPrivateProfileStringW(L"SKINIMAGE", key, L"(none)", value, MAX_PATH,
                                   m_userData.File(L"QORANT\\main.ini").c_str());
        return value;
    }

    TempFolder m_userData;
    std::unique_ptr<CMainWnd> window;
    CControlUI* root = nullptr;
};

TEST_F(SkinWindow, AColourClearsTheRootsImageAndAnImageClearsItsColour)
{
    SkinChangedParam colour;
    colour.flag = SKIN_COLOUR;
    colour.color = 0xFF102030;
    EXPECT_EQ(window->OnSkinChanged(colour), 1);
    EXPECT_EQ(root->GetBkColor(), 0xFF102030u);
    EXPECT_EQ(root->GetBkImage(), L"");
    EXPECT_EQ(window->OnSkinChanged(Image(L"skin/skin_ocean.png")), 1);
    EXPECT_EQ(root->GetBkColor(), 0u);
    EXPECT_EQ(root->GetBkImage(), L"skin/skin_ocean.png");
}

TEST_F(SkinWindow, TheFramesClicksReachTheRootAndOnlyImageChoicesAreWritten)
{
    CSkinFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    ClickByName(*frame, L"skin_color_btn");
    EXPECT_EQ(root->GetBkColor(), frame->GetPaintManager().FindControl(L"skin_color_btn")->GetBkColor());
    EXPECT_EQ(root->GetBkImage(), L"");
    EXPECT_EQ(Ini(L"FLAGS"), L"(none)") << "a colour is not written";

    // An image choice writes FLAGS 1 and its own path; the reset below writes FLAGS 0 and the
    // standard background's path.
    ClickByName(*frame, L"skin_image_btn");
    EXPECT_EQ(root->GetBkImage(), L"skin/skin_dusk.png");
    EXPECT_EQ(root->GetBkColor(), 0u);
    EXPECT_EQ(Ini(L"FLAGS"), L"1");
    EXPECT_EQ(Ini(L"IMAGE"), L"skin/skin_dusk.png");

    ClickByName(*frame, L"skin_reset", L"SKIN_RESET");
    EXPECT_EQ(root->GetBkImage(), L"common/background.png");
    EXPECT_EQ(Ini(L"FLAGS"), L"0");
    EXPECT_EQ(Ini(L"IMAGE"), L"common/background.png");
}

TEST_F(SkinWindow, TheSkinTitleButtonOpensTheFrameWithItsRightEdgeUnderTheButtons)
{
    CControlUI* button = window->GetPaintManager().FindControl(L"skinbtn");
    ASSERT_NE(button, nullptr);
    RECT client = {};
    ::GetClientRect(window->GetHWND(), &client);
    // A button gets its place only from a layout pass, so one is forced before the click instead
    // of waiting for a paint.
    window->GetPaintManager().UpdateLayout(client);
    TNotifyUI click;
    click.sType = DUI_MSGTYPE_CLICK;
    click.pSender = button;
    window->OnClickNotify(click);
    CSkinFrame* frame = CSkinFrame::GetOpen();
    ASSERT_NE(frame, nullptr);
    // GetPos is in client coordinates and GetWindowRect in screen ones, so the button's corners
    // are mapped before comparing. If the button ends at x = 700, the frame, 300 wide, must span
    // 400 to 700.
    RECT anchor = button->GetPos();
    ::MapWindowPoints(window->GetHWND(), nullptr, reinterpret_cast<POINT*>(&anchor), 2);
    RECT placed = {};
    ::GetWindowRect(frame->GetHWND(), &placed);
    EXPECT_EQ(placed.right, anchor.right);
    EXPECT_EQ(placed.top, anchor.bottom);
    EXPECT_EQ(placed.right - placed.left, 300) << "the layout's width";
    EXPECT_TRUE(::IsWindowVisible(frame->GetHWND()));
}

TEST_F(SkinWindow, TheTabButtonsTurnTheFramesPages)
{
    CSkinFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    auto* tabs = static_cast<CTabLayoutUI*>(frame->GetPaintManager().FindControl(L"skin_tab"));
    ClickByName(*frame, L"skin_color");
    EXPECT_EQ(tabs->GetCurSel(), 1);
    ClickByName(*frame, L"skin_image");
    EXPECT_EQ(tabs->GetCurSel(), 0);
}

TEST_F(SkinWindow, AtMostOneFrameIsOpenAndAClickOnTheMainWindowOrItsDeactivationClosesIt)
{
    // Judged as each message is handled, before the display's own focus
    // events (which a loaded machine delivers late) can reach the windows.
    CSkinFrame* first = OpenFrame();
    // The handle is copied now, because `first` can no longer be read after the pump below, while
    // IsWindow can still be asked about its handle.
    const HWND firstWindow = first->GetHWND();
    CSkinFrame* second = OpenFrame();
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(second->IsClosing());
    EXPECT_EQ(CSkinFrame::GetOpen(), second);
    ::SendMessageW(window->GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 300));
    EXPECT_TRUE(second->IsClosing());
    PumpMessages();
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_EQ(CSkinFrame::GetOpen(), nullptr);

    CSkinFrame* third = OpenFrame();
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(third->GetHWND()));
    // The lParam of WM_ACTIVATE names the window that gains the activation. The frame itself
    // gaining it must not close the frame; the null sent next names no such window, and does.
    EXPECT_FALSE(third->IsClosing()) << "the activation went to the frame itself";
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_TRUE(third->IsClosing());
    PumpMessages();
    EXPECT_EQ(CSkinFrame::GetOpen(), nullptr);
}

namespace {

struct DialogTimer {
    HWND frame;
    HWND main;
    bool cancelled;
};
// A timer callback has no parameter for the test's data, so it goes through this global, filled
// before the timer starts.
DialogTimer g_dialogTimer;

// Called from the dialog's message loop on the test's own thread. A tick that comes before the
// dialog is up does nothing and leaves the work to the next one, 50 ms later.
void CALLBACK LoseFocusThenCancelDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = ::FindWindowW(L"#32770", nullptr);
    if (dialog == nullptr || g_dialogTimer.cancelled) {
        return;
    }
    ::SendMessageW(g_dialogTimer.frame, WM_KILLFOCUS, 0, 0);
    ::SendMessageW(g_dialogTimer.main, WM_ACTIVATE, WA_INACTIVE, 0);
    // What the frame is posted meanwhile is handled inside the dialog's loop.
    MSG message;
    // Only the frame's messages are taken, so the dialog's stay queued. A close posted to the
    // frame would thus be handled while its click handler is still on the stack, the very case
    // under test.
    while (::PeekMessageW(&message, g_dialogTimer.frame, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
    ::PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    g_dialogTimer.cancelled = true;
}

}  // namespace

// The custom image's dialog runs inside the frame's click handler; losing
// the focus to it, or the main window losing the activation, must not
// delete the frame under that handler. A timer inside the dialog's loop
// does both, then cancels the dialog.
TEST_F(SkinWindow, AFocusLossWhileTheFileDialogIsOpenClosesTheFrameOnlyAfterTheClick)
{
    CSkinFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    g_dialogTimer = DialogTimer{frame->GetHWND(), window->GetHWND(), false};
    // The timer must be set before the click, as ClickByName returns only when the dialog has
    // ended.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, LoseFocusThenCancelDialog);
    const CDuiString before = root->GetBkImage();
    ClickByName(*frame, L"skin_Custom");
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(g_dialogTimer.cancelled);
    EXPECT_TRUE(::IsWindow(g_dialogTimer.frame)) << "the frame outlives its own click";
    EXPECT_EQ(root->GetBkImage(), before) << "a cancelled dialog changes nothing";
    PumpMessages();
    EXPECT_FALSE(::IsWindow(g_dialogTimer.frame));
    EXPECT_EQ(CSkinFrame::GetOpen(), nullptr);
}

TEST_F(SkinWindow, AMainWindowThatIsGoneHearsNoMoreBroadcasts)
{
    const int before = CSkinChangedObserver::GetInstance().GetReceiverCount();
    CSkinFrame* frame = OpenFrame();
    ASSERT_NE(frame, nullptr);
    ::DestroyWindow(window->GetHWND());
    window.reset();
    // Counted before the frame opened, so this also shows that the frame adds no receiver of its
    // own.
    EXPECT_EQ(CSkinChangedObserver::GetInstance().GetReceiverCount(), before - 1);
    ClickByName(*frame, L"skin_reset");
    EXPECT_EQ(Ini(L"FLAGS"), L"0");
}
