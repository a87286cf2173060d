// The keyboard hook procedure called directly with records made here, as
// the system would call it, and the installation's failure path through the
// seam that installs the keyboard hook.

#include "device_link/hook_library.h"
#include "tests/input_hook/hook_fixture.h"

namespace {

KBDLLHOOKSTRUCT KeyRecord(DWORD virtualKey, DWORD scanCode)
{
    KBDLLHOOKSTRUCT record{};
    record.vkCode = virtualKey;
    record.scanCode = scanCode;
    return record;
}

// Passes the address of the caller's own record, so a test can compare that address with the
// lParam the window received.
LRESULT CallHook(int code, WPARAM keyMessage, const KBDLLHOOKSTRUCT& record)
{
    return LowLevelKeyboardProc(code, keyMessage, reinterpret_cast<LPARAM>(&record));
}

// Takes the place of the call that sets the keyboard hook; a null handle is how Windows reports
// that a hook could not be set.
HHOOK FailToSetHook(HOOKPROC)
{
    return nullptr;
}

}  // namespace

TEST_F(InputHookTest, TheProcedureSendsTheModesMessageWithTheRecordUnchangedAndSwallowsTheKey)
{
    const struct {
        int mode;
        const wchar_t* message;  // nullptr: the mode reports nothing
    } cases[] = {
        {0, nullptr},
        {1, L"WM_HOOK_KEY_SINGLEKEY_MSG"},
        {2, L"WM_HOOK_KEY_HITKEY_MSG"},
        {4, L"WM_HOOK_KEY_KBMACRO_MSG"},
        {8, L"WM_HOOK_KEY_KBMACROPREVIOUS_MSG"},
        {16, L"WM_HOOK_KEY_KBMACROLATER_MSG"},
        {32, L"WM_HOOK_KEY_KBMACROSINGLE_MSG"},
        {64, nullptr},
        {256, L"WM_HOOK_MOU_SINGLEKEY_MSG"},
        {512, L"WM_HOOK_MOU_HITKEY_MSG"},
        {1024, L"WM_HOOK_MOU_KBMACRO_MSG"},
    };
    const KBDLLHOOKSTRUCT keyA = KeyRecord('A', 0x1E);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // With both flags false no system hook is set, but the mode and the window are stored, and
        // these are what the procedure works from when it is called directly.
        ASSERT_TRUE(m_hook.Install(static_cast<RecordHookMode>(c.mode), m_window, false, false));
        for (WPARAM keyMessage : {WM_KEYDOWN, WM_SYSKEYUP}) {
            g_received.clear();
            // 1 swallows the key. That holds for modes that report nothing too, so a missing
            // message does not mean that the key is passed on.
            EXPECT_EQ(CallHook(HC_ACTION, keyMessage, keyA), 1);
            if (c.message == nullptr) {
                EXPECT_TRUE(g_received.empty());
                continue;
            }
            // The message is already there without pumping, because it is sent and not posted: the
            // procedure waits until the window has handled it.
            ASSERT_EQ(g_received.size(), 1u);
            EXPECT_EQ(g_received[0].message, ::RegisterWindowMessageW(c.message));
            EXPECT_EQ(g_received[0].wParam, keyMessage);
            // The window gets the address of the very record, not of a copy, and can read it
            // because the call is still running.
            EXPECT_EQ(g_received[0].lParam, reinterpret_cast<LPARAM>(&keyA));
            EXPECT_TRUE(g_received[0].recordValid);
        }
    }
}

TEST_F(InputHookTest, TheProcedurePassesTheLockKeysOnAfterReportingThem)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, false, false));
    // Caps Lock, Num Lock and Scroll Lock with their scan codes.
    const struct {
        DWORD virtualKey;
        DWORD scanCode;
    } lockKeys[] = {{0x14, 0x3A}, {0x90, 0x45}, {0x91, 0x46}};
    for (const auto& key : lockKeys) {
        SCOPED_TRACE(key.virtualKey);
        g_received.clear();
        const KBDLLHOOKSTRUCT record = KeyRecord(key.virtualKey, key.scanCode);
        // The result must be that of the next hook, not 1, or the lock state of the keyboard would
        // no longer follow the key.
        EXPECT_EQ(CallHook(HC_ACTION, WM_KEYDOWN, record),
                  ::CallNextHookEx(nullptr, HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&record)));
        EXPECT_NE(CallHook(HC_ACTION, WM_KEYDOWN, record), 1);
        // The procedure was called twice above, and each call reports once.
        EXPECT_EQ(g_received.size(), 2u);
    }
}

// Windows requires a hook procedure to hand a negative code on without handling it.
TEST_F(InputHookTest, ANegativeCodeIsPassedOnWithNoMessage)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, false, false));
    const KBDLLHOOKSTRUCT keyA = KeyRecord('A', 0x1E);
    EXPECT_NE(CallHook(-1, WM_KEYDOWN, keyA), 1);
    EXPECT_TRUE(g_received.empty());
}

TEST_F(InputHookTest, AFailingKeyboardHookLeavesNothingInstalledAndKeepsModeAndWindow)
{
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, true, true));
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookMacroAppend);
    CDeviceHook::SetKeyboardHookSetter(FailToSetHook);
    // The failing call brings another mode and no window; neither may replace the stored ones.
    const bool installed = m_hook.Install(RecordHookMacroAfter, nullptr, true, true);
    // The setter is static and would outlast this test, so it is cleared before anything is
    // checked.
    CDeviceHook::SetKeyboardHookSetter(nullptr);
    EXPECT_FALSE(installed);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);

    // Neither hook is left: the key reaches the system, the click is not reported.
    TypeKey('A');
    Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // The empty list below proves something only once both inputs have gone through, so the test
    // waits until the observers have seen them.
    ASSERT_TRUE(PumpUntil([this] { return ObserverSawKey('A') && ObservedMouseCount(WM_LBUTTONUP) >= 1; }));
    EXPECT_TRUE(g_received.empty());

    // The earlier mode and window still answer the procedure.
    const KBDLLHOOKSTRUCT keyA = KeyRecord('A', 0x1E);
    // InstalledMode() reports none, yet the procedure still answers with the message of the append
    // mode from the first Install.
    CallHook(HC_ACTION, WM_KEYDOWN, keyA);
    ASSERT_EQ(g_received.size(), 1u);
    EXPECT_EQ(g_received[0].message, WM_HOOK_KEY_KBMACRO_MSG);
}

TEST_F(InputHookTest, RemovingTheMouseHookOfNoWindowOrWithNoneInstalledIsHarmless)
{
    CHookLibrary& library = CHookLibrary::Instance();
    ASSERT_TRUE(library.IsLoaded());
    library.UnInstallHook(nullptr);
    EXPECT_EQ(m_hook.Uninstall(), FALSE);
    ASSERT_TRUE(m_hook.Install(RecordHookMacroAppend, m_window, false, true));
    // A null window must not remove the mouse hook that is now installed: the click below is still
    // reported, once for the press and once for the release. The observer sees it as well, so
    // mouse buttons are reported without being swallowed.
    library.UnInstallHook(nullptr);
    Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    ASSERT_TRUE(PumpUntil([this] { return ObservedMouseCount(WM_RBUTTONUP) >= 1; }));
    EXPECT_EQ(g_received.size(), 2u);
}
