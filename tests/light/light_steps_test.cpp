/*
 * Tests the light steps that work on a strip of any length, and the building of the byte frame
 * sent to a device. The steps share one LightStepState, whose counter, hue and flash fields keep
 * whatever the previous mode left, so several tests start from such leftovers and expect the step
 * to bring them back into range. Time is passed in as an argument, which lets the flash tests
 * choose the exact tick.
 */
#include <gtest/gtest.h>

#include <set>

#include "devices/light/light_steps.h"
#include "devices/light/light_tables.h"

namespace {

LightInfoRecord Light(uint8_t brightness, uint8_t speed, bool forward, bool colorful,
                      RgbColor color = {10, 20, 30})
{
    LightInfoRecord light = {};
    light.brightness = brightness;
    light.speed = speed;
    light.direction = forward ? 1 : 0;
    light.colorful = colorful ? 1 : 0;
    light.red = color.red;
    light.green = color.green;
    light.blue = color.blue;
    return light;
}

LedColorFrame Leds(size_t count)
{
    LedColorFrame leds;
    leds.Reset(count);
    return leds;
}

// Leaves the brightness out, so tests that care about it check it separately.
bool IsColor(const LedColor& led, RgbColor color)
{
    return led.red == color.red && led.green == color.green && led.blue == color.blue;
}

}  // namespace

// The limit is exclusive: results run from 0 to limit - 1.
struct CounterCase {
    bool forward;
    uint8_t limit;
    uint8_t value;
    uint8_t step;
    uint8_t expected;
};

class StepCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(StepCounterTest, GivesTheNextValue)
{
    const CounterCase& c = GetParam();
    EXPECT_EQ(StepCounter(c.forward, c.limit, c.value, c.step), c.expected);
}

// Backward past 0 gives limit - step and not the exact remainder: 1 - 3 with limit 96 gives 93,
// not 94. A value already beyond the limit restarts at the end its direction begins from, 0
// forward and 127 backward for limit 128.
INSTANTIATE_TEST_SUITE_P(Table, StepCounterTest,
                         ::testing::Values(CounterCase{false, 128, 0, 1, 127},
                                           CounterCase{true, 128, 127, 1, 0},
                                           CounterCase{true, 128, 5, 1, 6},
                                           CounterCase{false, 96, 1, 3, 93},
                                           CounterCase{true, 192, 191, 1, 0},
                                           // left far above by another mode
                                           CounterCase{true, 128, 191, 1, 0},
                                           CounterCase{false, 128, 191, 1, 127}));

TEST(LightStepsTest, BreathingRunsThirteenWheelColours)
{
    LightStepState state;
    LedColorFrame leds = Leds(4);
    const LightInfoRecord light = Light(4, 0, true, true);
    std::set<int> hues;
    // Thirteen breaths of 128 steps each, after which the hue is back at 0.
    for (int step = 0; step < 13 * 128; ++step) {
        StepBreathing(state, light, leds);
        hues.insert(state.hue);
        // 192 itself is allowed, one past the wheel's distinct entries 0 to 191.
        ASSERT_LE(state.hue, 192);
    }
    EXPECT_EQ(hues.size(), 13u);
    EXPECT_EQ(state.hue, 0);
    // The breath's peak shows the wheel colour at full level.
    state = LightStepState();
    for (int step = 0; step < 63; ++step) {
        StepBreathing(state, light, leds);
    }
    EXPECT_EQ(state.counter, 63);
    EXPECT_TRUE(IsColor(leds.Get(3), ColorWheel[0]));
    EXPECT_EQ(leds.Get(3).brightness, 255 * 255 >> 8);
}

TEST(LightStepsTest, PresetStepsWrapAnIndexLeftBeyondTheTable)
{
    LightStepState state;
    state.hue = 192;  // as the wheel breathing leaves it
    // The last step of a breath, so the next call moves the colour index on and has to deal with
    // the 192.
    state.counter = 127;
    LedColorFrame leds = Leds(2);
    StepBreathingPresetColors(state, Light(4, 0, true, false), leds);
    EXPECT_EQ(state.hue, 0);
    EXPECT_TRUE(IsColor(leds.Get(0), PresetColors[0]));

    state.counter = 191;  // as the spectrum leaves it
    state.flashOn = 0;
    // At speed 4 the flash period is 1400, so a toggle is due at 5000, and the toggle is what
    // moves the counter.
    StepFlashPresetColors(state, Light(4, 4, true, false), 5000, leds);
    EXPECT_EQ(state.counter, 0);
}

// The period is 1400 ticks at speed 4 and 5600 at speed 0. One tick short of it nothing may
// change; the next toggle is then measured from the last one.
TEST(LightStepsTest, FlashTogglesAtTheSpeedsPeriod)
{
    for (const auto& c : {std::pair<uint8_t, uint32_t>{4, 1400}, {0, 5600}}) {
        LightStepState state;
        state.flashTime = 1000;
        LedColorFrame leds = Leds(3);
        const LightInfoRecord light = Light(2, c.first, true, false);
        StepFlash(state, light, 1000 + c.second - 1, leds);
        EXPECT_EQ(state.flashOn, 0);
        // The dark phase clears the colour as well as the brightness.
        EXPECT_EQ(leds.Get(0).ToValue(), 0u);
        StepFlash(state, light, 1000 + c.second, leds);
        EXPECT_EQ(state.flashOn, 1);
        EXPECT_TRUE(IsColor(leds.Get(2), {10, 20, 30}));
        EXPECT_EQ(leds.Get(2).brightness, BrightnessLevels[2]);
        StepFlash(state, light, 1000 + 2 * c.second, leds);
        EXPECT_EQ(state.flashOn, 0);
        EXPECT_EQ(leds.Get(2).ToValue(), 0u);
    }
}

// The entry moves on with every toggle, the dark ones included. Toggles 1, 3, 5 and 7 are lit, so
// entries 0 and 2 fall into dark phases and never show.
TEST(LightStepsTest, PresetFlashLitPhasesAlternateEntriesOneAndThree)
{
    LightStepState state;
    LedColorFrame leds = Leds(1);
    const LightInfoRecord light = Light(4, 4, true, false);
    std::vector<int> litEntries;
    for (uint32_t toggle = 1; toggle <= 8; ++toggle) {
        StepFlashPresetColors(state, light, toggle * 1400, leds);
        if (state.flashOn != 0) {
            for (int entry = 0; entry < 4; ++entry) {
                if (IsColor(leds.Get(0), PresetColors[entry])) {
                    litEntries.push_back(entry);
                }
            }
        }
    }
    EXPECT_EQ(litEntries, (std::vector<int>{1, 3, 1, 3}));
}

// The drop depends on the level: 40 from 255, but only 1 near the bottom, so a level reaches 0
// without going below it.
TEST(LightStepsTest, FadeStepsDownToZeroAndStays)
{
    LightStepState state;
    state.fadeLevels[5] = 3;
    std::vector<int> levels;
    for (int step = 0; step < 4; ++step) {
        StepLedFade(state, 5);
        levels.push_back(state.fadeLevels[5]);
    }
    EXPECT_EQ(levels, (std::vector<int>{2, 1, 0, 0}));
    state.fadeLevels[0] = 255;
    StepLedFade(state, 0);
    EXPECT_EQ(state.fadeLevels[0], 215);
    StepLedFade(state, FADE_LEVEL_COUNT);  // outside: ignored
}

// A plain rotation covers 23 entries, so going backward from 0 lands on 22. With a length of 8 it
// lands on 7 and leaves the entries behind untouched.
TEST(LightStepsTest, RingRotatesWithinItsFirstEntries)
{
    LightStepState state;
    state.ring[0] = 1;
    RotateLightRing(state, false);
    EXPECT_EQ(state.ring[22], 1);
    RotateLightRing(state, true);
    EXPECT_EQ(state.ring[0], 1);
    RotateLightRingN(state, 8, false);
    EXPECT_EQ(state.ring[7], 1);
    EXPECT_EQ(state.ring[22], 0);
}

TEST(LightStepsTest, HeadsetPairMarqueeLightsOnlyItsOwnLeds)
{
    LightStepState state;
    state.ring[0] = 1;
    state.subStep = 2;
    LedColorFrame leds = Leds(13);
    StepPairMarquee(state, Light(4, 0, true, false, {200, 100, 50}), leds);
    // Pairs (1, 14) and (2, 13) light only 1 and 2 on a 13-LED headset.
    EXPECT_TRUE(IsColor(leds.Get(1), {200, 100, 50}));
    EXPECT_TRUE(IsColor(leds.Get(2), {200, 100, 50}));
    // The frame has indices 0 to 12, so partners 13 and 14 must neither be written nor make the
    // frame grow.
    EXPECT_EQ(leds.Count(), 13u);
    // The ring head lit at position 0 faded once from full.
    EXPECT_EQ(leds.Get(1).brightness, 255 * 215 >> 8);
}

// Colourful, the pair marquee moves its counter 12 on for each of its seven
// pairs, LED or none; the strip marquee only for the LEDs it has.
TEST(LightStepsTest, StripMarqueesOnAStripWithoutLedsOnlyMoveTheirCounters)
{
    LightStepState state;
    LedColorFrame leds = Leds(0);
    StepPairMarquee(state, Light(4, 0, true, true), leds);
    // One for the step itself, then 12 for each of the seven pairs: 85.
    EXPECT_EQ(state.counter, 1 + 7 * 12);
    EXPECT_EQ(state.subStep, 1);
    // Goes on with the same state; without LEDs only the step's own increment is added, giving 86.
    StepStripMarquee(state, Light(4, 0, true, true), leds);
    EXPECT_EQ(state.counter, 1 + 7 * 12 + 1);
    EXPECT_EQ(state.subStep, 2);
}

// The first LED takes entry counter + 1 = 2 and each further one 7 more: 9, then 16.
TEST(LightStepsTest, WaveSpacesTheWheelSevenApart)
{
    LightStepState state;
    LedColorFrame leds = Leds(3);
    StepWave(state, Light(4, 0, true, true), WaveShape::MouseAndPad, leds);
    EXPECT_EQ(state.counter, 1);
    EXPECT_TRUE(IsColor(leds.Get(0), ColorWheel[2]));
    EXPECT_TRUE(IsColor(leds.Get(1), ColorWheel[9]));
    EXPECT_TRUE(IsColor(leds.Get(2), ColorWheel[16]));
}

// Three bytes per LED, each channel scaled by the brightness: 200 * 128 >> 8 = 100, 100 gives 50
// and 255 gives 127.
TEST(LightFrameTest, FrameFor126LedsIs378DeviceScaledBytes)
{
    LedColorFrame leds = Leds(126);
    LedColor color;
    color.red = 200;
    color.green = 100;
    color.blue = 255;
    color.brightness = 128;
    for (size_t index = 0; index < leds.Count(); ++index) {
        leds.Set(index, color);
    }
    // Left uninitialised, so the zero expected at 378 has to be written by BuildDeviceFrame
    // itself.
    uint8_t frame[DEVICE_FRAME_SIZE];
    ASSERT_EQ(BuildDeviceFrame(leds, frame), 378u);
    EXPECT_EQ(frame[0], 100);
    EXPECT_EQ(frame[1], 50);
    EXPECT_EQ(frame[2], 127);
    // 375 is 125 * 3, the red byte of the last LED.
    EXPECT_EQ(frame[375], 100);
    EXPECT_EQ(frame[378], 0);
}

// 170 * 3 = 510 bytes is the most a frame returns, even for 200 LEDs. LED 126 keeps its three
// bytes in the frame but they are 0, so LED 127 still sits at 127 * 3.
TEST(LightFrameTest, Led126StaysDarkAndTheFrameStopsAt170Leds)
{
    LedColorFrame leds = Leds(200);
    LedColor white;
    white.red = white.green = white.blue = 255;
    white.brightness = 255;
    for (size_t index = 0; index < leds.Count(); ++index) {
        leds.Set(index, white);
    }
    uint8_t frame[DEVICE_FRAME_SIZE];
    ASSERT_EQ(BuildDeviceFrame(leds, frame), 510u);
    // Full white at full brightness gives 255 * 255 >> 8 = 254.
    EXPECT_EQ(frame[125 * 3], 254);
    EXPECT_EQ(frame[126 * 3], 0);
    EXPECT_EQ(frame[126 * 3 + 2], 0);
    EXPECT_EQ(frame[127 * 3], 254);
    EXPECT_EQ(frame[510], 0);
}
