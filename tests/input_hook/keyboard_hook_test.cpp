/*
 * Types real keys with the keyboard hook installed and looks at both sides of it: the messages the
 * window received and the keys the observer behind the hook still saw. A swallowed key shows in
 * the first list alone, a lock key in both, and a key typed with no hook in the second alone.
 * Since a missing key cannot be waited for, the tests type Caps Lock after it with FlushKeyboard
 * and check once that has come through.
 */
#include "tests/input_hook/hook_fixture.h"

namespace {

constexpr WORD KEY_A = 'A';

// The messages of key A; the lock keys that flush the input are reported too.
size_t CountForKeyA(UINT message)
{
    return CountReceived([message](const ReceivedHookMessage& received) {
        return received.message == message && received.vkCode == KEY_A;
    });
}

}  // namespace

TEST_F(InputHookTest, EachModeReportsAKeyPressAndReleaseWithTheRecordAndSwallowsThem)
{
    const struct {
        RecordHookMode mode;
        UINT message;
    } cases[] = {
        {RecordHookSingleKey, WM_HOOK_KEY_SINGLEKEY_MSG},
        {RecordHookHitKey, WM_HOOK_KEY_HITKEY_MSG},
        {RecordHookMacroAppend, WM_HOOK_KEY_KBMACRO_MSG},
        {RecordHookMacroBefore, WM_HOOK_KEY_KBMACROPREVIOUS_MSG},
        {RecordHookMacroAfter, WM_HOOK_KEY_KBMACROLATER_MSG},
        {RecordHookMacroReplace, WM_HOOK_KEY_KBMACROSINGLE_MSG},
        {RecordHookMouseSingleKey, WM_HOOK_MOU_SINGLEKEY_MSG},
        {RecordHookMouseHitKey, WM_HOOK_MOU_HITKEY_MSG},
        {RecordHookMouseKbMacro, WM_HOOK_MOU_KBMACRO_MSG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        g_received.clear();
        g_observedKeys.clear();
        // Each round installs over the one before without an Uninstall between them, so this also
        // covers a change of mode.
        ASSERT_TRUE(m_hook.Install(c.mode, m_window, true, false));
        TypeKey(KEY_A);
        ASSERT_TRUE(PumpUntil([] { return g_received.size() >= 2; }));
        // Input is handled in order, so once the later Caps Lock has reached the observer, an A
        // that was passed on would be in its list too.
        ASSERT_TRUE(FlushKeyboard());
        // Exactly one press and one release. Key A was typed before the flush, so its messages are
        // the first two in the list.
        ASSERT_EQ(CountForKeyA(c.message), 2u);
        EXPECT_EQ(g_received[0].wParam, static_cast<WPARAM>(WM_KEYDOWN));
        EXPECT_EQ(g_received[1].wParam, static_cast<WPARAM>(WM_KEYUP));
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_TRUE(g_received[i].recordValid);
            EXPECT_EQ(g_received[i].vkCode, static_cast<DWORD>(KEY_A));
        }
        EXPECT_FALSE(ObserverSawKey(KEY_A));
    }
}

TEST_F(InputHookTest, ModesOutsideTheTableSwallowKeysAndReportNothing)
{
    for (int mode : {0, 3, 64, 2048}) {
        SCOPED_TRACE(mode);
        g_received.clear();
        g_observedKeys.clear();
        ASSERT_TRUE(m_hook.Install(static_cast<RecordHookMode>(mode), m_window, true, false));
        TypeKey(KEY_A);
        ASSERT_TRUE(FlushKeyboard());
        // FlushKeyboard has typed Caps Lock as well, so the empty list shows that these modes do
        // not report the lock keys either, though they pass them on.
        EXPECT_TRUE(g_received.empty());
        EXPECT_FALSE(ObserverSawKey(KEY_A));
    }
}

TEST_F(InputHookTest, LockKeysAreReportedAndStillPassedOn)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, false));
    for (WORD lockKey : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) {
        SCOPED_TRACE(lockKey);
        g_received.clear();
        g_observedKeys.clear();
        // Typed twice so that the lock ends in the state it had before; this gives four events.
        TypeKey(lockKey);
        TypeKey(lockKey);
        ASSERT_TRUE(PumpUntil([] { return g_observedKeys.size() >= 4; }));
        // No further wait is needed: the hook reports a key before it passes it on, so the window
        // has all four by the time the observer does.
        ASSERT_EQ(g_received.size(), 4u);
        for (const ReceivedHookMessage& received : g_received) {
            EXPECT_EQ(received.message, WM_HOOK_KEY_KBMACRO_MSG);
            EXPECT_EQ(received.vkCode, static_cast<DWORD>(lockKey));
        }
        for (const ObservedInput& seen : g_observedKeys) {
            EXPECT_EQ(seen.vkCode, static_cast<DWORD>(lockKey));
        }
    }
}

TEST_F(InputHookTest, RemovingTheHookRestoresNormalInput)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, false));
    // The result tells whether a hook was removed: non-zero here, FALSE at the end of the test
    // when nothing is left.
    EXPECT_NE(m_hook.Uninstall(), FALSE);
    TypeKey(KEY_A);
    ASSERT_TRUE(PumpUntil([] { return g_observedKeys.size() >= 2; }));
    EXPECT_TRUE(ObserverSawKey(KEY_A));
    EXPECT_TRUE(g_received.empty());
    EXPECT_EQ(m_hook.Uninstall(), FALSE);
}

TEST_F(InputHookTest, TheDestructorRemovesTheHook)
{
    {
        // The inner block ends the object's life before the key is typed, so nothing but the
        // destructor can have removed the hook.
        CDeviceHook scoped;
        ASSERT_TRUE(scoped.Install(RecordHookMacroAppend, m_window, true, false));
    }
    TypeKey(KEY_A);
    ASSERT_TRUE(PumpUntil([] { return g_observedKeys.size() >= 2; }));
    EXPECT_TRUE(ObserverSawKey(KEY_A));
    EXPECT_TRUE(g_received.empty());
}

TEST_F(InputHookTest, InstallingTwiceLeavesOneKeyboardHook)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, false));
    // The second call takes the place of the first: the key comes with the message of the later
    // mode alone, and a single Uninstall leaves nothing to remove.
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAfter, m_window, true, false));
    TypeKey(KEY_A);
    ASSERT_TRUE(FlushKeyboard());
    EXPECT_EQ(CountForKeyA(WM_HOOK_KEY_KBMACROLATER_MSG), 2u);
    EXPECT_EQ(CountForKeyA(WM_HOOK_KEY_KBMACRO_MSG), 0u);
    EXPECT_NE(m_hook.Uninstall(), FALSE);
    EXPECT_EQ(m_hook.Uninstall(), FALSE);
}

TEST_F(InputHookTest, AHookMessageFromElsewhereCarriesNoReadableRecord)
{
    // A well-formed record that does not come from the hook; its contents look right, so only its
    // origin can give it away.
    KBDLLHOOKSTRUCT forged{};
    forged.vkCode = KEY_A;
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, false));
    ::SendMessageW(m_window, WM_HOOK_KEY_KBMACRO_MSG, WM_KEYDOWN, reinterpret_cast<LPARAM>(&forged));
    ::PostMessageW(m_window, WM_HOOK_KEY_MSMACRO_MSG, WM_LBUTTONDOWN, 0x1234);
    // The sent message is handled at once, but the posted one needs the pump. Its lParam 0x1234 is
    // not the address of a record, so the check has to turn it down without reading through it.
    ASSERT_TRUE(PumpUntil([] { return g_received.size() >= 2; }));
    for (const ReceivedHookMessage& received : g_received) {
        EXPECT_FALSE(received.recordValid);
    }
    EXPECT_EQ(CDeviceHook::ReportedKeyEvent(0), nullptr);
    EXPECT_EQ(CDeviceHook::ReportedMouseEvent(0), nullptr);
}
