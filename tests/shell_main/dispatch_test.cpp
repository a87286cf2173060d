/*
 * Feeds notifications, by type and sender name, to the main window and to a small table built in a
 * test, then checks the effect in the keyboard's recorded calls, the window's own state or the
 * messages Windows delivers. Tests that depend on queued messages run Pump, mostly inside WaitFor,
 * because nothing else here drains this thread's queue. Control panel launches come from other
 * threads and are gathered under a lock. g_opened and g_actions live as long as the program and
 * are not cleared, so each is filled by one test only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "shell/app_messages.h"
#include "shell/control_panel_launcher.h"
#include "shell/main_wnd_dispatch.h"
#include "tests/shell_main/light_page_window.h"
#include "tests/support/wait_for.h"

namespace {

// Drains the queue for all windows of this thread and returns once it is empty, so a message that
// another thread posts later needs a further call. Keystrokes are not translated, so no WM_CHAR
// would come of them.
void Pump()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
}

// A top-level window that hears the program's broadcasts.
class BroadcastListener {
public:
    // The object's pointer is stored only after creation has finished. Messages sent while the
    // window is being created therefore find zero there and go to the default handling.
    BroadcastListener()
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QorantBroadcastListener";
        ::RegisterClassW(&windowClass);
        // It has no parent because a broadcast reaches top-level windows and not child windows.
        // Without WS_VISIBLE it never shows on the desktop.
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, L"listener", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr, windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // Once the window is gone the procedure can no longer be called with a pointer to a dead
    // listener.
    ~BroadcastListener() { ::DestroyWindow(m_window); }
    std::vector<std::pair<WPARAM, LPARAM>> announcements;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<BroadcastListener*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == MSG_APP_ANNOUNCE) {
            self->announcements.emplace_back(wParam, lParam);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
    HWND m_window = nullptr;
};

// What the shell would have been asked to open.
std::mutex g_openedLock;
std::vector<std::wstring> g_opened;

// Stands in for the shell and runs on whichever thread launches, hence the lock. Both strings must
// be non-null, and one space joins them into a single entry.
void RecordShellOpen(const wchar_t* file, const wchar_t* parameters)
{
    std::lock_guard<std::mutex> guard(g_openedLock);
    g_opened.push_back(std::wstring(file) + L" " + parameters);
}

// Returns a copy made under the lock, so a test can sort and compare it while another launch is
// still being recorded.
std::vector<std::wstring> Opened()
{
    std::lock_guard<std::mutex> guard(g_openedLock);
    return g_opened;
}

class Dispatch : public LightPageWindow {
protected:
    bool IsShown() { return ::IsWindowVisible(window->GetHWND()) != FALSE; }
};

// The colour is opaque ARGB, so 0xFF0000FF must arrive as blue 0xFF. "Click" and "CLICK" differ
// from the type's own spelling and must leave no call at all, while the upper-case control name
// with the right type is accepted.
TEST_F(Dispatch, TypesCompareExactlyAndNamesWithoutCase)
{
    Child<CControlUI>(L"color_option_3")->SetBkColor(0xFF0000FF);
    Reset(StartLight());
    SendAs(L"Click", L"color_option_3");
    SendAs(L"CLICK", L"color_option_3");
    EXPECT_TRUE(keyboard->calls.empty());
    SendAs(DUI_MSGTYPE_CLICK, L"COLOR_OPTION_3");
    EXPECT_EQ(keyboard->GetLightState().blue, 0xFF);
    EXPECT_EQ(keyboard->calls, APPLY_CALLS);

    // A suffix that is not a number is preset 0.
    Child<CControlUI>(L"color_option_0")->SetBkColor(0xFF00FF00);
    // Green 0xFF proves the fallback, because only color_option_0 was given that colour and option
    // 3 is still blue.
    SendAs(DUI_MSGTYPE_CLICK, L"color_option_x");
    EXPECT_EQ(keyboard->GetLightState().green, 0xFF);

    Reset(StartLight());
    SendAs(DUI_MSGTYPE_VALUECHANGED, L"DENG_LIGHT_SLIDER");
    SendAs(DUI_MSGTYPE_SELECTCHANGED, L"Deng_FXR_Check");
    // Each of the two notifications runs one whole apply, which makes twice the usual calls. Had
    // either name been matched with case, only one set would be here.
    EXPECT_EQ(keyboard->calls.size(), 2 * APPLY_CALLS.size());
    EXPECT_EQ(keyboard->GetLightState().direction, 0);
}

// Records the name of each action in call order.
std::vector<std::wstring> g_actions;

// The numbered prefix is tried first and without case, so "option_3" gives index 3 and never
// reaches its exact row, and "option_x" gives 0. "big_option_3" only contains the prefix and so
// falls through to its exact row. The last field of an exact row asks for matching case, which
// drops "only_case", and "optionless" lacks the underscore and matches nothing.
TEST(DispatchTable, NumberedRowsComeBeforeExactNamesOnTheWholePrefix)
{
    const NameTable table = {
        {{L"option_", [](CMainWnd&, int index) { g_actions.push_back(L"numbered " + std::to_wstring(index)); }}},
        {{L"big_option_3", [](CMainWnd&, TNotifyUI&) { g_actions.push_back(L"exact big"); }, false},
         {L"option_3", [](CMainWnd&, TNotifyUI&) { g_actions.push_back(L"exact"); }, false},
         {L"Only_Case", [](CMainWnd&, TNotifyUI&) { g_actions.push_back(L"case"); }, true}},
    };
    CMainWnd window;
    CButtonUI sender;
    TNotifyUI msg;
    msg.sType = DUI_MSGTYPE_CLICK;
    msg.pSender = &sender;
    for (const wchar_t* name : {L"option_3", L"OPTION_12", L"option_x", L"big_option_3", L"only_case", L"Only_Case",
                                L"optionless"}) {
        sender.SetName(name);
        DispatchByName(table, window, msg);
    }
    EXPECT_EQ(g_actions, (std::vector<std::wstring>{L"numbered 3", L"numbered 12", L"numbered 0", L"exact big",
                                                    L"case"}));
}

TEST_F(Dispatch, TheCloseButtonInAnyCaseHidesTheWindowWhichRunsOn)
{
    for (const wchar_t* name : {L"closebtn", L"CloseBtn"}) {
        // The previous round left the window hidden, so it is shown again; otherwise the second
        // spelling would pass without doing anything.
        window->ShowWindow(true, false);
        ASSERT_TRUE(IsShown());
        SendAs(DUI_MSGTYPE_CLICK, name);
        Pump();
        EXPECT_FALSE(IsShown());
        // Hidden is not destroyed: the handle must still be valid after the queue has been
        // drained.
        EXPECT_TRUE(::IsWindow(window->GetHWND()));
    }
}

// The flag goes from 1 to 0 and back to 1, and the label follows it. Each click announces the pair
// (1, new flag), so the listener must hear (1, 0) and then (1, 1), in that order.
TEST_F(Dispatch, TheLightControlStatusTwiceReturnsFlagTextAndBroadcastsToTheStart)
{
    BroadcastListener listener;
    CControlUI* status = window->GetPaintManager().FindControl(L"control_light_status");
    ASSERT_NE(status, nullptr);
    SendAs(DUI_MSGTYPE_CLICK, L"control_light_status");
    EXPECT_EQ(window->GetLightControl(), 0);
    EXPECT_EQ(status->GetText(), L"不控制灯光");
    SendAs(DUI_MSGTYPE_CLICK, L"control_light_status");
    EXPECT_EQ(window->GetLightControl(), 1);
    EXPECT_EQ(status->GetText(), L"控制灯光");
    // The flag and the label can be checked right after the click, but the announcements reach the
    // listener only as its messages are dispatched, so the queue is pumped until both are in.
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return listener.announcements.size() >= 2;
    }));
    EXPECT_EQ(listener.announcements,
              (std::vector<std::pair<WPARAM, LPARAM>>{{1, 0}, {1, 1}}));
}

TEST_F(Dispatch, TheControlPanelIndicesGoToTheShellFromTheirOwnThread)
{
    // While this scope lives, launches go to RecordShellOpen, so no real control panel window
    // opens.
    ShellOpenScope shell(RecordShellOpen);
    for (const wchar_t* name : {L"windowdeviceset_0", L"WindowDeviceSet_1", L"windowdeviceset_2"}) {
        SendAs(DUI_MSGTYPE_CLICK, name);
    }
    ASSERT_TRUE(WaitFor([] { return Opened().size() >= 2; }));
    std::vector<std::wstring> opened = Opened();
    // Each launch has its own thread and either may finish first, so the list is sorted before it
    // is compared.
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"rundll32.exe shell32.dll,Control_RunDLL main.cpl @0",
                                                 L"rundll32.exe shell32.dll,Control_RunDLL main.cpl @1"}));
    // Index 2, run here, opens nothing.
    EXPECT_EQ(OpenControlPanelThreadProc(reinterpret_cast<LPVOID>(2)), 0u);
    // The thread started by the third click might still be on its way when the wait ends, so its
    // procedure was also run directly on this thread, where its result is certain.
    EXPECT_EQ(Opened().size(), 2u);
}

// Sees what reaches the platform's own notification handling.
class ProbedMainWnd : public CMainWnd {
public:
    std::vector<std::wstring> reachedBase;

protected:
    // Records the type and then passes the notification on, so the probed window behaves as a
    // plain one would. A type missing from the list was stopped earlier, inside Notify.
    bool DispatchMessageMap(TNotifyUI& msg) override
    {
        reachedBase.push_back(msg.sType.Str());
        return CMainWnd::DispatchMessageMap(msg);
    }
};

// Of the four types sent from the same row, the first two must end in the window's own rules,
// while the add and the item click go on to the base class.
TEST(MainWindowDispatch, RemoveAndEditOfARowStopBeforeThePlatformsHandling)
{
    ProbedMainWnd window;
    CButtonUI row;
    row.SetName(L"row");
    for (const wchar_t* type : {L"click_wpremove", L"click_wpedit", L"click_wpadd", L"itemclick"}) {
        TNotifyUI msg;
        msg.sType = type;
        msg.pSender = &row;
        window.Notify(msg);
    }
    EXPECT_EQ(window.reachedBase, (std::vector<std::wstring>{L"click_wpadd", L"itemclick"}));
}

// "macro_action_list" merely starts with the right name and must open nothing. The real name opens
// a menu in any case, and opening a second one destroys the first one's window.
TEST_F(Dispatch, OneMacroActionMenuAtATime)
{
    SendAs(DUI_MSGTYPE_ITEMACTIVATE, L"macro_action_list");
    EXPECT_EQ(window->GetMacroActionMenu(), nullptr);
    SendAs(DUI_MSGTYPE_ITEMACTIVATE, L"macro_action");
    CMenuWnd* first = window->GetMacroActionMenu();
    ASSERT_NE(first, nullptr);
    // The handle is kept by value because the first menu object may no longer exist once the
    // second is opened.
    const HWND firstWindow = first->GetHWND();
    EXPECT_TRUE(::IsWindow(firstWindow));
    SendAs(DUI_MSGTYPE_ITEMACTIVATE, L"MACRO_ACTION");
    ASSERT_NE(window->GetMacroActionMenu(), nullptr);
    EXPECT_FALSE(::IsWindow(firstWindow));
    EXPECT_TRUE(::IsWindow(window->GetMacroActionMenu()->GetHWND()));
    // Closed, it stays the window's until the next one or the window's end.
    CMenuWnd::DestroyMenu();
    // The menu's window goes away only as messages are handled, so the queue is pumped until the
    // handle is dead. The pointer must stay usable throughout.
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return !::IsWindow(window->GetMacroActionMenu()->GetHWND());
    }));
    EXPECT_NE(window->GetMacroActionMenu(), nullptr);
}

TEST_F(Dispatch, AClickInsideTheMainPageStillReachesTheWindowsOwnRules)
{
    CControlUI* page = window->GetPaintManager().FindControl(L"device_switch");
    ASSERT_NE(page, nullptr);
    // Controls inside the page inherit this virtual window name, which makes the library route
    // their notifications by it first.
    page->SetVirtualWnd(L"mainpage");
    Child<CControlUI>(L"color_option_3")->SetBkColor(0xFF0000FF);
    Reset(StartLight());
    // Sent through the paint manager, which fills in the virtual window name from the sender's
    // parents.
    window->GetPaintManager().SendNotify(Child<CControlUI>(L"color_option_3"), DUI_MSGTYPE_CLICK);
    EXPECT_EQ(keyboard->GetLightState().blue, 0xFF);
    EXPECT_EQ(keyboard->calls, APPLY_CALLS);
}

}  // namespace
