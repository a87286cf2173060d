/*
 * Checks the magic panel's effect selection and its on/off switch. The fixture builds the panel
 * from its shipped layout before each test; the tests call the panel's setters, then compare its
 * getters with the state of the named controls. The recorder shows that setting values from code
 * sends no notification. The last test uses the base fixture, because it builds a reduced layout
 * of its own.
 */
#include <string>
#include <vector>

#include "panels/headset/magic_control.h"
#include "tests/headset_panel/panel_fixture.h"

namespace {

class MagicPanel : public ShippedPanelTest {
protected:
    void SetUp() override
    {
        panel = Build<CMagicControlUI>(MAGIC_PANEL_LAYOUT, L"MagicControl");
        ASSERT_NE(panel, nullptr);
    }

    std::vector<int> SelectedEffects() const
    {
        std::vector<int> selected;
        // The option names count from 1, so effect 3 is "magic_option_3"; a missing option fails
        // the test inside IsSelected.
        for (int effect = 1; effect <= MAGIC_EFFECT_COUNT; ++effect) {
            if (IsSelected((L"magic_option_" + std::to_wstring(effect)).c_str())) {
                selected.push_back(effect);
            }
        }
        return selected;
    }

    CMagicControlUI* panel = nullptr;
};

}  // namespace

TEST_F(MagicPanel, AnEffectNumberSelectsThatEffectAloneAndAnyOtherNumberNone)
{
    const struct {
        int effect;
        std::vector<int> shown;
        // What GetEffect returns afterwards; a number outside the range, such as 5 or -2, is kept
        // as 0.
        int kept;
    } cases[] = {{0, {}, 0}, {1, {1}, 1}, {3, {3}, 3}, {4, {4}, 4}, {5, {}, 0}, {-2, {}, 0}};
    for (const auto& c : cases) {
        // Selects a different effect first, so a call that did nothing would leave that one
        // selected and fail the row.
        panel->SelectEffect(c.effect == 2 ? 1 : 2);
        panel->SelectEffect(c.effect);
        EXPECT_EQ(SelectedEffects(), c.shown) << c.effect;
        EXPECT_EQ(panel->GetEffect(), c.kept) << c.effect;
    }
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(MagicPanel, TheChangerOnEnablesTheEffectsAndOffDisablesThem)
{
    CControlUI* effects = Control(L"magic_option_layout");
    ASSERT_NE(effects, nullptr);
    EXPECT_FALSE(panel->IsMagicEnabled());
    EXPECT_FALSE(effects->IsEnabled());

    panel->SetMagicEnabled(true);
    EXPECT_TRUE(panel->IsMagicEnabled());
    EXPECT_TRUE(IsSelected(L"magic_enable_option"));
    EXPECT_TRUE(effects->IsEnabled());

    // Disables the effects alone; the changer itself must still read as on.
    panel->SetEffectsEnabled(false);
    EXPECT_TRUE(panel->IsMagicEnabled());
    EXPECT_FALSE(effects->IsEnabled());

    panel->SetMagicEnabled(true);
    panel->SetMagicEnabled(false);
    EXPECT_FALSE(panel->IsMagicEnabled());
    EXPECT_FALSE(effects->IsEnabled());
    EXPECT_TRUE(recorder.Seen().empty());
}

TEST_F(ShippedPanelTest, AMagicPanelWithoutItsOptionReadsOff)
{
    auto* panel = Build<CMagicControlUI>(L"<CMagicControlUI><HorizontalLayout name=\"magic_option_layout\"/></CMagicControlUI>",
                                         L"MagicControl");
    ASSERT_NE(panel, nullptr);
    panel->SetMagicEnabled(true);
    EXPECT_FALSE(panel->IsMagicEnabled());
    EXPECT_TRUE(Control(L"magic_option_layout")->IsEnabled());
    // There is no option to select here, yet the number is kept, so GetEffect does not depend on
    // the option controls.
    panel->SelectEffect(2);
    EXPECT_EQ(panel->GetEffect(), 2);
}
