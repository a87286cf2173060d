#include <string>
#include <vector>

#include "tests/light_panel/light_panel_fixture.h"

namespace {

// One reading of the panel's groups, written as
//   "E CCC B S D L M VQU XX"
// E "lighteffect_layout" enabled; CCC "deng_7color_check", "deng_color_layout",
// "colorpallet_layout" enabled; B "deng_light_layout", S "deng_speed_layout",
// D "deng_fx_layout", L "light_color_layout" enabled; M "deng_same_mode"
// shown; V "deng_speed_layout", Q "light_combo_QUVAmodeSelectLayout",
// U "lightcustom_layout" shown; XX the direction captions: RL right to left /
// left to right, CW clockwise / anticlockwise, DU down to up / up to down,
// OI outside to inside / inside to outside. A dash is a state the rule must
// leave as it found it.
struct MatrixCase {
    LightLayoutRuleId rule;
    std::vector<int> modes;
    const char* expected;
};

constexpr LightLayoutRuleId KEYBOARD = LightLayoutRuleId::Keyboard;
constexpr LightLayoutRuleId MOUSE = LightLayoutRuleId::Mouse;
constexpr LightLayoutRuleId PAD = LightLayoutRuleId::MousePad;
constexpr LightLayoutRuleId HUB = LightLayoutRuleId::Hub;
constexpr LightLayoutRuleId NONE = LightLayoutRuleId::None;

const MatrixCase MATRIX[] = {
    // Keyboard.
    {KEYBOARD, {1, 2}, "1 111 1 1 1 1 0 100 RL"},
    {KEYBOARD, {3, 24}, "1 111 1 1 1 1 0 100 CW"},
    {KEYBOARD, {4}, "1 000 1 1 0 0 1 100 RL"},
    {KEYBOARD, {5, 23}, "1 111 1 1 0 1 1 100 RL"},
    {KEYBOARD, {6}, "1 111 1 0 0 1 1 100 RL"},
    {KEYBOARD, {7, 8, 9, 10, 13, 14, 15, 22, 25}, "1 111 1 1 0 1 0 100 RL"},
    {KEYBOARD, {11}, "1 000 1 1 0 0 0 100 RL"},
    {KEYBOARD, {12}, "1 000 1 1 1 1 0 100 DU"},
    {KEYBOARD, {16}, "1 111 1 0 0 1 0 100 RL"},
    {KEYBOARD, {17}, "1 000 1 1 0 0 0 010 RL"},
    {KEYBOARD, {18}, "1 000 1 0 1 0 0 100 OI"},
    {KEYBOARD, {20}, "1 011 1 0 0 1 0 001 RL"},
    {KEYBOARD, {21}, "1 111 1 1 1 1 0 100 DU"},
    {KEYBOARD, {26, 27}, "1 000 1 1 0 1 0 100 RL"},
    {KEYBOARD, {28}, "1 000 0 0 0 1 1 100 RL"},
    {KEYBOARD, {19, 0, 29, 200}, "1 000 0 0 0 1 0 100 RL"},
    // Mouse.
    {MOUSE, {0, 5}, "1 111 1 1 1 - 0 --- --"},
    {MOUSE, {1}, "1 000 1 1 0 - 1 --- --"},
    {MOUSE, {2}, "1 111 1 1 1 - 1 --- --"},
    {MOUSE, {3}, "1 011 1 0 0 - 1 --- --"},
    {MOUSE, {4}, "1 111 1 1 0 - 1 --- --"},
    {MOUSE, {6, 7}, "1 000 1 1 0 - 0 --- --"},
    {MOUSE, {8}, "1 000 0 0 0 - 1 --- --"},
    {MOUSE, {9, 255}, "1 000 0 0 0 - 0 --- --"},
    // Mouse pad, and the headsets that share its rule.
    {PAD, {0}, "1 111 1 1 1 - 0 --- --"},
    {PAD, {1}, "1 000 1 1 0 - 1 --- --"},
    {PAD, {2, 4}, "1 111 1 1 0 - 1 --- --"},
    {PAD, {3}, "1 011 1 0 0 - 1 --- --"},
    {PAD, {8}, "1 000 0 0 0 - 1 --- --"},
    {PAD, {5, 6, 7, 9}, "1 000 0 0 0 - 0 --- --"},
    // Hub: direction and same-mode untouched.
    {HUB, {0, 2, 3}, "1 111 1 1 - - - --- --"},
    {HUB, {1}, "1 011 1 0 - - - --- --"},
    {HUB, {4}, "1 000 1 1 - - - --- --"},
    {HUB, {5, 6}, "1 000 0 0 - - - --- --"},
    // No rule touches nothing.
    {NONE, {1, 4}, "- --- - - - - - --- --"},
};

const wchar_t SENTINEL_CAPTION[] = L"sentinel_caption";

struct CaptionPair {
    const char* code;
    const wchar_t* left;
    const wchar_t* right;
};

const CaptionPair CAPTIONS[] = {
    {"RL", L"light_set_right_to_left_text", L"light_set_left_to_right_text"},
    {"CW", L"light_set_clockwise_text", L"light_set_anticlockwise_text"},
    {"DU", L"light_set_down_to_up_text", L"light_set_up_to_down_text"},
    {"OI", L"light_set_outside_to_inside_text", L"light_set_inside_to_outside_text"},
    {"--", SENTINEL_CAPTION, SENTINEL_CAPTION},
};

const wchar_t* const ENABLED_GROUPS[] = {L"lighteffect_layout", L"deng_7color_check",
                                         L"deng_color_layout",  L"colorpallet_layout",
                                         L"deng_light_layout",  L"deng_speed_layout",
                                         L"deng_fx_layout",     L"light_color_layout"};
const wchar_t* const SHOWN_GROUPS[] = {L"deng_same_mode", L"deng_speed_layout",
                                       L"light_combo_QUVAmodeSelectLayout", L"lightcustom_layout"};

class EnableMatrixTest : public LightPanelTest {
protected:
    // Every group in one state and both captions a text no rule writes.
    void PresetSentinel(bool state)
    {
        for (const wchar_t* name : ENABLED_GROUPS) {
            Control(name)->SetEnabled(state);
        }
        for (const wchar_t* name : SHOWN_GROUPS) {
            Control(name)->SetVisible(state);
        }
        Control(L"deng_FXL_check")->SetText(SENTINEL_CAPTION);
        Control(L"deng_FXR_check")->SetText(SENTINEL_CAPTION);
    }

    std::string Flag(LPCTSTR name, bool shown) const
    {
        CControlUI* control = Control(name);
        return (shown ? control->IsOwnVisible() : control->IsOwnEnabled()) ? "1" : "0";
    }

    std::string Captions() const
    {
        const CDuiString left = Control(L"deng_FXL_check")->GetRawText();
        const CDuiString right = Control(L"deng_FXR_check")->GetRawText();
        for (const CaptionPair& pair : CAPTIONS) {
            if (left == pair.left && right == pair.right) {
                return pair.code;
            }
        }
        return "??";
    }

    std::string Reading() const
    {
        return Flag(L"lighteffect_layout", false) + " " + Flag(L"deng_7color_check", false) +
               Flag(L"deng_color_layout", false) + Flag(L"colorpallet_layout", false) + " " +
               Flag(L"deng_light_layout", false) + " " + Flag(L"deng_speed_layout", false) + " " +
               Flag(L"deng_fx_layout", false) + " " + Flag(L"light_color_layout", false) + " " +
               Flag(L"deng_same_mode", true) + " " + Flag(L"deng_speed_layout", true) +
               Flag(L"light_combo_QUVAmodeSelectLayout", true) + Flag(L"lightcustom_layout", true) +
               " " + Captions();
    }
};

// A dash in a flag column reads as the sentinel; the caption dashes already
// name the sentinel pair.
std::string WithSentinel(const std::string& expected, bool state)
{
    std::string result = expected;
    for (size_t index = 0; index + 2 < result.size(); ++index) {
        if (result[index] == '-') {
            result[index] = state ? '1' : '0';
        }
    }
    return result;
}

}  // namespace

TEST_F(EnableMatrixTest, EachRuleAndModeSetsItsGroupsAndLeavesTheRestAlone)
{
    panel->SetSameModeAllowed(1);
    for (const MatrixCase& row : MATRIX) {
        for (int mode : row.modes) {
            for (bool sentinel : {false, true}) {
                PresetSentinel(sentinel);
                panel->UpdateLayout(row.rule, mode);
                EXPECT_EQ(Reading(), WithSentinel(row.expected, sentinel))
                    << "rule " << static_cast<int>(row.rule) << ", mode " << mode << ", sentinel " << sentinel;
            }
        }
    }
}

TEST_F(EnableMatrixTest, SpeedComesBackAfterTheFixedColourMode)
{
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);
    panel->SelectMode(17);
    EXPECT_FALSE(Control(L"deng_speed_layout")->IsVisible());
    EXPECT_TRUE(Control(L"light_combo_QUVAmodeSelectLayout")->IsVisible());

    panel->SelectMode(3);

    EXPECT_TRUE(Control(L"deng_speed_layout")->IsVisible());
    EXPECT_FALSE(Control(L"light_combo_QUVAmodeSelectLayout")->IsVisible());
    EXPECT_EQ(Reading(), "1 111 1 1 1 1 0 100 CW");
}

TEST_F(EnableMatrixTest, SameModeShowsOnlyWhenAllowedAndTheModeAsksForIt)
{
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);
    panel->SelectMode(4);
    CControlUI* sameMode = Control(L"deng_same_mode");
    EXPECT_FALSE(sameMode->IsVisible());
    panel->ShowSameMode(1);
    EXPECT_FALSE(sameMode->IsVisible());

    panel->SetSameModeAllowed(1);
    EXPECT_TRUE(sameMode->IsVisible());

    panel->SelectMode(1);
    EXPECT_FALSE(sameMode->IsVisible());
    panel->SelectMode(28);
    EXPECT_TRUE(sameMode->IsVisible());
    // Only the low byte of the flag counts.
    panel->SetSameModeAllowed(0x100);
    EXPECT_FALSE(sameMode->IsVisible());
}
