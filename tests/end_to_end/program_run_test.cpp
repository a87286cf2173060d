#include <gtest/gtest.h>

#include <chrono>

#include "devices/device_option.h"
#include "platform/duilib/reflected_messages.h"
#include "shell/app_messages.h"
#include "tests/end_to_end/program_driver.h"
#include "tests/support/wait_for.h"

namespace {

using std::chrono::seconds;

bool IsShown(HWND window)
{
    return ::IsWindowVisible(window) && !::IsIconic(window);
}

// One run of the program, from its start to its close, as its users and
// the companion programs see it.
TEST(ProgramRun, StartsOnceAnswersTheCompanionTogglesFromTheTrayAndEndsOnClose)
{
    RegisterInstanceMessage();
    RegisterAppMessages();
    CListeningWindow listener(L"listener");
    CListeningWindow companion(L"BenchApp");

    CProgramProcess program;
    ASSERT_TRUE(program.Start());

    // It announces itself and comes up once the first scan pass is done.
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return !listener.Received(MSG_APP_ANNOUNCE).empty();
    }, seconds(30)));
    EXPECT_EQ(listener.Received(MSG_APP_ANNOUNCE).front(), std::make_pair(WPARAM(1), LPARAM(1)));
    HWND mainWindow = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        mainWindow = FindMainWindow();
        return mainWindow != nullptr && IsShown(mainWindow);
    }, seconds(30)));

    // A second start wakes the first and ends at once.
    ::ShowWindow(mainWindow, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([&] { return ::IsIconic(mainWindow) != FALSE; }));
    {
        CProgramProcess second;
        ASSERT_TRUE(second.Start());
        DWORD exitCode = 1;
        ASSERT_TRUE(second.WaitForEnd(20000, exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return IsShown(mainWindow);
    }));
    EXPECT_TRUE(program.IsRunning());
    EXPECT_FALSE(listener.Received(MSG_INSTANCE).empty());

    // The companion program asks for the device list.
    ::PostMessageW(mainWindow, MSG_BENCHAPP_QUERY, 0, 0);
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return !companion.CopyData().empty();
    }));
    EXPECT_EQ(companion.CopyDataId(), 5u);
    ASSERT_EQ(companion.CopyData().size(), 1024u);
    EXPECT_EQ(companion.CopyData()[0], 2);
    EXPECT_EQ(companion.CopyData()[4], 3);
    EXPECT_EQ(companion.CopyData()[8], 0);
    EXPECT_EQ(companion.CopyData()[12], 2);

    // The tray icon's left click hides it, the next shows it.
    ::SendMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_FALSE(IsShown(mainWindow));
    ::SendMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    EXPECT_TRUE(IsShown(mainWindow));

    // A close ends the program within the workers' bounds.
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(20000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// Whether the window still answers a sent message within 100 ms.
bool AnswersWithin100Ms(HWND window)
{
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &result) != 0;
}

// The program's private message numbers and the messages that carry pointers
// or window handles, sent by another program to the running program.
TEST(ProgramRun, MessagesFromAnotherProgramChangeNothing)
{
    RegisterInstanceMessage();
    RegisterAppMessages();
    CListeningWindow stranger(L"stranger");
    CListeningWindow companion(L"BenchApp");
    CProgramProcess program;
    ASSERT_TRUE(program.Start());
    HWND mainWindow = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        mainWindow = FindMainWindow();
        return mainWindow != nullptr && IsShown(mainWindow);
    }, seconds(30)));
    // A hide and a show from the tray measure the window for its screen.
    ::SendMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    ::SendMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    RECT before = {};
    ::GetWindowRect(mainWindow, &before);
    // Its own repaint after the show comes first.
    ASSERT_TRUE(WaitFor([&] { return AnswersWithin100Ms(mainWindow); }));

    DWORD_PTR result = 0;
    ::SendMessageTimeoutW(mainWindow, MSG_WIRELESS_LINK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_TRUE(AnswersWithin100Ms(mainWindow));
    ::SendMessageTimeoutW(mainWindow, WM_DPICHANGED, MAKEWPARAM(144, 144), 0x10, SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_TRUE(AnswersWithin100Ms(mainWindow));
    ::SendMessageTimeoutW(mainWindow, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                          reinterpret_cast<LPARAM>(stranger.Window()), SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_TRUE(AnswersWithin100Ms(mainWindow));
    for (int query = 0; query < 1000; ++query) {
        ::PostMessageW(mainWindow, MSG_BENCHAPP_QUERY, 0, 0);
    }
    EXPECT_TRUE(AnswersWithin100Ms(mainWindow));

    // The tray toggle, posted behind the queries, shows when they are done.
    ::PostMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_LBUTTONUP);
    ASSERT_TRUE(WaitFor([&] {
        PumpMessages();
        return !IsShown(mainWindow);
    }));
    EXPECT_GE(companion.CopyDataCount(), 1u);
    EXPECT_LT(companion.CopyDataCount(), 10u) << "far fewer answers than queries";
    EXPECT_TRUE(stranger.Received(REFLECTED_COMMAND).empty());
    EXPECT_TRUE(program.IsRunning());
    RECT after = {};
    ::GetWindowRect(mainWindow, &after);
    EXPECT_TRUE(::EqualRect(&before, &after));

    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForEnd(20000, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
