/*
 * Drives the keyboard light mode steps directly, without a device or clock, and compares the keys
 * they write with the colour wheel, the brightness curves or the light's own colour. A step reads
 * and advances a KeyboardEffectState and writes into an LED frame, so the expected values depend
 * on how many steps ran before. Modes that need seeded hues, phases or planes get them from
 * StartKeyboardLightMode, which has to run before the first step. Several tests then overwrite
 * single state fields to reach a wrap or a leftover value at once.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>

#include "devices/light/keyboard_light_modes.h"
#include "devices/light/light_tables.h"

namespace {

// Index into BrightnessLevels, not a brightness: level 4 shows as 255, the default that
// ExpectWheel checks.
constexpr uint8_t FULL_LEVEL = 4;
constexpr uint8_t LEVEL_255 = 255;

LightInfoRecord Light(bool colorful, bool forward = true, uint8_t brightness = FULL_LEVEL)
{
    LightInfoRecord light = {};
    light.brightness = brightness;
    light.direction = forward ? 1 : 0;
    light.colorful = colorful ? 1 : 0;
    // Three different values, so a swapped channel fails in ExpectOwn, which repeats these
    // numbers.
    light.red = 200;
    light.green = 100;
    light.blue = 50;
    return light;
}

// GoogleTest builds a new fixture for each test, so state and leds start fresh; tests that need a
// second run declare a state of their own.
class KeyboardModeTest : public ::testing::Test {
protected:
    KeyboardModeTest() { leds.Reset(KEYBOARD_POSITION_COUNT); }

    // The wheel entry is used as given, so callers wrap it themselves. Entries past 191 are valid
    // too: 248 and 255 are both checked below.
    void ExpectWheel(size_t key, size_t wheel, uint8_t brightness = LEVEL_255) const
    {
        const LedColor led = leds.Get(key);
        const RgbColor expected = ColorWheel[wheel];
        EXPECT_EQ(led.red, expected.red) << "key " << key << " wheel " << wheel;
        EXPECT_EQ(led.green, expected.green) << "key " << key << " wheel " << wheel;
        EXPECT_EQ(led.blue, expected.blue) << "key " << key << " wheel " << wheel;
        EXPECT_EQ(led.brightness, brightness) << "key " << key;
    }
    void ExpectOwn(size_t key, uint8_t brightness) const
    {
        const LedColor led = leds.Get(key);
        EXPECT_EQ(led.red, 200) << key;
        EXPECT_EQ(led.green, 100) << key;
        EXPECT_EQ(led.blue, 50) << key;
        EXPECT_EQ(led.brightness, brightness) << key;
    }
    // Goes by brightness alone: a key with a colour but brightness 0 counts as dark.
    int LitCount() const
    {
        int lit = 0;
        for (size_t key = 0; key < leds.Count(); ++key) {
            lit += leds.Get(key).brightness != 0 ? 1 : 0;
        }
        return lit;
    }

    KeyboardEffectState state;
    LedColorFrame leds;
};

// Multiplies in int and drops the low 8 bits, so full times full is 255 * 255 >> 8 = 254, not 255.
uint8_t Scaled(int level, int factor)
{
    return static_cast<uint8_t>(level * factor >> 8);
}

}  // namespace

// The entry is counter + 1 + 7 * column, with the counter already advanced to 1. Column 0 gives 2
// and column 1 gives 9.
TEST_F(KeyboardModeTest, ColumnWaveColoursEachColumnSevenWheelEntriesOn)
{
    StepLightMode0(state, Light(true), leds);
    EXPECT_EQ(state.steps.counter, 1);
    for (size_t key : {120, 122, 124}) {
        ExpectWheel(key, 2);
    }
    for (size_t key : {0, 42, 105}) {
        ExpectWheel(key, 9);
    }
    // Column 22: 2 + 7 * 22 = 156.
    ExpectWheel(15, 156);

    KeyboardEffectState backward;
    StepLightMode0(backward, Light(true, false), leds);
    // Backward, the counter wraps from 0 to 191, and 191 + 1 wraps again to entry 0 for column 0.
    EXPECT_EQ(backward.steps.counter, 191);
    ExpectWheel(120, 0);
}

// The index is the one the colourful wave uses, 2 for column 0 and 9 for column 1, but it picks a
// brightness from WaveCurve and the hue stays fixed.
TEST_F(KeyboardModeTest, ColumnWaveInTheOwnColourFollowsTheWaveCurve)
{
    StepLightMode0(state, Light(false), leds);
    ExpectOwn(120, Scaled(255, WaveCurve[2]));
    ExpectOwn(0, Scaled(255, WaveCurve[9]));
}

// Here the counter itself is the entry of column 0, without the extra one of the column wave: 1
// for column 0, 1 + 2 for column 1.
TEST_F(KeyboardModeTest, ColumnPulseMovesTwoEntriesPerColumn)
{
    StepLightMode1(state, Light(true), leds);
    ExpectWheel(120, 1);
    ExpectWheel(0, 3);

    KeyboardEffectState plain;
    StepLightMode1(plain, Light(false), leds);
    ExpectOwn(120, Scaled(255, PulseCurve[1]));
    ExpectOwn(0, Scaled(255, PulseCurve[3]));
}

TEST_F(KeyboardModeTest, SnakeWaveMovesOnOnlyAfterAWrittenKey)
{
    StepLightMode2(state, Light(true), leds);
    ExpectWheel(KeySnakeOrder[0], 1);
    ExpectWheel(KeySnakeOrder[1], 6);
    // Five entries per written key: 1 + 5 * 106 = 531, which wraps to 147.
    ExpectWheel(KeySnakeOrder[106], (1 + 5 * 106) % 192);

    KeyboardEffectState plain;
    StepLightMode2(plain, Light(false), leds);
    ExpectOwn(KeySnakeOrder[0], Scaled(255, WaveCurve[1]));
    ExpectOwn(KeySnakeOrder[2], Scaled(255, WaveCurve[11]));
}

TEST_F(KeyboardModeTest, KeyboardBreathingShowsColumnColoursOver128Steps)
{
    const LightInfoRecord light = Light(true);
    StepKeyboardBreathing(state, light, leds);
    // Column 22 takes entry 7 * 22 = 154. The colour is written even while the brightness is 0.
    ExpectWheel(15, 154, 0);   // column 22
    ExpectWheel(120, 0, 0);    // column 0
    // These 62 calls make 63 with the one above, which brings the breath to its peak.
    for (int step = 1; step < 63; ++step) {
        StepKeyboardBreathing(state, light, leds);
    }
    ExpectWheel(15, 154, Scaled(255, 255));
    // Another 65 calls complete 128, where the counter is back at 0.
    for (int step = 63; step < 128; ++step) {
        StepKeyboardBreathing(state, light, leds);
    }
    EXPECT_EQ(state.steps.counter, 0);

    // A counter another mode left past the curve starts the breath over.
    state.steps.counter = 200;
    StepKeyboardBreathing(state, Light(false), leds);
    EXPECT_EQ(state.steps.counter, 0);
    ExpectOwn(0, 0);
}

// The marker on key 16 shows whether a step writes that key: the colourful step goes through the
// rings and skips it, while the plain one writes it as well.
TEST_F(KeyboardModeTest, KeyboardStaticColoursTheRingsAndLeavesKeysOutsideThem)
{
    LedColor untouched;
    untouched.red = 1;
    untouched.brightness = 9;
    leds.Set(16, untouched);
    StepKeyboardStatic(Light(true), leds);
    ExpectWheel(70, 122);
    ExpectWheel(115, 248);
    // 248 is 192 + 56, and the wheel repeats after 192 entries, so both hold the same green.
    EXPECT_EQ(ColorWheel[248].green, ColorWheel[56].green);
    EXPECT_EQ(leds.Get(16).ToValue(), untouched.ToValue());

    StepKeyboardStatic(Light(false, true, 2), leds);
    for (size_t key : {0, 16, 115, 125}) {
        ExpectOwn(key, BrightnessLevels[2]);
    }
}

// Seeding the start state lights nothing by itself; without a triggered key the fade levels stay
// at 0 and so does the brightness.
TEST_F(KeyboardModeTest, PlaneModesWithoutSeedStayDark)
{
    using Step = void (*)(KeyboardEffectState&, const LightInfoRecord&, LedColorFrame&);
    // The key is the stored mode number that StartKeyboardLightMode takes. It is one above the
    // step's suffix, except that mode 25 shares the step of mode 7.
    const std::map<int, Step> modes = {{7, StepLightMode6}, {8, StepLightMode7}, {9, StepLightMode8},
                                       {25, StepLightMode6}};
    for (const auto& mode : modes) {
        // A new state per mode keeps one mode's planes and levels out of the next run.
        KeyboardEffectState fresh;
        StartKeyboardLightMode(fresh, static_cast<uint8_t>(mode.first));
        for (int step = 0; step < 30; ++step) {
            mode.second(fresh, Light(true), leds);
        }
        EXPECT_EQ(LitCount(), 0) << mode.first;
    }
}

TEST_F(KeyboardModeTest, SpreadingPlanesLightTheKeysTheyReach)
{
    StartKeyboardLightMode(state, 8);
    // Key 70 is in row 3, column 8. Without this trigger the mode would stay dark, as the test
    // above shows.
    TriggerKeyInPlanes(state, 70, true);
    StepLightMode7(state, Light(false), leds);
    // The key is lit at 255 and faded once in the same step, which leaves 215; the brightness is
    // then 255 * 215 >> 8 = 214.
    ExpectOwn(70, Scaled(255, 215));
    StepLightMode7(state, Light(false), leds);
    // One column or one row on: rows 2 and 4 of column 8, columns 7 and 9.
    for (size_t key : {49, 90, 69, 71}) {
        ExpectOwn(key, Scaled(255, 215));
    }
}

TEST_F(KeyboardModeTest, SparkleLightsAtMostSixPicksAndReplaysFromTheSameSeed)
{
    StartKeyboardLightMode(state, 10);
    // The copy has to be taken after the start and before the first step, because the step moves
    // the state its picks come from.
    KeyboardEffectState replay = state;
    StepLightMode9(state, Light(true), leds);
    const int lit = LitCount();
    // Fewer than six keys light when picks coincide or fall on the no-key value.
    EXPECT_GE(lit, 1);
    EXPECT_LE(lit, 6);
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        const LedColor led = leds.Get(key);
        if (led.brightness != 0) {
            EXPECT_EQ(led.brightness, Scaled(255, 215)) << key;
        }
    }
    LedColorFrame again;
    again.Reset(KEYBOARD_POSITION_COUNT);
    StepLightMode9(replay, Light(true), again);
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        EXPECT_EQ(again.Get(key).ToValue(), leds.Get(key).ToValue()) << key;
    }
}

// Key 0 starts at hue 33 and shows 34 after one step; key 63 shows the wrap to 0. Wheel colours
// appear although the light is not colourful.
TEST_F(KeyboardModeTest, HueRunMovesEveryKeyOnFromItsStartHue)
{
    StartKeyboardLightMode(state, 11);
    StepLightMode10(state, Light(false), leds);
    ExpectWheel(0, 34);
    ExpectWheel(5, 7);
    ExpectWheel(63, 0);
}

// The entry is counter + 1 + 24 * row: 2 for row 0, 2 + 24 = 26 for row 1 and 2 + 120 = 122 for
// row 5. The colourful flag is off and makes no difference.
TEST_F(KeyboardModeTest, RowRainbowStepsTwentyFourEntriesPerRow)
{
    StepLightMode11(state, Light(false), leds);
    ExpectWheel(1, 2);     // row 0
    ExpectWheel(0, 26);    // row 1
    ExpectWheel(105, 122); // row 5
}

TEST_F(KeyboardModeTest, CentreWavesMoveTheirPlanesEverySecondStepFromTheThird)
{
    StartKeyboardLightMode(state, 13);
    StepLightMode12(state, Light(true), leds);
    StepLightMode12(state, Light(true), leds);
    // Two steps leave the seeded mark where it was. The third moves it one bit down in entry 7 and
    // brings 0x40 into entry 6, and the cursor counts that move.
    EXPECT_EQ(state.planes[0][7], 0x40);
    EXPECT_EQ(state.planes[0][6], 0);
    StepLightMode12(state, Light(true), leds);
    EXPECT_EQ(state.planes[0][7], 0x20);
    EXPECT_EQ(state.planes[0][6], 0x40);
    EXPECT_EQ(state.planeCursor, 1);
}

// planeCursor is the phase number, going from 0 to 4 and back to 0. Some phases end only when a
// certain key has faded out, so the test loops until the cursor changes instead of counting on
// fixed lengths.
TEST_F(KeyboardModeTest, ScriptedAnimationRunsItsPhasesAndWaitsOnItsKeys)
{
    const LightInfoRecord light = Light(false);
    StartKeyboardLightMode(state, 14);
    StepLightMode13(state, light, leds);
    for (size_t key : {0, 115, 22, 114}) {
        ExpectOwn(key, Scaled(255, 215));
    }
    EXPECT_EQ(state.keyHues[0], 33);  // not colourful: hues untouched

    // Starts at 1 for the call above, so the first phase ends after 20 steps in all.
    int steps = 1;
    for (; steps < 20; ++steps) {
        StepLightMode13(state, light, leds);
    }
    EXPECT_EQ(state.planeCursor, 1);
    EXPECT_EQ(state.steps.counter, 0);

    int pairSteps = 0;
    // The limit keeps a phase that never ends from hanging the test; the ASSERT below then reports
    // it.
    while (state.planeCursor == 1 && pairSteps < 1000) {
        StepLightMode13(state, light, leds);
        ++pairSteps;
    }
    steps += pairSteps;
    ASSERT_EQ(state.planeCursor, 2);
    EXPECT_EQ(state.steps.fadeLevels[90], 0);
    // 31 steps of pairs, then at least one waiting for position 90.
    EXPECT_GT(pairSteps, 31);

    // Phase 2 takes a single step: it seeds the planes and hands over to phase 3.
    StepLightMode13(state, light, leds);
    EXPECT_EQ(state.planeCursor, 3);
    EXPECT_EQ(state.planes[0][8], 0x08);

    bool reachedEnd = false;
    while (steps < 3000 && !(reachedEnd && state.planeCursor == 0)) {
        // Sampled before the step, so the return to phase 0 counts only once phase 4 has been
        // seen.
        reachedEnd = reachedEnd || state.planeCursor == 4;
        StepLightMode13(state, light, leds);
        ++steps;
    }
    EXPECT_TRUE(reachedEnd);
    EXPECT_EQ(state.planeCursor, 0);
    EXPECT_EQ(state.steps.fadeLevels[118], 0);
}

// In this mode fadeLevels holds a position in PulseCurve, not a brightness, and moves on by two a
// step.
TEST_F(KeyboardModeTest, RowPulsesRunFromTheRowPatternAndWrapWithANewHue)
{
    StartKeyboardLightMode(state, 15);
    // 190 + 2 reaches 192 and wraps to 0, where PulseCurve is dark.
    state.steps.fadeLevels[0] = 190;
    // A hue outside 0 to 191, so the check below passes only if the wrap drew a new one.
    state.keyHues[0] = 250;
    StepLightMode14(state, Light(true), leds);
    EXPECT_EQ(state.steps.fadeLevels[105], 74);
    ExpectWheel(105, 0, Scaled(255, PulseCurve[74]));
    EXPECT_EQ(state.steps.fadeLevels[0], 0);
    EXPECT_LT(state.keyHues[0], 192);
    EXPECT_EQ(leds.Get(0).brightness, 0);
}

TEST_F(KeyboardModeTest, BouncingLinesKeepComing)
{
    StartKeyboardLightMode(state, 16);
    // These steps go unchecked, so light seen in the next 50 shows that the lines still run long
    // after the start.
    for (int step = 0; step < 250; ++step) {
        StepLightMode15(state, Light(false), leds);
    }
    int litSteps = 0;
    for (int step = 0; step < 50; ++step) {
        StepLightMode15(state, Light(false), leds);
        litSteps += LitCount() != 0 ? 1 : 0;
    }
    EXPECT_GT(litSteps, 0);
}

TEST_F(KeyboardModeTest, FixedColourFollowsQuvaLedMode)
{
    // Values 4 and 9 have no hue of their own and show the same 174 as value 0.
    const std::map<int, int> hues = {{0, 174}, {1, 25}, {2, 70}, {3, 95}, {4, 174}, {9, 174}};
    for (const auto& entry : hues) {
        LightInfoRecord light = Light(true, true, 2);
        light.quvaMode = static_cast<uint8_t>(entry.first);
        StepLightMode16(state, light, leds);
        for (size_t key : {0, 63, 125}) {
            ExpectWheel(key, static_cast<size_t>(entry.second), BrightnessLevels[2]);
        }
    }
}

// The entry is counter + 7 + 7 * ring: 8 for ring 0, 15 for ring 1 and 8 + 35 = 43 for ring 5. The
// marker on 62 proves that the remapped position is written instead of the one named in the table.
TEST_F(KeyboardModeTest, ColourRingsLightTheRemappedKeysOfEachRing)
{
    LedColor marker;
    marker.red = 7;
    leds.Set(62, marker);
    StepLightMode17(state, Light(false), leds);
    ExpectWheel(70, 8);   // ring 0
    ExpectWheel(49, 15);  // ring 1
    ExpectWheel(76, 43);  // ring 5 names 62, which stands for 76
    EXPECT_EQ(leds.Get(62).ToValue(), marker.ToValue());
}

// The light carries the colour 200, 100, 50, which must not reach the key; only its brightness
// level replaces the stored 1.
TEST_F(KeyboardModeTest, CustomColoursOnlyTakeTheLiveBrightness)
{
    LedColor custom;
    custom.red = 10;
    custom.green = 20;
    custom.blue = 30;
    custom.brightness = 1;
    leds.Set(40, custom);
    StepLightMode19(Light(false, true, 1), leds);
    const LedColor led = leds.Get(40);
    EXPECT_EQ(led.red, 10);
    EXPECT_EQ(led.green, 20);
    EXPECT_EQ(led.blue, 30);
    EXPECT_EQ(led.brightness, BrightnessLevels[1]);
}

TEST_F(KeyboardModeTest, SweepLightsEveryEntryOncePer127Steps)
{
    StepLightMode20(state, Light(false), leds);
    EXPECT_EQ(state.steps.counter, 1);
    // This mode lights a key at 254, not 255, so one fade leaves 214 instead of 215.
    ExpectOwn(KeySweepOrder[0], Scaled(255, 214));

    KeyboardEffectState backward;
    StepLightMode20(backward, Light(false, false), leds);
    EXPECT_EQ(backward.steps.counter, 126);
    // With the call above this makes 127 steps, a whole cycle. The last one lights the first sweep
    // entry, so that key stands at 214, faded once.
    for (int step = 1; step < 127; ++step) {
        StepLightMode20(backward, Light(false, false), leds);
    }
    EXPECT_EQ(backward.steps.counter, 0);
    EXPECT_EQ(backward.steps.fadeLevels[KeySweepOrder[0]], 214);
    StepLightMode20(backward, Light(false, false), leds);
    EXPECT_EQ(backward.steps.counter, 126);

    // A counter left past the rest point by another mode starts at the last entry.
    backward.steps.counter = 200;
    StepLightMode20(backward, Light(false, false), leds);
    EXPECT_EQ(backward.steps.counter, 125);
}

// The phase is an index into PulseCurve with a cycle of 192: key 63 goes from 9 to 10, and key 0,
// set to 191, wraps to 0 and needs a hue within the wheel.
TEST_F(KeyboardModeTest, ColumnPulsesMoveEachKeysPhaseByOne)
{
    StartKeyboardLightMode(state, 22);
    state.keyPhases[0] = 191;
    StepLightMode21(state, Light(false), leds);
    EXPECT_EQ(state.keyPhases[63], 10);
    ExpectOwn(63, Scaled(255, PulseCurve[10]));
    EXPECT_EQ(state.keyPhases[0], 0);
    EXPECT_LT(state.keyHues[0], 192);
}

TEST_F(KeyboardModeTest, RowWaveRestartsItsRowFromRedAndMovesOthersOnBy3)
{
    StartKeyboardLightMode(state, 24);
    // Clearing the start hues makes the entries below count only restarts and moves of 3.
    std::memset(state.keyHues, 0, sizeof(state.keyHues));
    state.keyHues[125] = 252;
    StepLightMode23(state, Light(true), leds);
    ExpectWheel(0, 3);  // row 1
    ExpectWheel(125, 255);
    StepLightMode23(state, Light(true), leds);
    ExpectWheel(0, 6);
    // Key 27 already moved to 3 in the first step; without the restart of row 2 it would now show
    // 6.
    ExpectWheel(27, 3);  // row 2 again
    // 252 + 3 = 255 after the first step, and the second leaves the key at that entry.
    ExpectWheel(125, 255);

    KeyboardEffectState plain;
    StepLightMode23(plain, Light(false), leds);
    // In the own colour the restarted row shows a level of 250, while key 125, whose row has not
    // had its turn, stays dark.
    ExpectOwn(0, Scaled(255, 250));
    ExpectOwn(125, 0);
}
