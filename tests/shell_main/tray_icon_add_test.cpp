// The tray icon's add on a thread of its own, and the UI thread's wait that
// answers what another thread sends to its windows meanwhile.

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

#include "shell/sent_message_wait.h"
#include "shell/tray_icon_add.h"

namespace {

constexpr UINT ASKED = WM_APP + 7;
constexpr UINT TRAY_MESSAGE = WM_APP + 8;
constexpr UINT SEND_BOUND_MS = 5000;

std::atomic<int> g_asked{0};

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ASKED) {
        ++g_asked;
        return 1;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// A hidden window of this thread that counts what it is asked.
HWND CountingWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = CountingProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QorantCountingWindow";
    ::RegisterClassW(&windowClass);
    return ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
}

// What the other thread sends, and the answer it got.
struct SendJob {
    HWND window = nullptr;
    DWORD_PTR answer = 0;
};

DWORD WINAPI SendAsked(LPVOID param)
{
    auto* job = static_cast<SendJob*>(param);
    ::SendMessageTimeoutW(job->window, ASKED, 0, 0, SMTO_NORMAL, SEND_BOUND_MS, &job->answer);
    return 0;
}

TEST(SentMessageWait, AnswersWhatTheOtherThreadSendsAndSeesItEnd)
{
    SendJob job;
    job.window = CountingWindow();
    ASSERT_NE(job.window, nullptr);
    g_asked = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, SendAsked, &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(WaitAnsweringSentMessages(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(g_asked.load(), 1);
    EXPECT_EQ(job.answer, 1u);
    ::CloseHandle(thread);
    ::DestroyWindow(job.window);
}

TEST(SentMessageWait, AnObjectNotSignalledWithinTheBoundTimesOut)
{
    HANDLE never = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_EQ(WaitAnsweringSentMessages(never, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ::CloseHandle(never);
}

TEST(TrayIconAdd, OnceWaitedForTheIconIsTheOneAskedFor)
{
    HWND owner = CountingWindow();
    ASSERT_NE(owner, nullptr);
    CTrayIcon icon;
    CTrayIconAdd add;
    add.Begin(icon, owner, 1, L"QORANT add test", TRAY_MESSAGE);
    add.Wait();
    EXPECT_TRUE(icon.IsCreated());
    EXPECT_EQ(icon.GetMessage(), TRAY_MESSAGE);
    EXPECT_EQ(icon.GetTooltipText(), L"QORANT add test");
    icon.DeleteTrayIcon();
    EXPECT_FALSE(icon.IsCreated());
    ::DestroyWindow(owner);
}

}  // namespace
