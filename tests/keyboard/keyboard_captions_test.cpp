// The keyboard page's key captions and settings controls, on the shipped
// page in the stub language.

#include "devices/data_folders.h"
#include "devices/keyboard/keyboard_system_values.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "platform/duilib/duilib.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/keyboard/keyboard_page_builder.h"
#include "tests/support/stub_language.h"

namespace {

// The key C (key index 87) and the Esc key (key index 0).
constexpr int KEY_C = 87;
// Serves as the untouched neighbour when another key is reassigned.
constexpr int KEY_ESC = 0;
// A position with no key of the tables: 0x20/0/0 out of the box.
constexpr int KEY_SPARE = 18;

// Builds the shipped page around a device and loads its profile, with no emulated keyboard behind
// it. The tests change assignments or settings and read the result back from the controls. The
// stub language shows a text as its name in brackets, so expected captions spell out which texts
// were joined.
class KeyboardCaptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // KeyboardPageBuilder returns null for these two tags, so the factory has to know them
        // before the page is built.
        CControlFactory::GetInstance()->RegistControl(L"CLightControlUI", CreateLightControlUI);
        CControlFactory::GetInstance()->RegistControl(L"CKeySetControlUI", CreateKeySetControlUI);
        device = new CHalvornKeyboardDevice;
        device->SetProfileName(L"2026_12_17_05_00_00_000");
        // The manager takes over the device during this call, which is why the fixture never
        // deletes it.
        ASSERT_TRUE(BuildKeyboardPage(device, manager));
        device->LoadProfile();
    }
    // Gives null when no control has the name or when the control is not an option.
    COptionUI* Option(const std::wstring& name)
    {
        CControlUI* found = manager.FindControl(name.c_str());
        return found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
    }
    void Assign(int key, KeyCode code)
    {
        // Works on a copy that is handed back whole, so the other keys keep their codes. at()
        // throws for a key outside the list, and the refresh is needed for the buttons to show the
        // change.
        std::vector<KeyAssignment> keys = device->GetKeyAssignments();
        keys.at(static_cast<size_t>(key)).current = code;
        device->SetKeyAssignments(keys);
        device->RefreshKeyCaptions();
    }

    // Destruction runs backwards, so the manager and its page go first, while the skin, the user
    // folder and the language still exist. The skin scope in turn needs the folder's path.
    StubLanguage language;
    TempFolder userRoot;
    KeyboardSkinScope skin{userRoot.Path()};
    CPaintManagerUI manager;
    CHalvornKeyboardDevice* device = nullptr;  // owned by the manager
};

}  // namespace

TEST_F(KeyboardCaptionsTest, AKeyIsMarkedOnlyWhileItDoesItsOwnFunction)
{
    CDeviceKeyButtonUI* key = device->GetKeyButtons()[KEY_C];
    device->RefreshKeyCaptions();
    EXPECT_EQ(key->GetUserToolTitle(), L"[keyboard_key_C]");
    // The text is the key's title, then the Key_Set text, then the caption of the assigned
    // function.
    EXPECT_EQ(key->GetUserToolText(), L"[keyboard_key_C][Key_Set][keyboard_key_C]");
    EXPECT_EQ(key->GetDefaultMark(), 1);

    // Parameter 0x01 adds left Ctrl to code 0x06, the key's own C. The code alone is not enough
    // for the mark: the whole assignment has to match.
    Assign(KEY_C, {0x20, 0x01, 0x06});
    EXPECT_EQ(key->GetUserToolText(), L"[keyboard_key_C][Key_Set][keyboard_key_LCtrl]+[keyboard_key_C]");
    EXPECT_EQ(key->GetDefaultMark(), 0);

    // Going back to the plain code restores the mark, so it follows the current assignment and not
    // whether the key was ever changed.
    Assign(KEY_C, {0x20, 0x00, 0x06});
    EXPECT_EQ(key->GetDefaultMark(), 1);
    // The other keys stayed as they were.
    EXPECT_EQ(device->GetKeyButtons()[KEY_ESC]->GetUserToolText(),
              L"[keyboard_key_Esc][Key_Set][keyboard_key_Esc]");
    EXPECT_EQ(device->GetKeyButtons()[KEY_ESC]->GetDefaultMark(), 1);
}

// Spare positions (no key of the tables) do nothing out of the box, which
// reads as the off text: that is their own function.
TEST_F(KeyboardCaptionsTest, ASparePositionIsMarkedByWhatItsOwnFunctionShows)
{
    CDeviceKeyButtonUI* spare = device->GetKeyButtons()[KEY_SPARE];
    device->RefreshKeyCaptions();
    EXPECT_EQ(spare->GetUserToolTitle(), L"");
    // With an empty title the text begins directly with Key_Set. The blank code reads as
    // close_text, and since that is also this key's default, the mark is set.
    EXPECT_EQ(spare->GetUserToolText(), L"[Key_Set][close_text]");
    EXPECT_EQ(spare->GetDefaultMark(), 1);
    Assign(KEY_SPARE, {0x20, 0x00, 0x06});
    EXPECT_EQ(spare->GetDefaultMark(), 0);
}

TEST_F(KeyboardCaptionsTest, AKeyWithoutTextKeepsItsCaptionAndMark)
{
    CDeviceKeyButtonUI* key = device->GetKeyButtons()[KEY_C];
    // Moves the caption and mark away from their defaults first. Otherwise a refresh that reset
    // them could not be told from one that left them alone.
    Assign(KEY_C, {0x20, 0x01, 0x06});
    // This code has no caption, so the refresh leaves the earlier text and the mark of 0 in place.
    Assign(KEY_C, {0x70, 0x05, 0x00});
    EXPECT_EQ(key->GetUserToolText(), L"[keyboard_key_C][Key_Set][keyboard_key_LCtrl]+[keyboard_key_C]");
    EXPECT_EQ(key->GetDefaultMark(), 0);
}

TEST_F(KeyboardCaptionsTest, SettersShowTheirValuesAndOutOfRangeIndexesShowTheFirst)
{
    const struct {
        int given;
        // Indexes run from 0 to 3. Both 4 and -1 fall back to option 0, while 3 is still accepted.
        int shown;
    } rates[] = {{2, 2}, {4, 0}, {-1, 0}, {3, 3}};
    for (const auto& test : rates) {
        device->SetPollingRate(test.given);
        // Checks all four options each time, so an earlier choice left selected would fail too.
        for (int option = 0; option < 4; ++option) {
            EXPECT_EQ(Option(L"polling_rate_option_" + std::to_wstring(option))->IsSelected(), option == test.shown)
                << test.given << " option " << option;
        }
    }
    const struct {
        int given;
        int shown;
        // The label is (index + 1) * 250 ms, so index 2 gives 750 ms. For 9 the label must follow
        // the fallback to 0 and show 250 ms.
        const wchar_t* label;
    } delays[] = {{2, 2, L"[Repeat_Delay_Time]750ms"}, {0, 0, L"[Repeat_Delay_Time]250ms"},
                  {3, 3, L"[Repeat_Delay_Time]1000ms"}, {9, 0, L"[Repeat_Delay_Time]250ms"}};
    for (const auto& test : delays) {
        device->SetRepeatDelay(test.given);
        EXPECT_EQ(manager.FindControl(L"repeat_delay_time_label1")->GetText(), test.label);
        for (int option = 0; option < 4; ++option) {
            EXPECT_EQ(Option(L"repeat_delay_check_" + std::to_wstring(option))->IsSelected(), option == test.shown)
                << test.given << " option " << option;
        }
    }
}

TEST_F(KeyboardCaptionsTest, FlagsAndRepeatRateGoBothWays)
{
    // Only the low part of a flag value counts: 0x101 reads as on, while 0x100 reads as off
    // although it is not zero.
    device->SetWinLock(0x101);
    device->SetWFlag(0x100);
    device->SetSixKeyFlag(1);
    device->SetRepeatRate(17);
    EXPECT_TRUE(device->GetWinLock());
    EXPECT_FALSE(device->GetWFlag());
    EXPECT_TRUE(device->GetSixKeyFlag());
    EXPECT_EQ(device->GetRepeatRate(), 17);
    device->SetWinLock(0);
    EXPECT_FALSE(device->GetWinLock());
}

TEST_F(KeyboardCaptionsTest, ThePageShowsTheStoredSettings)
{
    SystemWords words = {};
    words = WithKeyboardSetting(words, KeyboardSetting::Repeat, 12);
    words = WithKeyboardSetting(words, KeyboardSetting::RepeatDelay, 3);
    words = WithKeyboardSetting(words, KeyboardSetting::Key6Flag, 1);
    words = WithKeyboardSetting(words, KeyboardSetting::PollingRate, 2);
    words = WithKeyboardSetting(words, KeyboardSetting::WFlag, 1);
    words = WithKeyboardSetting(words, KeyboardSetting::WinFlag, 0);
    // Each word packs two 16-bit settings. Repeat 12 is the 0x000C in the low half of the first
    // word and delay 3 its high half; polling rate 2 sits in the high half of the second.
    EXPECT_EQ(words, (SystemWords{0x0003000Cu, 0x00020001u, 0x00000001u}));
    device->SetSystemSettings(words);
    // The controls are read after this call, which carries the stored words to the page.
    device->UpdatePage();
    EXPECT_EQ(device->GetRepeatRate(), 12);
    EXPECT_TRUE(Option(L"repeat_delay_check_3")->IsSelected());
    EXPECT_TRUE(device->GetSixKeyFlag());
    EXPECT_TRUE(Option(L"polling_rate_option_2")->IsSelected());
    EXPECT_TRUE(device->GetWFlag());
    EXPECT_FALSE(device->GetWinLock());
    EXPECT_EQ(manager.FindControl(L"repeat_delay_time_label1")->GetText(), L"[Repeat_Delay_Time]1000ms");
    auto* input = static_cast<CRichEditUI*>(manager.FindControl(L"repeat_input_richedit")->GetInterface(L"RichEdit"));
    EXPECT_EQ(input->GetTipValue(), L"[Repeat_input_text]");
    // Text is put in first, so the empty result can only come from ClearRepeatInput.
    input->SetText(L"aaaa");
    device->ClearRepeatInput();
    EXPECT_EQ(input->GetText(), L"");
}
