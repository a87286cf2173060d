// A new user on the keyboard's settings page and the key captions, end to
// end: the program's main window on the emulated keyboard, driven by mouse
// messages at the controls' places; the keyboard's memory, the wire and the
// profile document are the evidence.

#include <gtest/gtest.h>

#include "device_link/keyboard_profile_data.h"
#include "devices/keyboard/keyboard_system_values.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_set_control.h"
#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/registry_sandbox.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int KEYS_TAB = 2;
// The Scroll Lock key and the space bar.
constexpr int PICKED_KEY = 14;
// Both keys are indexes into GetKeyButtons(), and the same number ends the button's name, as in
// key_14.
constexpr int SPACE_KEY = 108;
// Byte 22 of the keyboard's settings record of profile 0.
constexpr size_t POLLING_RATE_BYTE = 22;
constexpr WPARAM ENGLISH = 1;

class SystemEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard, nullptr);
        // The keyboard's tables become valid only while messages are handled, so the condition
        // pumps on each try. The tests index the key buttons directly and must not start earlier.
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->AreDeviceTablesValid() && keyboard->GetKeyPositions().count(PICKED_KEY) != 0;
        }));
    }

    // The settings commands on the wire since the log was cleared.
    std::vector<uint8_t> SettingsCommands() const
    {
        std::vector<uint8_t> commands;
        // Other commands are skipped, so a test can compare the exact order of session and
        // settings writes whatever else is on the wire.
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == CMD_BEGIN_SESSION || record.Command == CMD_END_SESSION ||
                record.Command == CMD_WRITE_SETTINGS) {
                commands.push_back(record.Command);
            }
        }
        return commands;
    }
    int DocumentHolds(KeyboardSetting setting)
    {
        // A fresh document is loaded from the profile's path, so the answer shows what was saved
        // and not what the keyboard object holds in memory.
        CKeyboardProfiledata document;
        document.LoadDevice(keyboard->ProfileData().GetProfilePath());
        return KeyboardSettingValue(document.GetSystemStages(), setting);
    }
    CDuiString Text(const wchar_t* key) { return CResourceManager::GetInstance()->GetText(key); }

    RegistrySandbox registry;
};

TEST_F(SystemEndToEnd, AReportRateChosenOnTheSystemTabReachesTheKeyboardAndTheDocument)
{
    Click(L"system_Op_tab");
    // Cleared after the tab is opened, so that the log holds only what the option's click causes.
    bus.ClearCommandLog();
    Click(L"polling_rate_option_2");

    // One choice makes one write, enclosed in a session. Option 2 then leaves the value 2 in byte
    // 22 of the settings record and in the saved document.
    EXPECT_EQ(SettingsCommands(), (std::vector<uint8_t>{CMD_BEGIN_SESSION, CMD_WRITE_SETTINGS, CMD_END_SESSION}));
    EXPECT_EQ(emulated.Memory(KEYBOARD_SETTINGS).at(POLLING_RATE_BYTE), 2);
    EXPECT_EQ(DocumentHolds(KeyboardSetting::PollingRate), 2);
    EXPECT_TRUE(static_cast<COptionUI*>(Find(L"polling_rate_option_2"))->IsSelected());
    EXPECT_FALSE(static_cast<COptionUI*>(Find(L"polling_rate_option_0"))->IsSelected());
}

TEST_F(SystemEndToEnd, ARepeatDelayIsOnlyStored)
{
    Click(L"system_Op_tab");
    bus.ClearCommandLog();
    Click(L"repeat_delay_check_3");

    EXPECT_EQ(DocumentHolds(KeyboardSetting::RepeatDelay), 3);
    // The document stores the option's index, 3, while the label shows the time it means, 1000ms.
    // Nothing goes to the keyboard for it.
    EXPECT_EQ(Find(L"repeat_delay_time_label1")->GetText(), Text(L"Repeat_Delay_Time") + L"1000ms");
    EXPECT_TRUE(SettingsCommands().empty());
}

TEST_F(SystemEndToEnd, TheKeysToolTipsFollowTheLanguage)
{
    CDeviceKeyButtonUI* space = keyboard->GetKeyButtons()[SPACE_KEY];
    // The text names the key first and then what it does. Both halves are the same here because
    // the space bar still holds its default.
    EXPECT_EQ(space->GetUserToolText(), L"空格：空格");
    ::SendMessageW(window.GetHWND(), MSG_LANGUAGE_CHANGED, ENGLISH, 0);
    EXPECT_EQ(space->GetUserToolTitle(), L"Space");
    EXPECT_EQ(space->GetUserToolText(), L"Space: Space");
    // The first 13 characters are exactly "Repeat delay:", so the check leaves out the time that
    // follows.
    EXPECT_EQ(Find(L"repeat_delay_time_label1")->GetText().Left(13), L"Repeat delay:");
}

TEST_F(SystemEndToEnd, AChangedKeyLosesItsMarkAndRegainsItWithItsDefault)
{
    keyboard->SetFunctionType(KEYS_TAB);
    CDeviceKeyButtonUI* key = keyboard->GetKeyButtons()[PICKED_KEY];
    // The mark is 1 while the key holds its default and 0 once it holds something else.
    EXPECT_EQ(key->GetDefaultMark(), 1);
    CKeySetControlUI* panel = keyboard->GetKeyPanel();

    Click((L"key_" + std::to_wstring(PICKED_KEY)).c_str());
    // The item is looked up by its group, so the test does not depend on the order of the function
    // list.
    PickItem(L"keyset_function_combo", panel->FindFunctionItem(KeyGroupMedia));
    PickItem(L"keyset_media_combo", 1);
    EXPECT_EQ(key->GetDefaultMark(), 0);
    EXPECT_EQ(key->GetUserToolText().Str(), (Text(L"keyboard_key_Scroll Lock") + Text(L"Key_Set") + Text(L"media_play")).Str());

    // The default is chosen first and then saved; the mark and the tool tip are judged after both
    // steps.
    Click(L"key_butt_keydefalut");
    Click(L"key_butt_keysave");
    EXPECT_EQ(key->GetDefaultMark(), 1);
    EXPECT_EQ(key->GetUserToolText().Str(), (Text(L"keyboard_key_Scroll Lock") + Text(L"Key_Set") + Text(L"keyboard_key_Scroll Lock")).Str());
}

}  // namespace
