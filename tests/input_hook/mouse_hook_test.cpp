/*
 * Drives the recording hook with injected mouse input and checks what the target window is told. A
 * test installs the hook in one mode, clicks, and pumps messages until the observer's list
 * g_observedMouse holds the button-up. That wait shows the click travelled on past the hook, and
 * only after it is g_received read. Both lists are shared globals, so a test that clicks in a loop
 * empties them before each round.
 */
#include "tests/input_hook/hook_fixture.h"

namespace {

size_t CountFor(UINT message, WPARAM mouseMessage)
{
    // Both the hook's own message and the mouse message in wParam must match, so a click reported
    // under another mode's message counts as zero.
    return CountReceived([message, mouseMessage](const ReceivedHookMessage& received) {
        return received.message == message && received.wParam == mouseMessage;
    });
}

}  // namespace

TEST_F(InputHookTest, EachRecordingModeReportsAClickAsItsMouseMessageAndPassesItOn)
{
    const struct {
        RecordHookMode mode;
        UINT message;
    } cases[] = {
        {RecordHookMacroAppend, WM_HOOK_KEY_MSMACRO_MSG},
        {RecordHookMacroBefore, WM_HOOK_KEY_MSMACROPREVIOUS_MSG},
        {RecordHookMacroAfter, WM_HOOK_KEY_MSMACROLATER_MSG},
        {RecordHookMacroReplace, WM_HOOK_KEY_MSMACROSINGLE_MSG},
    };
    // The reported points are compared with this position, so the cursor has to be there before
    // the first click.
    ASSERT_TRUE(::SetCursorPos(120, 90));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Left uncleared, the previous round's button-up would end the wait at once and its two
        // messages would be counted again.
        g_received.clear();
        g_observedMouse.clear();
        ASSERT_TRUE(m_hook.Install(c.mode, m_window, false, true));
        Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
        ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_LBUTTONUP) >= 1; }));
        // One press and one release, nothing more; with the two counts below this leaves no room
        // for a message of another mode.
        ASSERT_EQ(g_received.size(), 2u);
        EXPECT_EQ(CountFor(c.message, WM_LBUTTONDOWN), 1u);
        EXPECT_EQ(CountFor(c.message, WM_LBUTTONUP), 1u);
        for (const ReceivedHookMessage& received : g_received) {
            EXPECT_TRUE(received.recordValid);
            EXPECT_EQ(received.point.x, 120);
            EXPECT_EQ(received.point.y, 90);
        }
        EXPECT_EQ(ObservedMouseCount(WM_LBUTTONDOWN), 1u);
    }
}

TEST_F(InputHookTest, AnXButtonCarriesItsNumberInTheHighWordOfTheMouseData)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, false, true));
    // Both X buttons arrive as the same WM_XBUTTONDOWN and WM_XBUTTONUP, so only the high word of
    // mouseData tells them apart.
    for (DWORD button : {XBUTTON1, XBUTTON2}) {
        SCOPED_TRACE(button);
        g_received.clear();
        g_observedMouse.clear();
        Click(MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, button);
        ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_XBUTTONUP) >= 1; }));
        ASSERT_EQ(g_received.size(), 2u);
        EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>(WM_XBUTTONDOWN));
        EXPECT_EQ(g_received[1].wParam, static_cast<WPARAM>(WM_XBUTTONUP));
        for (const ReceivedHookMessage& received : g_received) {
            EXPECT_EQ(HIWORD(received.mouseData), button);
        }
    }
}

TEST_F(InputHookTest, OtherModesInstallTheMouseHookButReportNothing)
{
    ASSERT_TRUE(m_hook.Install(RecordHookSingleKey, m_window, false, true));
    Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    // The wait comes before the emptiness check, which would otherwise pass simply because the
    // click had not arrived yet.
    ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_RBUTTONUP) >= 1; }));
    EXPECT_TRUE(g_received.empty());
}

TEST_F(InputHookTest, MouseOnlyLeavesTheKeyboardAloneAndUninstallReturnsZero)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, false, true));
    TypeKey('A');
    ASSERT_TRUE(PumpUntil([] { return g_observedKeys.size() >= 2; }));
    EXPECT_TRUE(ObserverSawKey('A'));
    // FALSE comes back although the hook was installed, so callers cannot read this result as a
    // success flag.
    EXPECT_EQ(m_hook.Uninstall(), FALSE);

    Click(MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP);
    ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_MBUTTONUP) >= 1; }));
    // The list is not cleared in between, so this covers the key typed under the mouse-only hook
    // as well as the click after Uninstall.
    EXPECT_TRUE(g_received.empty());
}

TEST_F(InputHookTest, InstallingBothTwiceLeavesOneOfEach)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, true));
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, true));
    TypeKey('A');
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_LBUTTONUP) >= 1; }));
    ASSERT_TRUE(FlushKeyboard());
    // A press and a release make two. A first pair of hooks left in place by the second Install
    // would double this to four and the mouse counts below to two.
    EXPECT_EQ(CountReceived([](const ReceivedHookMessage& received) {
        return received.message == WM_HOOK_KEY_KBMACRO_MSG && received.vkCode == 'A';
    }), 2u);
    EXPECT_EQ(CountFor(WM_HOOK_KEY_MSMACRO_MSG, WM_LBUTTONDOWN), 1u);
    EXPECT_EQ(CountFor(WM_HOOK_KEY_MSMACRO_MSG, WM_LBUTTONUP), 1u);
}
