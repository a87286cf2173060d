/*
 * Drives a voice panel through its setters and reads the result back through its getters and its
 * named child controls. The fixture builds a new panel from the shipped layout for each test, and
 * its helpers turn control state into plain lists that are compared whole. Several tests finish by
 * checking that the fixture's recorder has seen nothing, so those setters must stay silent. The
 * last test builds a smaller layout of its own, to fix what the panel answers when children are
 * absent.
 */
#include <string>
#include <vector>

#include "panels/headset/voice6533_control.h"
#include "tests/headset_panel/panel_fixture.h"
#include "tests/support/stub_language.h"

namespace {

// The number is added without padding, so 7 gives 6533_eq_option_7. The result has to match the
// option names in the layout exactly.
std::wstring PresetName(int preset)
{
    return L"6533_eq_option_" + std::to_wstring(preset);
}

class VoicePanel : public ShippedPanelTest {
protected:
    // A fatal failure here makes the test framework skip the test body, which is why the tests use
    // the panel without checking it again.
    void SetUp() override
    {
        panel = Build<CVoice6533ControlUI>(VOICE_PANEL_LAYOUT, L"Voice6533Control");
        ASSERT_NE(panel, nullptr);
    }

    // The presets shown selected, by number.
    std::vector<int> SelectedPresets() const
    {
        std::vector<int> selected;
        // Presets count from 1 and the last one is included. The loop does not stop at the first
        // hit, so a second option left selected shows up in the list.
        for (int preset = 1; preset <= EQ_PRESET_COUNT; ++preset) {
            if (IsSelected(PresetName(preset).c_str())) {
                selected.push_back(preset);
            }
        }
        return selected;
    }

    void AddNames(const std::vector<const wchar_t*>& names)
    {
        for (const wchar_t* name : names) {
            panel->AddCustomEqName(name);
        }
    }

    std::vector<std::wstring> ListedNames()
    {
        // Names are held as std::wstring, so that lists compare by content and not by pointer.
        std::vector<std::wstring> names;
        for (int i = 0; i < panel->GetCustomEqCount(); ++i) {
            names.push_back(panel->GetCustomEqNameAt(i).Str());
        }
        return names;
    }

    CVoice6533ControlUI* panel = nullptr;
};

}  // namespace

TEST_F(VoicePanel, APresetNumberSelectsThatPresetAloneAndAnyOtherNumberNone)
{
    // Each row gives the number passed in, the options that must then show, and the number read
    // back. 13 is the last valid preset; 0, 14 and -1 lie outside, select nothing and all read
    // back as 0.
    const struct {
        int preset;
        std::vector<int> shown;
        int kept;
    } cases[] = {{0, {}, 0}, {1, {1}, 1}, {7, {7}, 7}, {12, {12}, 12}, {13, {13}, 13}, {14, {}, 0}, {-1, {}, 0}};
    for (const auto& c : cases) {
        // Each case starts from another preset shown, which it must clear.
        panel->SelectEqPreset(c.preset == 5 ? 6 : 5);
        panel->SelectEqPreset(c.preset);
        // Comparing the whole list catches the old preset staying selected as well as the new one
        // not being shown.
        EXPECT_EQ(SelectedPresets(), c.shown) << c.preset;
        EXPECT_EQ(panel->GetEqPreset(), c.kept) << c.preset;
    }
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(VoicePanel, BandsAndLevelsReadBackWhatWasSetAndBandsOutsideTheTenReadMinusOne)
{
    for (int band = 0; band < EQ_BAND_COUNT; ++band) {
        // Each band gets a different value, from -13 upwards. With ten bands the last is -4, so
        // none equals the -1 that stands for a band that does not exist.
        panel->SetEqBandValue(band, band - 13);
    }
    // Reading starts only after all bands are set, so a setter that also changed another band
    // would be noticed.
    for (int band = 0; band < EQ_BAND_COUNT; ++band) {
        EXPECT_EQ(panel->GetEqBandValue(band), band - 13) << band;
    }
    // The preset table's extremes fit the bands' range.
    panel->SetEqBandValue(4, 18);
    EXPECT_EQ(panel->GetEqBandValue(4), 18);
    EXPECT_EQ(panel->GetEqBandValue(-1), -1);
    // EQ_BAND_COUNT itself is the first index past the end, as bands count from 0.
    EXPECT_EQ(panel->GetEqBandValue(EQ_BAND_COUNT), -1);

    panel->SetMicInLevel(57);
    panel->SetMicMonitorLevel(100);
    EXPECT_EQ(panel->GetMicInLevel(), 57);
    EXPECT_EQ(panel->GetMicMonitorLevel(), 100);
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(VoicePanel, OnOffOptionsAndTheCustomAreaFollowTheirSetters)
{
    CControlUI* customArea = Control(L"custom_eq_option_layout");
    ASSERT_NE(customArea, nullptr);
    // Both directions are checked, so that the state the layout starts with cannot pass for the
    // setter's work.
    panel->SetCustomEqEnabled(true);
    EXPECT_TRUE(customArea->IsEnabled());
    panel->SetCustomEqEnabled(false);
    EXPECT_FALSE(customArea->IsEnabled());

    panel->SetMicInSelected(true);
    panel->SetMicMonitorSelected(true);
    EXPECT_TRUE(IsSelected(L"6533_MicIn_option"));
    EXPECT_TRUE(IsSelected(L"6533_MicMoniter_option"));
    // Only one of the two is cleared here: the other must stay selected, which shows that they do
    // not share state.
    panel->SetMicInSelected(false);
    EXPECT_FALSE(IsSelected(L"6533_MicIn_option"));
    EXPECT_TRUE(IsSelected(L"6533_MicMoniter_option"));
    panel->SetMicMonitorSelected(false);
    EXPECT_FALSE(IsSelected(L"6533_MicMoniter_option"));
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(VoicePanel, CustomNamesShowAsTypedEvenWhenTheyAreLanguageKeys)
{
    StubLanguage language;
    // The first name is spelled like a language key. The stub puts a translated key in brackets,
    // as the last check shows, so a name that comes back without them was not looked up.
    AddNames({L"hs_eq_text", L"Mein Klang", L"低音"});

    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"hs_eq_text", L"Mein Klang", L"低音"}));
    auto* combo = static_cast<CComboUI*>(Control(L"custom_eq_name_combo"));
    CControlUI* first = combo->GetItemAt(0);
    EXPECT_EQ(first->GetText(), L"hs_eq_text");
    // The name is kept as the item's user data too, not only as its text.
    EXPECT_EQ(first->GetUserData(), L"hs_eq_text");
    EXPECT_EQ(first->GetFixedHeight(), 30);
    // A label of the layout does go through the language.
    EXPECT_EQ(Control(L"6533_eq_option_1")->GetText(), L"[hs_eq_preset_1]");
}

TEST_F(VoicePanel, SelectingACustomNameEmptiesTheTypedNameAndAnIndexOutsideTheListSelectsNone)
{
    AddNames({L"one", L"two", L"three"});
    EXPECT_EQ(panel->GetSelectedCustomEq(), -1);
    // The order matters, as each case starts from the selection the one before it left. -1 must
    // clear index 2, 0 must then count as a real selection, and 3, one past the last name, must
    // clear it again.
    const struct {
        int index;
        int selected;
    } cases[] = {{1, 1}, {2, 2}, {-1, -1}, {0, 0}, {3, -1}};
    for (const auto& c : cases) {
        // Typed again in every round, because each selection empties the field, even one whose
        // index is outside the list.
        panel->SetCustomEqNameText(L"typed");
        EXPECT_EQ(panel->GetCustomEqNameText(), L"typed");
        panel->SelectCustomEq(c.index);
        EXPECT_EQ(panel->GetSelectedCustomEq(), c.selected) << c.index;
        EXPECT_EQ(panel->GetCustomEqNameText(), L"") << c.index;
    }
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(VoicePanel, RemovingByAnIndexTheListLacksIsHarmlessAndOthersKeepTheirOrder)
{
    AddNames({L"one", L"two", L"three"});
    // With three names the valid indexes are 0 to 2, so -1 and 3 are the nearest ones outside.
    panel->RemoveCustomEqAt(-1);
    panel->RemoveCustomEqAt(3);
    EXPECT_EQ(panel->GetCustomEqCount(), 3);
    panel->RemoveCustomEqAt(1);
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"one", L"three"}));
    // After the removal "three" has moved from index 2 to 1, so index 2 is now past the end and
    // reads as empty.
    EXPECT_EQ(panel->GetCustomEqNameAt(2), L"");
    EXPECT_EQ(panel->GetCustomEqNameAt(-1), L"");
    panel->RemoveAllCustomEq();
    EXPECT_EQ(panel->GetCustomEqCount(), 0);
}

// A skin that lacks a child: its setter does nothing, its getter tells so.
TEST_F(ShippedPanelTest, AVoicePanelMissingChildrenReadsMinusOneZeroOrEmpty)
{
    // Sliders 3 and 5 exist but 4 does not, which shows that a band is found by the number in its
    // name and not by its position among the sliders.
    auto* panel = Build<CVoice6533ControlUI>(LR"(<CVoice6533ControlUI>
        <Slider name="6533_eq_hz_slider_3" min="-20" max="20"/>
        <Slider name="6533_eq_hz_slider_5" min="-20" max="20"/>
        <Option name="6533_eq_option_2"/>
      </CVoice6533ControlUI>)",
                                             L"Voice6533Control");
    ASSERT_NE(panel, nullptr);
    panel->SetEqBandValue(3, 0);
    panel->SetEqBandValue(4, 9);
    panel->SetEqBandValue(5, -4);
    EXPECT_EQ(panel->GetEqBandValue(3), 0);
    EXPECT_EQ(panel->GetEqBandValue(4), -1);
    EXPECT_EQ(panel->GetEqBandValue(5), -4);

    panel->SetMicInLevel(40);
    EXPECT_EQ(panel->GetMicInLevel(), -1);
    EXPECT_EQ(panel->GetMicMonitorLevel(), -1);
    panel->AddCustomEqName(L"kept nowhere");
    panel->SetCustomEqNameText(L"typed");
    EXPECT_EQ(panel->GetCustomEqCount(), 0);
    EXPECT_EQ(panel->GetSelectedCustomEq(), -1);
    EXPECT_EQ(panel->GetCustomEqNameAt(0), L"");
    EXPECT_EQ(panel->GetCustomEqNameText(), L"");
    // These four calls have nothing to read back: the test only needs them to return with their
    // controls absent.
    panel->SetMicInSelected(true);
    panel->SetCustomEqEnabled(false);
    panel->RemoveCustomEqAt(0);
    panel->RemoveAllCustomEq();

    // The presets it has still follow the number.
    panel->SelectEqPreset(2);
    EXPECT_TRUE(IsSelected(L"6533_eq_option_2"));
    EXPECT_EQ(panel->GetEqPreset(), 2);
    panel->SelectEqPreset(4);
    EXPECT_FALSE(IsSelected(L"6533_eq_option_2"));
    // 4 is a valid preset number, so it is kept although no option can show it. A number outside
    // the range would read back as 0.
    EXPECT_EQ(panel->GetEqPreset(), 4);
}
