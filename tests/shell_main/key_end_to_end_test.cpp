// A new user's first key assignment, end to end: the program's main window
// on the emulated keyboard, driven by mouse messages at the controls'
// places; the keyboard's key table and the profile document are the
// evidence.

#include <gtest/gtest.h>

#include <chrono>

#include "device_link/keyboard_profile_data.h"
#include "panels/key_set_control.h"
#include "shell/app_messages.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int KEYS_TAB = 2;
// The key G, a letter every layout has.
constexpr int PICKED_KEY = 14;
constexpr KeyCode PLAY_PAUSE = {0x30, 0xCD, 0x00};

class KeyEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(keyboard->GetKeyPanel(), nullptr);
        // Online: the keyboard's tables read and its keys placed.
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->AreDeviceTablesValid() && keyboard->GetKeyPositions().count(PICKED_KEY) != 0;
        }));
    }
};

TEST_F(KeyEndToEnd, AKeyGivenAMediaFunctionOnTheKeysTabReachesTheKeyboardAndTheDocument)
{
    // The keys tab belongs to the profile panel's tab row; its handler
    // switches the page as this does.
    keyboard->SetFunctionType(KEYS_TAB);
    CKeySetControlUI* panel = keyboard->GetKeyPanel();
    ASSERT_FALSE(panel->IsKeysetLayoutVisible());
    ASSERT_NE(KeyboardHolds(PICKED_KEY), PLAY_PAUSE);

    Click((L"key_" + std::to_wstring(PICKED_KEY)).c_str());
    ASSERT_TRUE(panel->IsKeysetLayoutVisible());
    EXPECT_EQ(panel->GetFunctionItemTag(panel->GetFunctionIndex()), KeyGroupDefault);

    PickItem(L"keyset_function_combo", panel->FindFunctionItem(KeyGroupMedia));
    ASSERT_EQ(panel->GetFunctionItemTag(panel->GetFunctionIndex()), KeyGroupMedia);
    PickItem(L"keyset_media_combo", 1);
    EXPECT_EQ(keyboard->GetKeyAssignments()[PICKED_KEY].current, PLAY_PAUSE);
    EXPECT_TRUE(Find(L"key_butt_prosave")->IsEnabled());

    Click(L"key_butt_prosave");
    EXPECT_EQ(KeyboardHolds(PICKED_KEY), PLAY_PAUSE);
    EXPECT_FALSE(Find(L"key_butt_prosave")->IsEnabled());
    CKeyboardProfiledata document;
    document.LoadDevice(keyboard->ProfileData().GetProfilePath());
    EXPECT_EQ(document.GetKeyList().at(PICKED_KEY).current, PLAY_PAUSE);
}

TEST_F(KeyEndToEnd, AWriteToAKeyboardThatIsGoneKeepsTheChangeWaitingAndSaysSo)
{
    std::vector<std::wstring> shown;
    window.SetMessageBoxSeam([&](HWND, const CDuiString& text, int, int) {
        shown.push_back(text.GetData());
        return 1;
    });
    keyboard->SetFunctionType(KEYS_TAB);
    Click((L"key_" + std::to_wstring(PICKED_KEY)).c_str());
    PickItem(L"keyset_function_combo", keyboard->GetKeyPanel()->FindFunctionItem(KeyGroupMedia));
    PickItem(L"keyset_media_combo", 1);
    keyboard->MainChannel().SetOpen(false);
    Click(L"key_butt_prosave");
    EXPECT_EQ(shown, std::vector<std::wstring>{L"message_text_7"});
    EXPECT_TRUE(Find(L"key_butt_prosave")->IsEnabled());
    EXPECT_NE(KeyboardHolds(PICKED_KEY), PLAY_PAUSE);
}

}  // namespace
