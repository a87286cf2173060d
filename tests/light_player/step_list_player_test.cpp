/*
 * Drives the step-list player with hand-made steps and a clock value passed in by the test, so no
 * thread or real time is involved. The fixture holds what the player keeps between passes: the
 * step index, the fresh flag, the phase and tick state, and the LED frame. A test sets a list,
 * plays passes at chosen times, then reads the index, phase or LEDs back. SetSteps must come
 * before any change to index, count or state, since it overwrites the first two. Some cases bypass
 * the player and call the colour wave step directly.
 */
#include "devices/light/step_list_player.h"

#include <gtest/gtest.h>

#include "devices/light/light_color.h"
#include "devices/light/light_tables.h"

namespace {

constexpr size_t LED_COUNT = 6;
constexpr uint32_t START = 50000;

// Brightness 4 is the highest level, and the bytes not set here, direction among them, stay zero.
// The plain colour 10, 20, 30 has three different parts, so swapped channels would show.
LedEffectStep MakeStep(uint8_t mode, uint32_t time, uint8_t speed = 0, uint8_t colorful = 0)
{
    LedEffectStep step = {};
    step.light.mode = mode;
    step.light.brightness = 4;
    step.light.speed = speed;
    step.light.colorful = colorful;
    step.light.red = 10;
    step.light.green = 20;
    step.light.blue = 30;
    step.time = time;
    return step;
}

class StepListPlayer : public ::testing::Test {
protected:
    void SetUp() override { leds.Reset(LED_COUNT); }
    // Acts as a newly applied list: the index returns to 0 and fresh is raised. The phase and
    // ticks in state are left alone, so they carry over from one list to the next.
    void SetSteps(std::vector<LedEffectStep> list)
    {
        steps = std::move(list);
        count = static_cast<int>(steps.size());
        index = 0;
        fresh = true;
    }
    // One pass of the player. The list is rebuilt for each call, yet the player's changes to index
    // must reach the fixture, because the tests read it afterwards.
    void Play(uint32_t now, uint8_t liveSpeed = 0)
    {
        PlayLightSequence(state, LightStepList{lock, steps, count, index, fresh}, liveSpeed, now, leds);
    }
    void FillLeds(uint32_t value)
    {
        for (size_t led = 0; led < LED_COUNT; ++led) {
            leds.SetValue(led, value);
        }
    }

    CCriticalSection lock;
    std::vector<LedEffectStep> steps;
    int count = 0;
    int index = 0;
    bool fresh = true;
    StepPlayerState state;
    LedColorFrame leds;
};

// A step ends on the first pass more than its duration after its start. The pass at 1000 ms still
// shows step 0 and the one at 1001 moves on; the second step is timed from there and ends at 1001
// + 2001 = 3002.
TEST_F(StepListPlayer, EachStepLastsJustOverItsDurationThenTheListLoops)
{
    SetSteps({MakeStep(1, 1000), MakeStep(1, 2000)});
    std::vector<uint32_t> changes;
    int shown = index;
    // Passes are 1 ms apart, so each recorded offset is exact; a coarser stride would blur the
    // extra millisecond.
    for (uint32_t now = START; now <= START + 3010; ++now) {
        Play(now);
        if (index != shown) {
            changes.push_back(now - START);
            shown = index;
        }
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], 1001u);
    EXPECT_EQ(changes[1], 1001u + 2001u);
    EXPECT_EQ(index, 0);
}

TEST_F(StepListPlayer, ANewListShowsItsFirstStepForTheStepsWholeTime)
{
    SetSteps({MakeStep(1, 1000)});
    for (uint32_t now = START; now < START + 900; ++now) {
        Play(now);
    }
    // The light settings are applied again 900 ms into the old step: the
    // new first step's time starts afresh.
    SetSteps({MakeStep(1, 1000), MakeStep(1, 2000)});
    // Zero means no change yet, and the loop ends at the first one. Had the old step's start time
    // been kept, the change would come after 101 ms instead of 1001.
    uint32_t changed = 0;
    for (uint32_t now = START + 900; now <= START + 2000 && changed == 0; ++now) {
        Play(now);
        changed = index != 0 ? now - (START + 900) : 0;
    }
    EXPECT_EQ(changed, 1001u);
}

TEST_F(StepListPlayer, AnEmptyListDarkensEveryLed)
{
    SetSteps({});
    // A stale index and lit LEDs, so that both the reset to 0 and the darkening can be seen.
    index = 3;
    FillLeds(0xFF112233);
    Play(START);
    EXPECT_EQ(index, 0);
    for (size_t led = 0; led < LED_COUNT; ++led) {
        EXPECT_EQ(leds.Get(led).ToValue(), 0u);
    }
}

TEST_F(StepListPlayer, ModesWithoutRendererLeaveTheLedsAsTheyAre)
{
    for (uint8_t mode : {uint8_t{3}, uint8_t{6}, uint8_t{200}}) {
        // A hundred passes at speed 4 are far more than the seven per phase that the wave needs,
        // so a renderer would have had time to paint.
        SetSteps({MakeStep(mode, 1000, 4)});
        FillLeds(0xFF112233);
        for (uint32_t now = START; now < START + 100; ++now) {
            Play(now);
        }
        EXPECT_EQ(leds.Get(0).ToValue(), 0xFF112233u) << int(mode);
        EXPECT_EQ(leds.Get(LED_COUNT - 1).ToValue(), 0xFF112233u) << int(mode);
    }
}

TEST_F(StepListPlayer, AFlashStepTogglesAtThePeriodOfTheLiveSpeed)
{
    // The step's own speed byte (0) would give 5600 ms.
    SetSteps({MakeStep(2, 100000, 0)});
    const uint8_t liveSpeed = 4;
    const uint32_t period = FlashPeriods[liveSpeed] * FLASH_PERIOD_UNIT_MS;
    Play(START, liveSpeed);
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
    EXPECT_EQ(leds.Get(0).red, 10);
    // The toggle falls exactly on the period: one millisecond less still shows the step, the
    // period itself goes dark, and twice the period lights it again.
    Play(START + period - 1, liveSpeed);
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
    Play(START + period, liveSpeed);
    EXPECT_EQ(leds.Get(0).ToValue(), 0u);
    Play(START + 2 * period, liveSpeed);
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
}

struct PaceCase {
    uint8_t mode;
    int passesPerPhase;
};

class StepListPace : public StepListPlayer, public ::testing::WithParamInterface<PaceCase> {};

// Each round plays one pass short of the threshold, sees the phase unchanged, then plays the pass
// that moves it. Time stands still at START, so the pace depends on passes and not on
// milliseconds. With one pass per phase the inner loop is empty.
TEST_P(StepListPace, PhaseAdvancesAtTheThresholdOfTheStepsSpeed)
{
    SetSteps({MakeStep(GetParam().mode, 100000, 4, 1)});
    const int passes = GetParam().passesPerPhase;
    for (int round = 1; round <= 3; ++round) {
        for (int pass = 1; pass < passes; ++pass) {
            Play(START);
        }
        EXPECT_EQ(state.phase, round - 1);
        Play(START);
        EXPECT_EQ(state.phase, round);
    }
    // The first LED shows the wheel just ahead of the phase for the wave and
    // at the phase for the wheel.
    const uint8_t wheelPosition = GetParam().mode == 4 ? 4 : 3;
    EXPECT_EQ(leds.Get(0).red, ColorWheel[wheelPosition].red);
    EXPECT_EQ(leds.Get(0).green, ColorWheel[wheelPosition].green);
}

INSTANTIATE_TEST_SUITE_P(WaveAndWheel, StepListPace,
                         ::testing::Values(PaceCase{4, 7}, PaceCase{5, 1}));

TEST_F(StepListPlayer, ColourWaveSpacesTheLedsTwelveWheelPositionsApart)
{
    SetSteps({MakeStep(4, 100000, 4, 1)});
    state.phase = 180;  // the next pass moves it to 181, the first LED to 182
    // Six ticks are already counted, so this single pass is the seventh, where speed 4 moves the
    // phase.
    state.ticks = 6;
    Play(START);
    EXPECT_EQ(leds.Get(0).blue, ColorWheel[182].blue);
    // 182 + 12 = 194 keeps its remainder past the wheel's end.
    EXPECT_EQ(leds.Get(1).green, ColorWheel[2].green);
    EXPECT_EQ(leds.Get(2).green, ColorWheel[14].green);
}

struct WaveStartCase {
    uint8_t direction;
    uint8_t phase;
    uint8_t firstEntry;  // d of the first LED
};

class ColourWaveStart : public StepListPlayer, public ::testing::WithParamInterface<WaveStartCase> {};

// Forwards the wave starts one entry ahead of the phase; backwards at 192
// less the phase, 191 where that is 192 or more.
TEST_P(ColourWaveStart, FirstLedTakesTheWheelEntryOfThePhaseAndDirection)
{
    LedEffectStep step = MakeStep(4, 100000, 4, 1);
    step.light.direction = GetParam().direction;
    const uint8_t d = GetParam().firstEntry;

    // No player state takes part here: the phase is an argument. Forwards at phase 191 the start
    // wraps from 192 to 0; backwards at phase 1 it is 192 - 1 = 191.
    StepColorWave(step.light, GetParam().phase, leds);
    EXPECT_EQ(leds.Get(0).ToValue(), ColorAt(ColorWheel[d], BrightnessLevels[4]).ToValue());
    const int second = (d + 12) % 192;
    EXPECT_EQ(leds.Get(1).ToValue(), ColorAt(ColorWheel[second], BrightnessLevels[4]).ToValue());

    // Plain, each LED first moves 12 on, taken modulo 96 on the wave curve.
    step.light.colorful = 0;
    StepColorWave(step.light, GetParam().phase, leds);
    const LedColor first = leds.Get(0);
    EXPECT_EQ(first.red, 10);
    // For d = 191 the first LED reads curve entry 203 mod 96 = 11 and the second 215 mod 96 = 23.
    // The product is taken before the shift, which divides it by 256.
    EXPECT_EQ(first.brightness, BrightnessLevels[4] * WaveCurve[(d + 12) % 96] >> 8);
    EXPECT_EQ(leds.Get(1).brightness, BrightnessLevels[4] * WaveCurve[(d + 24) % 96] >> 8);
}

INSTANTIATE_TEST_SUITE_P(BothDirections, ColourWaveStart,
                         ::testing::Values(WaveStartCase{0, 0, 1}, WaveStartCase{0, 1, 2},
                                           WaveStartCase{0, 191, 0}, WaveStartCase{1, 0, 191},
                                           WaveStartCase{1, 1, 191}, WaveStartCase{1, 191, 1}));

TEST_F(StepListPlayer, APhaseCarriedOverFromAWaveRestartsTheBreathingCurve)
{
    SetSteps({MakeStep(0, 100000, 4)});
    state.phase = 150;  // past the breathing curve's 128 entries
    // The next pass is the seventh and so moves the phase; it must restart at 0, as 151 would lie
    // outside the curve.
    state.ticks = 6;
    Play(START);
    EXPECT_EQ(state.phase, 0);
    EXPECT_EQ(leds.Get(0).brightness, BreathingCurve[0] * BrightnessLevels[4] >> 8);
}

TEST_F(StepListPlayer, OutOfRangeBytesReadAsTheHighestLevel)
{
    LedEffectStep step = MakeStep(1, 100000, 9);
    step.light.brightness = 77;
    SetSteps({step});
    // Speed 9 is read as 4, so seven passes make exactly one phase.
    for (int pass = 0; pass < 7; ++pass) {
        Play(START);
    }
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
    EXPECT_EQ(state.phase, 1);
}

TEST_F(StepListPlayer, AStepCountAboveTheListStaysWithinTheList)
{
    // With zero durations a step is over after 1 ms, so the index moves during the ten passes and
    // its wrap is tested against the two real steps, not the count of 5.
    SetSteps({MakeStep(1, 0), MakeStep(1, 0)});
    count = 5;
    index = 3;
    for (uint32_t now = START; now < START + 10; ++now) {
        Play(now);
        EXPECT_LT(index, 2);
    }
}

}  // namespace
