// The key field's capture of a single key: the hook switched on and off by
// the field (and taken away when the window is left), the messages the
// window admits from other processes, and a key delivered by the hook
// procedure becoming the assignment of the selected key.

#include <gtest/gtest.h>

#include <algorithm>

#include "devices/ui_thread_message.h"
#include "panels/key_function_group.h"
#include "shell/app_messages.h"
#include "tests/shell_main/key_page_window.h"

namespace {

// Right and left Ctrl share scan code 0x1D; this flag is what marks the right one.
constexpr DWORD EXTENDED = LLKHF_EXTENDED;

// Starts with key_1 selected and the single-key page shown, so a captured key becomes the
// assignment that KeyOne reads. Press plays the part of the system and calls the hook procedure
// directly.
class SingleKeyCapture : public KeyPageWindow {
protected:
    void SetUp() override
    {
        KeyPageWindow::SetUp();
        keyboard = AddKeyboard();
        ASSERT_NE(keyboard, nullptr);
        SendAs(DUI_MSGTYPE_CLICK, L"key_1");
        Child<CComboUI>(L"keyset_function_combo")->SelectItem(panel->FindFunctionItem(KeyGroupKey));
        panel->ShowFunctionPage(KeyGroupKey);
    }
    void TearDown() override
    {
        // The delivery holds the window's handle, so it is taken off before the base class ends
        // the window.
        m_delivery.Uninstall();
        KeyPageWindow::TearDown();
    }

    // The hook procedure hands the key to the window as it does in mode 1,
    // with no system hook behind it.
    void Press(DWORD scanCode, DWORD flags)
    {
        ASSERT_TRUE(m_delivery.Install(RecordHookSingleKey, window->GetHWND(), false, false));
        KBDLLHOOKSTRUCT event{};
        event.scanCode = scanCode;
        event.flags = flags;
        // The event lives on this stack frame and is passed by address, so it is gone once Press
        // returns; the tests read the result straight afterwards.
        LowLevelKeyboardProc(HC_ACTION, WM_KEYDOWN, reinterpret_cast<LPARAM>(&event));
    }
    KeyCode KeyOne() const { return keyboard->GetKeyAssignments()[1].current; }
    CDuiString KeyText() { return panel->GetKeyboardKeyText(); }

    ScriptedKeyboard* keyboard = nullptr;

private:
    CDeviceHook m_delivery;
};

}  // namespace

// The modifier goes to the second byte and the key to the third. Ctrl alone gives {0x20, 0x01,
// 0x00} with no text, and A then fills in 0x04 while the Ctrl check stays.
TEST_F(SingleKeyCapture, RightCtrlSelectsCtrlAndThenAGivesCtrlA)
{
    Press(0x1D, EXTENDED);
    EXPECT_EQ(panel->GetModifierCheck(), 1);
    EXPECT_EQ(KeyText(), L"");
    EXPECT_TRUE((KeyOne() == KeyCode{0x20, 0x01, 0x00}));

    Press(0x1E, 0);
    EXPECT_EQ(panel->GetModifierCheck(), 1);
    EXPECT_EQ(KeyText(), L"A");
    EXPECT_TRUE((KeyOne() == KeyCode{0x20, 0x01, 0x04}));
    EXPECT_FALSE(window->GetDeviceUiFlag());
}

TEST_F(SingleKeyCapture, AKeyWithNoModifierSelectsNoneAndHashIsTakenAsBackslash)
{
    // Starting from -1 shows that the capture itself sets the check to 0, rather than finding it
    // there.
    panel->SetModifierCheck(-1);
    Press(0x2B, 0);
    EXPECT_EQ(panel->GetModifierCheck(), 0);
    EXPECT_EQ(KeyText(), L"\\");
    EXPECT_TRUE((KeyOne() == KeyCode{0x20, 0x00, 0x31}));
}

TEST_F(SingleKeyCapture, AScanCodeWithoutARowChangesNothing)
{
    Press(0x1E, 0);
    const KeyCode captured = KeyOne();
    // The check is moved to 2 by hand after the capture, so a key that is wrongly taken would show
    // by resetting it.
    panel->SetModifierCheck(2);
    Press(0x7F, 0);
    // The same scan code was captured a moment ago without the flag, so this shows that the lookup
    // takes the extended flag into account.
    Press(0x1E, EXTENDED);
    EXPECT_TRUE(KeyOne() == captured);
    EXPECT_EQ(KeyText(), L"A");
    EXPECT_EQ(panel->GetModifierCheck(), 2);
}

// The message carries a well-formed A but is sent straight to the window instead of through the
// hook procedure. Neither the assignment nor the text may change.
TEST_F(SingleKeyCapture, AForgedHookMessageIsIgnored)
{
    KBDLLHOOKSTRUCT forged{};
    forged.scanCode = 0x1E;
    const KeyCode before = KeyOne();
    ::SendMessageW(window->GetHWND(), WM_HOOK_KEY_SINGLEKEY_MSG, WM_KEYDOWN, reinterpret_cast<LPARAM>(&forged));
    EXPECT_TRUE(KeyOne() == before);
    EXPECT_EQ(KeyText(), L"");
}

// Each direction is tried twice. A plain SendMessage leaves the mode as it was, both when
// switching on and when switching off; the same message through SendUiThreadMessage changes it.
TEST_F(SingleKeyCapture, TheFieldsSwitchIsTakenOnlyFromTheWindowsOwnCode)
{
    ::SendMessageW(window->GetHWND(), MSG_INPUT_HOOK, 1, 0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
    SendUiThreadMessage(window->GetHWND(), MSG_INPUT_HOOK, 1, 0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookSingleKey);
    ::SendMessageW(window->GetHWND(), MSG_INPUT_HOOK, 0, 0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookSingleKey);
    SendUiThreadMessage(window->GetHWND(), MSG_INPUT_HOOK, 0, 0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
}

TEST_F(SingleKeyCapture, LeavingTheWindowTakesTheSingleKeyHookAway)
{
    // The hook is switched on here by the field's own focus notification, and the check after it
    // makes sure there is a hook for the deactivation to take away.
    Send(DUI_MSGTYPE_SETFOCUS, L"keyset_keyboard_text_edit");
    ASSERT_EQ(CDeviceHook::InstalledMode(), RecordHookSingleKey);
    ::SendMessageW(window->GetHWND(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(CDeviceHook::InstalledMode(), RecordHookNone);
}

TEST(MainWindowMessages, EveryHookMessageIsAdmittedByItsNameButNoLightOrGameMessage)
{
    RegisterInstanceMessage();
    RegisterAppMessages();
    const std::vector<UINT> admitted = CMainWnd::AdmittedOutsideMessages();
    // RegisterWindowMessageW returns the same id for the same string throughout a session, so the
    // list can be checked by name without the program's own constants.
    const auto isAdmitted = [&admitted](const wchar_t* name) {
        return std::find(admitted.begin(), admitted.end(), ::RegisterWindowMessageW(name)) != admitted.end();
    };
    const wchar_t* const hookNames[] = {
        L"WM_HOOK_KEY_SINGLEKEY_MSG",       L"WM_HOOK_KEY_HITKEY_MSG",          L"WM_HOOK_KEY_KBMACRO_MSG",
        L"WM_HOOK_KEY_MSMACRO_MSG",         L"WM_HOOK_KEY_KBMACROSINGLE_MSG",   L"WM_HOOK_KEY_KBMACROPREVIOUS_MSG",
        L"WM_HOOK_KEY_KBMACROLATER_MSG",    L"WM_HOOK_MOU_SINGLEKEY_MSG",       L"WM_HOOK_MOU_HITKEY_MSG",
        L"WM_HOOK_MOU_KBMACRO_MSG",         L"WM_HOOK_MOU_MSMACRO_MSG",         L"WM_HOOK_KEY_MSMACROSINGLE_MSG",
        L"WM_HOOK_KEY_MSMACROPREVIOUS_MSG", L"WM_HOOK_KEY_MSMACROLATER_MSG",    L"UWM_MOUSERBUTTONDOWN_USER_MSG",
        L"UWM_MOUSELBUTTONUP_USER_MSG",     L"UWM_MOUSELBUTTONDOWN_USER_MSG",   L"UWM_MOUSERBUTTONUP_USER_MSG",
        L"UWM_MOUSEMOVE_USER_MSG",
    };
    for (const wchar_t* name : hookNames) {
        EXPECT_TRUE(isAdmitted(name)) << name;
    }
    for (const wchar_t* name : {L"QORANT", L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}",
                                L"{4695579F-999A-41d4-9FAF-EFFCE93EBF16}", L"{4695579F-999A-41d4-9FAF-EFFCE93EBF18}"}) {
        EXPECT_TRUE(isAdmitted(name)) << name;
    }
    for (const wchar_t* name :
         {L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}", L"Game_Start", L"Game_End", L"Game_Kill", L"Game_Death"}) {
        EXPECT_FALSE(isAdmitted(name)) << name;
    }
    // Four named messages and 19 hook messages make 23. The exact size also catches an extra entry
    // that none of the lists above names.
    EXPECT_EQ(admitted.size(), 4u + 19u);
}
