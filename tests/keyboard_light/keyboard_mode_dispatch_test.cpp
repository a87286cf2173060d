#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "devices/light/keyboard_light_modes.h"
#include "devices/light/light_tables.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/support/wait_for.h"

namespace {

using DirectStep = std::function<void(KeyboardEffectState&, const LightInfoRecord&, LedColorFrame&)>;

struct ModeRow {
    int mode;
    LightThresholds thresholds;
    DirectStep step;
};

constexpr LightThresholds FAST = {{5, 4, 3, 2, 1}};
constexpr LightThresholds MEDIUM = {{7, 6, 5, 4, 3}};
constexpr LightThresholds SLOW = {{0, 28, 23, 18, 13}};

// Flash steps read the clock; at time 0 they toggle into their lit phase.
constexpr uint32_t FLASH_NOW = 0xF0000000u;

const std::vector<ModeRow>& ModeRows()
{
    static const std::vector<ModeRow> rows = {
        {1, FAST, StepLightMode0},
        {2, FAST, StepLightMode1},
        {3, FAST, StepLightMode2},
        {4, FAST, [](KeyboardEffectState& s, const LightInfoRecord& l, LedColorFrame& f) { StepSpectrumCycle(s.steps, l, f); }},
        {5, FAST, StepKeyboardBreathing},
        {6, MEDIUM, [](KeyboardEffectState&, const LightInfoRecord& l, LedColorFrame& f) { StepKeyboardStatic(l, f); }},
        {7, SLOW, StepLightMode6},
        {8, MEDIUM, StepLightMode7},
        {9, MEDIUM, StepLightMode8},
        {10, MEDIUM, StepLightMode9},
        {11, MEDIUM, StepLightMode10},
        {12, FAST, StepLightMode11},
        {13, MEDIUM, StepLightMode12},
        {14, FAST, StepLightMode13},
        {15, {{6, 5, 4, 3, 2}}, StepLightMode14},
        {16, {{4, 4, 4, 4, 4}}, StepLightMode15},
        {17, MEDIUM, StepLightMode16},
        {18, {{3, 3, 3, 3, 3}}, StepLightMode17},
        {20, MEDIUM, [](KeyboardEffectState&, const LightInfoRecord& l, LedColorFrame& f) { StepLightMode19(l, f); }},
        {21, MEDIUM, StepLightMode20},
        {22, MEDIUM, StepLightMode21},
        {23, MEDIUM, [](KeyboardEffectState& s, const LightInfoRecord& l, LedColorFrame& f) { StepFlash(s.steps, l, FLASH_NOW, f); }},
        {24, MEDIUM, StepLightMode23},
        {25, SLOW, StepLightMode6},
        {26, FAST, [](KeyboardEffectState& s, const LightInfoRecord& l, LedColorFrame& f) { StepBreathingPresetColors(s.steps, l, f); }},
        {27, MEDIUM, [](KeyboardEffectState& s, const LightInfoRecord& l, LedColorFrame& f) { StepFlashPresetColors(s.steps, l, FLASH_NOW, f); }},
        {28, SLOW, [](KeyboardEffectState&, const LightInfoRecord&, LedColorFrame& f) { StepLightsOff(f); }},
    };
    return rows;
}

LightInfoRecord ColourfulLight(uint8_t mode)
{
    LightInfoRecord light = {};
    light.mode = mode;
    light.brightness = 3;
    light.direction = 1;
    light.colorful = 1;
    light.red = 1;
    light.green = 2;
    light.blue = 3;
    light.quvaMode = 2;
    return light;
}

// Both frames start from the same non-dark picture, so a step that leaves
// LEDs alone is told apart from one that clears them.
LedColorFrame StartFrame()
{
    LedColorFrame frame;
    frame.Reset(KEYBOARD_POSITION_COUNT);
    for (size_t index = 0; index < KEYBOARD_POSITION_COUNT; ++index) {
        frame.SetValue(index, 0x11000000u | static_cast<uint32_t>(index));
    }
    return frame;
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

TEST(KeyboardModeDispatch, EachStoredModeRunsItsStepAtItsPace)
{
    ASSERT_EQ(ModeRows().size(), 27u);
    for (const ModeRow& row : ModeRows()) {
        const uint8_t mode = static_cast<uint8_t>(row.mode);
        const KeyboardModeStep* found = FindKeyboardModeStep(mode);
        ASSERT_NE(found, nullptr) << row.mode;
        for (size_t speed = 0; speed < 5; ++speed) {
            EXPECT_EQ(found->thresholds.bySpeed[speed], row.thresholds.bySpeed[speed])
                << "mode " << row.mode << " speed " << speed;
        }

        KeyboardEffectState dispatched;
        StartKeyboardLightMode(dispatched, mode);
        KeyboardEffectState direct = dispatched;
        LedColorFrame dispatchedLeds = StartFrame();
        LedColorFrame directLeds = StartFrame();
        const LightInfoRecord light = ColourfulLight(mode);
        for (int step = 0; step < 3; ++step) {
            found->step(dispatched, light, FLASH_NOW, dispatchedLeds);
            row.step(direct, light, directLeds);
        }
        for (size_t index = 0; index < KEYBOARD_POSITION_COUNT; ++index) {
            ASSERT_EQ(dispatchedLeds.Get(index).ToValue(), directLeds.Get(index).ToValue())
                << "mode " << row.mode << " LED " << index;
        }
        EXPECT_EQ(dispatched.steps.counter, direct.steps.counter) << row.mode;
    }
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
