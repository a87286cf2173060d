// A new user's second profile, end to end: the program's main window on the
// emulated keyboard, driven by mouse messages at the controls' places; the
// keyboard's memory, the profile list file and a second start of the
// program are the evidence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/keyboard_profile_data.h"
#include "panels/key_set_control.h"
#include "panels/profile/device_profile.h"
#include "tests/shell_main/dialog_canceller.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

namespace {

// The key G, a letter every layout has.
constexpr int PICKED_KEY = 14;
constexpr KeyCode PLAY_PAUSE = {0x30, 0xCD, 0x00};

class ProfileEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(keyboard->GetProfilePanel(), nullptr);
        ASSERT_NE(keyboard->GetKeyPanel(), nullptr);
        // Online: the keyboard's tables read and its keys placed.
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->AreDeviceTablesValid() && keyboard->GetKeyPositions().count(PICKED_KEY) != 0;
        }));
        const std::wstring document = keyboard->ProfileData().GetProfilePath().Str();
        folder = document.substr(0, document.find_last_of(L'\\') + 1);
    }

    Json::Value List() { return CJsonFileHelper().ReadJsonFile((folder + L"ProfileList.ini").c_str()); }
    std::wstring IdOf(int entry)
    {
        const std::string id = JsonString(JsonElement(JsonMember(List(), "profilelist"), entry), "profileUUID");
        return std::wstring(id.begin(), id.end());
    }
    // The user picks the profile; the program loads it once the combo has
    // been still for a while, and remembers the choice.
    void SwitchTo(int entry)
    {
        PickItem(L"device_profile_combo", entry);
        const std::wstring id = IdOf(entry);
        ASSERT_FALSE(id.empty());
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return keyboard->GetProfileName().Str() == id;
        })) << "profile " << entry << " loaded";
        EXPECT_EQ(JsonInt(List(), "profileselect"), entry);
    }
    KeyCode StoredKey(const std::wstring& id)
    {
        CKeyboardProfiledata document;
        document.LoadDevice((folder + id + L".Json").c_str());
        return document.GetKeyList().at(PICKED_KEY).current;
    }

    std::wstring folder;
};

TEST_F(ProfileEndToEnd, ANewProfileKeepsItsOwnKeysAndSettingsAndTheListOutlivesTheProgram)
{
    auto* profiles = static_cast<CComboUI*>(Find(L"device_profile_combo"));
    ASSERT_NE(profiles, nullptr);
    const std::wstring firstId = IdOf(0);
    ASSERT_EQ(keyboard->GetProfileName().Str(), firstId);

    // The first profile gets a light mode of its own, so the two profiles'
    // settings differ on the keyboard.
    auto* modes = static_cast<CComboUI*>(Find(L"light_combo_modeSelect"));
    ASSERT_NE(modes, nullptr);
    int mode = modes->GetCurSel() + 1;
    while (mode < modes->GetCount() && !modes->GetItemAt(mode)->IsVisible()) {
        ++mode;
    }
    ASSERT_LT(mode, modes->GetCount());
    PickItem(L"light_combo_modeSelect", mode);
    ASSERT_EQ(keyboard->GetLightState().mode, mode);
    const std::vector<uint8_t> firstSettings = emulated.Memory(KEYBOARD_SETTINGS);

    // A new profile, added from the profile list's actions, then chosen.
    Click(L"profile_fun_spread_btn");
    Click(L"device_add_btn");
    ASSERT_EQ(profiles->GetCount(), 2);
    EXPECT_EQ(profiles->GetItemAt(1)->GetText().Str(), L"profile2");
    EXPECT_EQ(profiles->GetCurSel(), 0) << "adding does not switch";
    SwitchTo(1);
    const std::wstring secondId = IdOf(1);
    ASSERT_NE(secondId, firstId);
    EXPECT_NE(emulated.Memory(KEYBOARD_SETTINGS), firstSettings) << "the new profile's settings on the keyboard";

    // Its key G plays and pauses, saved to the keyboard.
    Click(L"key_Op_tab");
    CKeySetControlUI* keys = keyboard->GetKeyPanel();
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return keys->IsVisible();
    }));
    Click((L"key_" + std::to_wstring(PICKED_KEY)).c_str());
    ASSERT_TRUE(keys->IsKeysetLayoutVisible());
    PickItem(L"keyset_function_combo", keys->FindFunctionItem(KeyGroupMedia));
    PickItem(L"keyset_media_combo", 1);
    Click(L"key_butt_prosave");
    EXPECT_EQ(KeyboardHolds(PICKED_KEY), PLAY_PAUSE);
    EXPECT_EQ(StoredKey(secondId), PLAY_PAUSE);

    // Back to the first profile: the keyboard has its settings and keys.
    SwitchTo(0);
    const KeyCode firstKey = StoredKey(firstId);
    ASSERT_NE(firstKey, PLAY_PAUSE);
    EXPECT_EQ(KeyboardHolds(PICKED_KEY), firstKey);
    EXPECT_EQ(emulated.Memory(KEYBOARD_SETTINGS), firstSettings);

    // An export dialog, opened for real and cancelled, changes nothing.
    const Json::Value listBefore = List();
    {
        DialogCanceller canceller;
        ASSERT_TRUE(canceller.Started());
        Click(L"device_export_btn");
    }
    EXPECT_TRUE(DialogCanceller::Seen());
    EXPECT_EQ(List(), listBefore);

    // The program ends and starts again: the list and the choice are as left.
    ::DestroyWindow(window.GetHWND());
    Pump();
    CMainWnd restarted;
    auto* again = Open(restarted);
    ASSERT_NE(again, nullptr);
    auto* restartedProfiles = static_cast<CComboUI*>(restarted.GetPaintManager().FindControl(L"device_profile_combo"));
    ASSERT_NE(restartedProfiles, nullptr);
    ASSERT_EQ(restartedProfiles->GetCount(), 2);
    EXPECT_EQ(restartedProfiles->GetItemAt(0)->GetText().Str(), L"profile1");
    EXPECT_EQ(restartedProfiles->GetItemAt(1)->GetText().Str(), L"profile2");
    EXPECT_EQ(restartedProfiles->GetCurSel(), 0);
    EXPECT_EQ(again->GetProfileName().Str(), firstId);
    ::DestroyWindow(restarted.GetHWND());
    Pump();
}

}  // namespace
