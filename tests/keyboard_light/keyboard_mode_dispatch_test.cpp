#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/light/keyboard_light_modes.h"
#include "devices/light/keyboard_light_tables.h"
#include "devices/light/light_tables.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/support/wait_for.h"

namespace {

constexpr LightThresholds FAST = {{5, 4, 3, 2, 1}};
constexpr LightThresholds MEDIUM = {{7, 6, 5, 4, 3}};
constexpr LightThresholds SLOW = {{0, 28, 23, 18, 13}};

// Flash steps read the clock; at time 0 they toggle into their lit phase.
constexpr uint32_t FLASH_NOW = 0xF0000000u;
// Brightness level 3.
constexpr uint8_t LEVEL = 195;

// What one LED shows after a number of steps from the mode's start, as the
// light modes' own description gives it: the light is forward, level 3,
// colour (1, 2, 3), "QUVALedMode" 2, colourful unless said.
struct ModeAnchor {
    int mode;
    LightThresholds thresholds;
    int steps;
    size_t led;
    RgbColor color;
    uint8_t brightness;
    bool colorful = true;
};

RgbColor Wheel(size_t entry)
{
    return ColorWheel[entry];
}

uint8_t Scaled(int level, int factor)
{
    return static_cast<uint8_t>(level * factor >> 8);
}

const std::vector<ModeAnchor>& ModeAnchors()
{
    static const std::vector<ModeAnchor> rows = {
        // Columns seven entries apart from counter + 1; key 0 is in column 1.
        {1, FAST, 1, 0, Wheel(9), LEVEL},
        // Column pulses two entries apart from the counter.
        {2, FAST, 1, 0, Wheel(3), LEVEL},
        // The snake wave: key 15 first at the counter, key 14 five on.
        {3, FAST, 1, 14, Wheel(6), LEVEL},
        {4, FAST, 1, 14, Wheel(1), LEVEL},
        // Column 22 breathes in wheel entry 154; step 64 is the curve's top.
        {5, FAST, 64, 15, Wheel(154), Scaled(LEVEL, 255)},
        // Ring group 10 (key 115) takes entry 248.
        {6, MEDIUM, 1, 115, Wheel(248), LEVEL},
        // Nothing raises a fade level: dark, in the key's start hue 33.
        {7, SLOW, 1, 0, Wheel(33), 0},
        {8, MEDIUM, 1, 0, Wheel(33), 0},
        {9, MEDIUM, 1, 0, Wheel(33), 0},
        // Start hue 33 of position 0 moved on by one; 192 wraps to 0.
        {11, MEDIUM, 1, 0, Wheel(34), LEVEL},
        {11, MEDIUM, 1, 63, Wheel(0), LEVEL},
        // Rows 24 entries apart from counter + 1; key 0 is in row 1.
        {12, FAST, 1, 0, Wheel(26), LEVEL},
        // Seeded in the centre with every hue 0; still dark at the first step.
        {13, MEDIUM, 1, 0, Wheel(0), 0},
        // The planes move on steps 3, 5 and 7; the mark of step 7 reaches
        // key 89 (column 7, row 4), faded once.
        {13, MEDIUM, 6, 89, {1, 2, 3}, 0, false},
        {13, MEDIUM, 7, 89, {1, 2, 3}, Scaled(LEVEL, 215), false},
        // The trace's first window lights keys 0 and 115; one fade from full.
        {14, FAST, 1, 115, {1, 2, 3}, Scaled(LEVEL, 215), false},
        // Key 42 starts at row-pattern value 12 in hue 7; two on, pulse entry 14.
        {15, {{6, 5, 4, 3, 2}}, 1, 42, Wheel(7), Scaled(LEVEL, 140)},
        // The left seed reaches key 0 (column 1, row 1) at the second step.
        {16, {{4, 4, 4, 4, 4}}, 2, 0, {1, 2, 3}, Scaled(LEVEL, 215), false},
        // Only the keys of the snake order are written: 16 keeps its entry.
        {16, {{4, 4, 4, 4, 4}}, 1, 16, {16, 0, 0}, 0x11},
        // "QUVALedMode" 2 is hue 70.
        {17, MEDIUM, 1, 99, Wheel(70), LEVEL},
        // Ring 0 (key 70) at counter + 7.
        {18, {{3, 3, 3, 3, 3}}, 1, 70, Wheel(8), LEVEL},
        // The sweep lights key 0 first at 254, faded once.
        {21, MEDIUM, 1, 0, Wheel(33), Scaled(LEVEL, 214)},
        // Key 42 starts at column phase 44 in hue 7; one on.
        {22, MEDIUM, 1, 42, Wheel(7), Scaled(LEVEL, PulseCurve[45])},
        // The lit phase shows the counter moved 16 on.
        {23, MEDIUM, 1, 0, Wheel(16), LEVEL},
        // Row 1 restarts key 0 at entry 0, then every hue moves 3 on.
        {24, MEDIUM, 1, 0, Wheel(3), LEVEL},
        {24, MEDIUM, 1, 1, Wheel(69), LEVEL},
        {25, SLOW, 1, 0, Wheel(33), 0},
        {26, FAST, 64, 0, PresetColors[0], Scaled(LEVEL, 255)},
        // Starting dark at preset 0, the first lit phase shows preset 1.
        {27, MEDIUM, 1, 0, PresetColors[1], LEVEL},
        {28, SLOW, 1, 0, {0, 0, 0}, 0},
    };
    return rows;
}

LightInfoRecord AnchorLight(const ModeAnchor& row)
{
    LightInfoRecord light = {};
    light.mode = static_cast<uint8_t>(row.mode);
    light.brightness = 3;
    light.direction = 1;
    light.colorful = row.colorful ? 1 : 0;
    light.red = 1;
    light.green = 2;
    light.blue = 3;
    light.quvaMode = 2;
    return light;
}

LightInfoRecord ColourfulLight(uint8_t mode)
{
    return AnchorLight({mode, FAST, 1, 0, {}, 0});
}

// A non-dark picture, so that a step that leaves LEDs alone shows it.
LedColorFrame StartFrame()
{
    LedColorFrame frame;
    frame.Reset(KEYBOARD_POSITION_COUNT);
    for (size_t index = 0; index < KEYBOARD_POSITION_COUNT; ++index) {
        frame.SetValue(index, 0x11000000u | static_cast<uint32_t>(index));
    }
    return frame;
}

// Runs a stored mode's step from the dispatch table from the mode's start.
LedColorFrame RunMode(const LightInfoRecord& light, int steps)
{
    const KeyboardModeStep* found = FindKeyboardModeStep(light.mode);
    LedColorFrame leds = StartFrame();
    if (found == nullptr) {
        return leds;
    }
    KeyboardEffectState state;
    StartKeyboardLightMode(state, light.mode);
    for (int step = 0; step < steps; ++step) {
        found->step(state, light, FLASH_NOW, leds);
    }
    return leds;
}

// Where a colour stands among the wheel's distinct colours, or -1.
int WheelIndex(LedColor led)
{
    for (int index = 0; index < 192; ++index) {
        const RgbColor color = ColorWheel[static_cast<size_t>(index)];
        if (color.red == led.red && color.green == led.green && color.blue == led.blue) {
            return index;
        }
    }
    return -1;
}

}  // namespace

TEST(KeyboardModeDispatch, ModesWithoutAStepPlayTheLightStepList)
{
    for (int mode : {0, 19, 29, 100, 255}) {
        EXPECT_EQ(FindKeyboardModeStep(static_cast<uint8_t>(mode)), nullptr) << mode;
    }
}

TEST(KeyboardModeDispatch, EachStoredModeShowsItsOwnStepAtItsPace)
{
    for (const ModeAnchor& row : ModeAnchors()) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " LED " + std::to_string(row.led));
        const KeyboardModeStep* found = FindKeyboardModeStep(static_cast<uint8_t>(row.mode));
        ASSERT_NE(found, nullptr);
        for (size_t speed = 0; speed < 5; ++speed) {
            EXPECT_EQ(found->thresholds.bySpeed[speed], row.thresholds.bySpeed[speed]) << speed;
        }
        const LedColor led = RunMode(AnchorLight(row), row.steps).Get(row.led);
        EXPECT_EQ(led.red, row.color.red);
        EXPECT_EQ(led.green, row.color.green);
        EXPECT_EQ(led.blue, row.color.blue);
        EXPECT_EQ(led.brightness, row.brightness);
    }
}

// The custom colours stay; only their brightness follows the live level.
TEST(KeyboardModeDispatch, TheCustomColourModeSetsOnlyTheBrightness)
{
    LightInfoRecord light = AnchorLight({20, MEDIUM, 1, 40, {}, 0});
    const LedColor led = RunMode(light, 1).Get(40);
    EXPECT_EQ(led.ToValue(), 40u | (uint32_t{LEVEL} << 24));
    EXPECT_EQ(FindKeyboardModeStep(20)->thresholds.bySpeed[0], 7);
}

// Six random picks, each lit at full and faded once; a pick of 126 lights
// nothing.
TEST(KeyboardModeDispatch, TheSparkleLightsAtMostSixKeysFadedOnce)
{
    LightInfoRecord light = AnchorLight({10, MEDIUM, 1, 0, {}, 0});
    const LedColorFrame leds = RunMode(light, 1);
    int lit = 0;
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        const uint8_t brightness = leds.Get(key).brightness;
        EXPECT_TRUE(brightness == 0 || brightness == Scaled(LEVEL, 215)) << key;
        lit += brightness != 0 ? 1 : 0;
    }
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, 6);
    EXPECT_EQ(FindKeyboardModeStep(10)->thresholds.bySpeed[4], 3);
}

class KeyboardLightThreadTest : public KeyboardDeviceTest {
protected:
    void ApplyMode(const LightInfoRecord& light)
    {
        device.ProfileData().SetLightInfo(light);
        device.ApplyLightSettings();
    }
    bool AllLedsShow(RgbColor color, uint8_t brightness) const
    {
        for (int index = 0; index < 126; ++index) {
            const LedColor led = device.GetLedColor(index);
            if (led.red != color.red || led.green != color.green || led.blue != color.blue ||
                led.brightness != brightness) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(KeyboardLightThreadTest, TheLightThreadRunsTheStepOfTheStoredMode)
{
    Attach();
    LightInfoRecord light = ColourfulLight(17);
    light.speed = 4;
    ApplyMode(light);
    device.StartLightThread();

    EXPECT_TRUE(WaitFor([&] { return AllLedsShow(ColorWheel[70], BrightnessLevels[3]); }));

    // The mode change starts the hue run from the position hues, which
    // keep neighbours 33 wheel entries apart however far the run has gone.
    light.mode = 11;
    ApplyMode(light);
    EXPECT_TRUE(WaitFor([&] {
        const int first = WheelIndex(device.GetLedColor(0));
        const int next = WheelIndex(device.GetLedColor(1));
        return first >= 0 && next == (first + 33) % 192 &&
               device.GetLedColor(0).brightness == BrightnessLevels[3];
    }));
    device.StopLightThread();
}

TEST_F(KeyboardLightThreadTest, TheShippedDefaultModeLightsEveryKeyAlike)
{
    Attach();
    device.StartLightThread();
    EXPECT_TRUE(WaitFor([&] {
        const LedColor first = device.GetLedColor(0);
        return first.brightness != 0 && WheelIndex(first) >= 0 &&
               device.GetLedColor(125).ToValue() == first.ToValue();
    }));
    device.StopLightThread();
}

TEST_F(KeyboardLightThreadTest, AModeReadBackFromTheKeyboardRunsThatModesStep)
{
    Attach();
    // Column pulses leave hues by column, which the hue run's start replaces.
    ApplyMode(ColourfulLight(22));
    device.StartLightThread();
    // The keyboard holds a record in mode 11 while the program still runs
    // the profile's mode.
    LightInfoRecord light = ColourfulLight(11);
    light.speed = 4;
    device.ProfileData().SetLightInfo(light);
    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 1920, 1080), CMD_RESULT_OK);

    int profile = -1;
    ASSERT_EQ(device.ReadDeviceProfile(profile), CMD_RESULT_OK);
    EXPECT_EQ(device.GetSettingsMirror().light.mode, 11);
    EXPECT_TRUE(WaitFor([&] {
        const int first = WheelIndex(device.GetLedColor(0));
        const int next = WheelIndex(device.GetLedColor(1));
        return first >= 0 && next == (first + 33) % 192;
    }));
    device.StopLightThread();
}
