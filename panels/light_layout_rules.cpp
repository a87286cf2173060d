/*
 * Holds the enable matrices as data and looks up the part that a mode needs. Each rule function
 * writes its rows as short strings; Row turns a string into switches, while WithCaptions and
 * WithShown add what the string has no column for. FindLightLayoutRule builds the rules once and
 * hands one out by id, then FindLightLayoutRow picks the row of a mode or the fallback. Since the
 * preamble is applied before that row, a row only has to override what differs from the preamble.
 * No control is touched here.
 */
#include "panels/light_layout_rules.h"

#include <algorithm>

#include "device_link/light_mode.h"

namespace {

const wchar_t RIGHT_TO_LEFT[] = L"light_set_right_to_left_text";
const wchar_t LEFT_TO_RIGHT[] = L"light_set_left_to_right_text";
const wchar_t CLOCKWISE[] = L"light_set_clockwise_text";
const wchar_t ANTICLOCKWISE[] = L"light_set_anticlockwise_text";
const wchar_t DOWN_TO_UP[] = L"light_set_down_to_up_text";
const wchar_t UP_TO_DOWN[] = L"light_set_up_to_down_text";
const wchar_t OUTSIDE_TO_INSIDE[] = L"light_set_outside_to_inside_text";
const wchar_t INSIDE_TO_OUTSIDE[] = L"light_set_inside_to_outside_text";

constexpr LayoutSwitch ON = LayoutSwitch::On;
constexpr LayoutSwitch OFF = LayoutSwitch::Off;

LayoutSwitch SwitchOf(wchar_t flag)
{
    // Any character other than 1 and 0 gives Keep, not just the dash.
    return flag == L'1' ? ON : flag == L'0' ? OFF : LayoutSwitch::Keep;
}

// One line of the matrix as written: "col bri spd dir lcol same", col being
// three digits (colourful check, colour group, palette group), a dash for a
// column the rule leaves alone.
LightLayoutRow Row(std::initializer_list<int> modes, const wchar_t (&line)[14])
{
    // The array reference fixes the line at 13 characters plus the terminator, so a line with a
    // missing column does not compile. L"000 1 1 0 0 1" turns the three colour switches off,
    // brightness and speed on, direction and light colour off and same mode on. The three shown
    // switches stay at Keep and the captions null.
    LightLayoutRow row;
    row.modes = modes;
    row.colorCheck = SwitchOf(line[0]);
    row.colorLayout = SwitchOf(line[1]);
    row.paletteLayout = SwitchOf(line[2]);
    row.brightness = SwitchOf(line[4]);
    row.speed = SwitchOf(line[6]);
    row.direction = SwitchOf(line[8]);
    row.lightColor = SwitchOf(line[10]);
    row.sameMode = SwitchOf(line[12]);
    return row;
}

LightLayoutRow WithCaptions(LightLayoutRow row, const wchar_t* left, const wchar_t* right)
{
    row.leftCaption = left;
    row.rightCaption = right;
    return row;
}

LightLayoutRow WithShown(LightLayoutRow row, LayoutSwitch speed, LayoutSwitch quva,
                         LayoutSwitch custom)
{
    // Visibility is separate from the enabled state in the row's string: the QUVA row enables the
    // speed group and hides it.
    row.speedShown = speed;
    row.quvaShown = quva;
    row.customShown = custom;
    return row;
}

LightLayoutRule KeyboardRule()
{
    // The preamble undoes what single rows leave behind. After the QUVA mode has hidden the speed
    // group, the next mode gets it shown again from here; without that the groups and captions
    // would stay as the last mode left them.
    LightLayoutRow preamble;
    preamble.customShown = OFF;
    preamble.sameMode = OFF;
    preamble.direction = ON;
    preamble.speedShown = ON;
    preamble.quvaShown = OFF;
    preamble.lightColor = ON;
    preamble.leftCaption = RIGHT_TO_LEFT;
    preamble.rightCaption = LEFT_TO_RIGHT;
    // Keep in a row leaves the preamble's value in force: the custom-colour row names no QUVA
    // switch, so the QUVA group stays hidden.
    const LayoutSwitch KEEP = LayoutSwitch::Keep;
    return {preamble,
            {
                Row({KEYBOARD_COLUMN_WAVE_MODE, KEYBOARD_PULSE_WAVE_MODE}, L"111 1 1 1 1 0"),
                WithCaptions(Row({KEYBOARD_SNAKE_WAVE_MODE, KEYBOARD_ROW_WAVE_MODE}, L"111 1 1 1 1 0"),
                             CLOCKWISE, ANTICLOCKWISE),
                Row({KEYBOARD_SPECTRUM_CYCLE_MODE}, L"000 1 1 0 0 1"),
                Row({KEYBOARD_BREATHING_MODE, KEYBOARD_FLASH_MODE}, L"111 1 1 0 1 1"),
                Row({KEYBOARD_STATIC_MODE}, L"111 1 0 0 1 1"),
                Row({KEYBOARD_KEY_FADE_MODE, KEYBOARD_PLANE_SPREAD_MODE, KEYBOARD_PLANE_COLUMNS_MODE,
                     KEYBOARD_SPARKLE_MODE, KEYBOARD_CENTRE_WAVES_MODE, KEYBOARD_SCRIPTED_MODE,
                     KEYBOARD_ROW_PULSE_MODE, KEYBOARD_COLUMN_PULSE_MODE, KEYBOARD_SECOND_KEY_FADE_MODE},
                    L"111 1 1 0 1 0"),
                Row({KEYBOARD_KEY_WHEEL_MODE}, L"000 1 1 0 0 0"),
                WithCaptions(Row({KEYBOARD_ROW_RAINBOW_MODE}, L"000 1 1 1 1 0"), DOWN_TO_UP, UP_TO_DOWN),
                Row({KEYBOARD_BOUNCING_LINES_MODE}, L"111 1 0 0 1 0"),
                WithShown(Row({KEYBOARD_QUVA_MODE}, L"000 1 1 0 0 0"), OFF, ON, KEEP),
                WithCaptions(Row({KEYBOARD_RINGS_MODE}, L"000 1 0 1 0 0"), OUTSIDE_TO_INSIDE,
                             INSIDE_TO_OUTSIDE),
                WithShown(Row({KEYBOARD_CUSTOM_COLOR_MODE}, L"011 1 0 0 1 0"), OFF, KEEP, ON),
                WithCaptions(Row({KEYBOARD_KEY_SWEEP_MODE}, L"111 1 1 1 1 0"), DOWN_TO_UP, UP_TO_DOWN),
                Row({KEYBOARD_BREATHING_PRESETS_MODE, KEYBOARD_FLASH_PRESETS_MODE}, L"000 1 1 0 1 0"),
                Row({KEYBOARD_LIGHTS_OFF_MODE}, L"000 0 0 0 1 1"),
            },
            Row({}, L"000 0 0 0 1 0")};
}

// The mouse, the mouse pad and the headset start from the same preamble.
LightLayoutRow PointerPreamble()
{
    // No captions are set, so the two direction checks keep the texts they have.
    LightLayoutRow preamble;
    preamble.sameMode = OFF;
    preamble.direction = ON;
    return preamble;
}

LightLayoutRule MouseRule()
{
    // The light colour column is a dash in these rows and in the fallback, so this rule leaves
    // that group's state alone.
    return {PointerPreamble(),
            {
                Row({MOUSE_WAVE_MODE}, L"111 1 1 1 - 0"),
                Row({MOUSE_SPECTRUM_CYCLE_MODE}, L"000 1 1 0 - 1"),
                Row({MOUSE_BREATHING_MODE}, L"111 1 1 1 - 1"),
                Row({MOUSE_STATIC_MODE}, L"011 1 0 0 - 1"),
                Row({MOUSE_FLASH_MODE}, L"111 1 1 0 - 1"),
                Row({MOUSE_MARQUEE_MODE}, L"111 1 1 1 - 0"),
                Row({MOUSE_BREATHING_PRESETS_MODE, MOUSE_FLASH_PRESETS_MODE}, L"000 1 1 0 - 0"),
                Row({MOUSE_LIGHTS_OFF_MODE}, L"000 0 0 0 - 1"),
            },
            Row({}, L"000 0 0 0 - 0")};
}

LightLayoutRule MousePadRule()
{
    return {PointerPreamble(),
            {
                Row({PAD_WAVE_MODE}, L"111 1 1 1 - 0"),
                Row({PAD_SPECTRUM_CYCLE_MODE}, L"000 1 1 0 - 1"),
                Row({PAD_BREATHING_MODE, PAD_FLASH_MODE}, L"111 1 1 0 - 1"),
                Row({PAD_STATIC_MODE}, L"011 1 0 0 - 1"),
                Row({PAD_LIGHTS_OFF_MODE}, L"000 0 0 0 - 1"),
            },
            Row({}, L"000 0 0 0 - 0")};
}

// The hub touches neither the direction nor the same-mode control. No device
// class serves a hub, so its mode numbers have no names but these rows.
LightLayoutRule HubRule()
{
    // The default row is Keep throughout, so the preamble changes nothing. A mode outside 0 to 4,
    // such as 5, gets the fallback with colour, brightness and speed off.
    return {LightLayoutRow(),
            {
                Row({0, 2, 3}, L"111 1 1 - - -"),
                Row({1}, L"011 1 0 - - -"),
                Row({4}, L"000 1 1 - - -"),
            },
            Row({}, L"000 0 0 - - -")};
}

}  // namespace

const LightLayoutRule* FindLightLayoutRule(LightLayoutRuleId id)
{
    // The first call builds all four rules, whichever id it asks for. They live until the program
    // ends, so the returned pointers stay valid and are not the caller's to free.
    static const LightLayoutRule keyboard = KeyboardRule();
    static const LightLayoutRule mouse = MouseRule();
    static const LightLayoutRule mousePad = MousePadRule();
    static const LightLayoutRule hub = HubRule();
    switch (id) {
    case LightLayoutRuleId::Keyboard:
        return &keyboard;
    case LightLayoutRuleId::Mouse:
        return &mouse;
    case LightLayoutRuleId::MousePad:
        return &mousePad;
    case LightLayoutRuleId::Hub:
        return &hub;
    case LightLayoutRuleId::None:
        break;
    }
    return nullptr;
}

const LightLayoutRow& FindLightLayoutRow(const LightLayoutRule& rule, int mode)
{
    // The first row that lists the mode wins, so a mode written in two rows would use the upper
    // one. The result refers into the rule and must not outlive it.
    for (const LightLayoutRow& row : rule.rows) {
        if (std::find(row.modes.begin(), row.modes.end(), mode) != row.modes.end()) {
            return row;
        }
    }
    return rule.fallback;
}
