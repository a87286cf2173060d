// The mouse's settings page: each value moved between the device and its
// control on the shipped page.

#include <climits>

#include "devices/mouse/mouse_device_notify.h"
#include "tests/key_captions/mouse_page_fixture.h"

namespace {

std::wstring Numbered(const wchar_t* prefix, int index)
{
    // Gives control names such as DPI_edit_3. The result is a temporary, so a c_str() taken from
    // it is good only within the same full expression.
    return prefix + std::to_wstring(index);
}

}  // namespace

TEST_F(MousePageTest, TheReportRateShowsOneOfFiveAndZeroOutsideThem)
{
    const struct {
        int given;
        int shown;
    } cases[] = {{4, 4}, {2, 2}, {-1, 0}, {5, 0}};
    // The -1 case follows 2, so the rate has to move back to option 0 and cannot merely have
    // stayed there.
    for (const auto& test : cases) {
        settings.SetPollingRate(test.given);
        for (int option = 0; option < 5; ++option) {
            // All five options are looked at, so a second one left selected fails too.
            EXPECT_EQ(Option(Numbered(L"polling_rate_option_", option).c_str())->IsSelected(), option == test.shown)
                << test.given << " option " << option;
        }
    }
}

TEST_F(MousePageTest, TheLastStageInUseCannotBeSwitchedOffUntilAnotherIsOn)
{
    // Every stage starts switched on, so the loop below can take them away one at a time.
    for (int stage = 0; stage < 5; ++stage) {
        settings.SetDpiStageEnables(stage, 1);
    }
    for (int stage = 0; stage < 4; ++stage) {
        settings.SetDpiStageEnables(stage, 0);
        EXPECT_FALSE(settings.GetDpiStageEnables(stage));
        EXPECT_FALSE(manager.FindControl(Numbered(L"DPI_layout_", stage).c_str())->IsOwnEnabled());
        // With stages 0 to 2 off, 3 and 4 are still on and the check of 4 stays usable. Once 3
        // goes off, 4 is the last one and its check is disabled.
        EXPECT_EQ(Option(L"DPI_enable_check_4")->IsOwnEnabled(), stage < 3) << "after stage " << stage;
    }
    // Two stages are now in use, so the check of stage 4 is released again.
    settings.SetDpiStageEnables(1, 1);
    for (int stage = 0; stage < 5; ++stage) {
        EXPECT_TRUE(Option(Numbered(L"DPI_enable_check_", stage).c_str())->IsOwnEnabled()) << stage;
    }
    EXPECT_TRUE(settings.GetDpiStageEnables(1));
    EXPECT_TRUE(manager.FindControl(L"DPI_layout_1")->IsOwnEnabled());
}

TEST_F(MousePageTest, ASliderShowsStepsItsEditDpiAndTheActiveStageItsOwnThumb)
{
    // Set before the sliders are filled, because the thumb image depends on which stage is active.
    profile.SetActiveStage(2);
    for (int stage : {0, 2}) {
        auto* slider = Find<CSliderUI>(Numbered(L"DPI_slider_", stage).c_str(), L"Slider");
        slider->SetMaxValue(160);
        // The slider holds steps and the edit holds DPI: 40 steps of 100 give "4000".
        settings.SetDpiSliders(stage, 40);
        EXPECT_EQ(settings.GetDpiSliders(stage), 40);
        EXPECT_EQ(manager.FindControl(Numbered(L"DPI_edit_", stage).c_str())->GetText(), L"4000");
        EXPECT_EQ(slider->GetForeImage(), L"Control/SliderBar_BK1.png");
        const wchar_t* thumb = stage == 2 ? L"Control/SliderBar1_Thumb.png" : L"Control/SliderBar2_Thumb.png";
        EXPECT_EQ(slider->GetThumbImage(), thumb);
        EXPECT_EQ(slider->GetThumbHotImage(), thumb);
        EXPECT_EQ(slider->GetThumbPushedImage(), thumb);
    }
}

TEST_F(MousePageTest, ADpiEditReadsItsLeadingDigitsWithinTheMouseRange)
{
    // The number is held between the given minimum and 100 * 160 = 16000. "50" is raised to 200
    // and "16001" lowered to 16000, while "x1" has no leading digit, counts as 0 and also becomes
    // 200. "12a" uses a minimum of 0 so that the parsed 12 itself shows.
    const struct {
        int minimum;
        const wchar_t* text;
        int dpi;
    } cases[] = {
        {200, L"", 200},       {200, L"12000", 12000}, {0, L"12a", 12},           {200, L"50", 200},
        {200, L"16001", 16000}, {200, L"99999999999999", 16000}, {200, L"x1", 200},
    };
    for (const auto& test : cases) {
        settings.SetDeviceInfo(MouseInfo(test.minimum));
        manager.FindControl(L"DPI_edit_3")->SetText(test.text);
        EXPECT_EQ(settings.GetDpiEdits(3), test.dpi) << test.text;
    }
    // There is no edit for stage 7, and the result is 0, not the minimum of 200.
    EXPECT_EQ(settings.GetDpiEdits(7), 0);
}

TEST_F(MousePageTest, LeadingDecimalSaturates)
{
    // INT_MAX itself is read exactly and one more is held there. 214748364 is INT_MAX / 10, so it
    // is close to the limit without reaching it.
    EXPECT_EQ(LeadingDecimal(L"2147483647"), INT_MAX);
    EXPECT_EQ(LeadingDecimal(L"2147483648"), INT_MAX);
    EXPECT_EQ(LeadingDecimal(L"214748364"), 214748364);
    // Leading zeros are accepted and reading stops at the first character that is not a digit, so
    // the 9 is ignored.
    EXPECT_EQ(LeadingDecimal(L"007x9"), 7);
}

TEST_F(MousePageTest, PointerScrollAndDoubleClickGoBothWays)
{
    settings.SetPointerSpeed(7);
    // A value of 2 must read back as true: the setting is on for values other than 1 as well.
    settings.SetPointerPrecision(2);
    settings.SetScrollSettings(1, 9);
    settings.SetDoubleClickSpeed(500);
    EXPECT_EQ(settings.GetPointerSpeed(), 7);
    EXPECT_TRUE(settings.GetPointerPrecision());
    EXPECT_TRUE(settings.GetScrollsPage());
    EXPECT_EQ(settings.GetScrollSpeed(), 9);
    EXPECT_EQ(settings.GetDoubleClickSpeed(), 500);
    EXPECT_EQ(settings.GetDoubleClickMax(), 900);
    // The flags go back to off and the speed to another value, so the getters are seen to follow
    // the controls both ways.
    settings.SetPointerPrecision(0);
    settings.SetScrollSettings(0, 3);
    EXPECT_FALSE(settings.GetPointerPrecision());
    EXPECT_FALSE(settings.GetScrollsPage());
    EXPECT_EQ(settings.GetScrollSpeed(), 3);
}

TEST_F(MousePageTest, ScrollSettingsNeedBothControls)
{
    CControlUI* slider = manager.FindControl(L"scroll_speed_slider");
    // Remove may destroy the slider, so the pointer is not used after this.
    static_cast<CContainerUI*>(slider->GetParent())->Remove(slider);
    // The page-scroll control is still there, yet it must stay off: the pair is written together
    // or not at all. The speed then reads as 0.
    settings.SetScrollSettings(1, 9);
    EXPECT_FALSE(settings.GetScrollsPage());
    EXPECT_EQ(settings.GetScrollSpeed(), 0);
}

TEST_F(MousePageTest, ATabPastTheLayoutShowsTheFirst)
{
    auto* tabs = Find<CTabLayoutUI>(L"mouse_device_seting_layout", L"TabLayout");
    ASSERT_EQ(tabs->GetCount(), 3);
    const struct {
        int asked;
        // Three tabs make 0 to 2 valid. The requests for 7 and 3 each follow a tab other than the
        // first, so the fallback to 0 is a real change.
        int shown;
    } cases[] = {{1, 1}, {7, 0}, {2, 2}, {3, 0}, {-2, 0}};
    for (const auto& test : cases) {
        settings.BuildSettingTabs(test.asked);
        EXPECT_EQ(tabs->GetCurSel(), test.shown) << test.asked;
        for (int option = 0; option < 3; ++option) {
            EXPECT_EQ(Option(Numbered(L"mouse_device_seting_option_", option).c_str())->IsSelected(),
                      option == test.shown)
                << test.asked << " option " << option;
        }
    }
}

TEST(MouseDeviceNotify, ProfileKeysSwitchTheProfileAndTheStage)
{
    // The high byte of the usage picks the action and the low byte holds the numbers. In 0x1132
    // the low digit 2 is the profile and the next digit 3 the stage. 0x1032 takes only the profile
    // and leaves the stage at 7, and 0x10FF gives profile 15. Other high bytes, or open being
    // false, are not taken.
    const struct {
        int usage;
        bool open;
        bool taken;
        int profile;
        int stage;
    } cases[] = {
        {0x1132, true, true, 2, 3}, {0x1032, true, true, 2, 7}, {0x1232, true, false, 9, 7},
        {0x1132, false, false, 9, 7}, {0x0132, true, false, 9, 7}, {0x10FF, true, true, 15, 7},
    };
    for (const auto& test : cases) {
        MouseSettingsMirror mirror;
        // Starting values that no taken case sets, so an untouched field shows as 9 or 7.
        mirror.profile = 9;
        mirror.activeStage = 7;
        EXPECT_EQ(ApplyMouseDeviceNotify(test.usage, test.open, mirror), test.taken) << test.usage;
        EXPECT_EQ(mirror.profile, test.profile) << test.usage;
        EXPECT_EQ(mirror.activeStage, test.stage) << test.usage;
    }
}
