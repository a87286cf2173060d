/*
 * Renders small LED frames from per-LED records and checks both the colours written and the
 * counters kept between passes. Each record drives the LED at its own index, and AreaLightState
 * carries the breathing phase, breathing hue and cycle hue from one call to the next. The animated
 * tests call RestartAreaLights first to begin from a known state, then render pass by pass. Frames
 * filled with SENTINEL show which LEDs were left alone.
 */
#include "devices/light/area_lights.h"

#include <gtest/gtest.h>

#include "devices/light/light_tables.h"

namespace {

// The channel bytes 0x11, 0x22 and 0x33 are 17, 34 and 51, unlike the 10, 20 and 30 of MakeRecord,
// so a rendered LED can be told from an untouched one.
constexpr uint32_t SENTINEL = 0xFF112233;
constexpr uint32_t NOW = 50000;

LightInfoRecord MakeRecord(uint8_t mode, uint8_t present, uint8_t speed = 0)
{
    LightInfoRecord record = {};
    record.mode = mode;
    record.present = present;
    record.speed = speed;
    record.brightness = 4;
    record.red = 10;
    record.green = 20;
    record.blue = 30;
    return record;
}

void Fill(LedColorFrame& leds, size_t count)
{
    leds.Reset(count);
    for (size_t led = 0; led < count; ++led) {
        leds.SetValue(led, SENTINEL);
    }
}

struct PresenceCase {
    uint8_t mode;
    // The expectation for a record whose present is 0; a present record is expected to render in
    // each mode.
    bool rendered;
};

class AreaLightsPresence : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(AreaLightsPresence, AnAbsentRecordIsRenderedOnlyInTheUnanimatedModes)
{
    AreaLightState state;
    LedColorFrame leds;
    Fill(leds, 2);
    const AreaRecords records = {MakeRecord(GetParam().mode, 0), MakeRecord(GetParam().mode, 1)};
    RestartAreaLights(state, records, 2);
    RenderAreaLights(state, records, NOW + 10000, leds);
    // Being dark still counts as rendered: an LED that is switched off holds 0, which also differs
    // from SENTINEL.
    EXPECT_EQ(leds.Get(0).ToValue() != SENTINEL, GetParam().rendered);
    EXPECT_NE(leds.Get(1).ToValue(), SENTINEL);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AreaLightsPresence,
                         ::testing::Values(PresenceCase{AREA_MODE_BREATHING, false},
                                           PresenceCase{AREA_MODE_STATIC, true},
                                           PresenceCase{AREA_MODE_FLASH, true},
                                           PresenceCase{AREA_MODE_COLOR_CYCLE, false},
                                           PresenceCase{AREA_MODE_OFF, true}));

TEST(AreaLights, RecordsPastTheSlotsOrTheLedsAreNotRendered)
{
    AreaLightState state;
    LedColorFrame leds;
    Fill(leds, 130);
    const AreaRecords records(200, MakeRecord(AREA_MODE_STATIC, 1));
    RenderAreaLights(state, records, NOW, leds);
    // With 200 records and 130 LEDs the slots are the limit: indices 0 to 127 are rendered and the
    // last two LEDs keep their fill.
    EXPECT_EQ(leds.Get(127).brightness, BrightnessLevels[4]);
    EXPECT_EQ(leds.Get(128).ToValue(), SENTINEL);
    EXPECT_EQ(leds.Get(129).ToValue(), SENTINEL);
    EXPECT_EQ(leds.Count(), 130u);

    LedColorFrame fewLeds;
    Fill(fewLeds, 3);
    const AreaRecords breathing(100, MakeRecord(AREA_MODE_BREATHING, 1, 4));
    RestartAreaLights(state, breathing, fewLeds.Count());
    RenderAreaLights(state, breathing, NOW, fewLeds);
    // Now the LEDs are the limit: 100 records but 3 LEDs, so index 2 advances by one pass and the
    // state at index 3 stays at 0.
    EXPECT_EQ(state.breathingPhase[2], 8);
    EXPECT_EQ(state.breathingPhase[3], 0);
}

TEST(AreaLights, BreathingHueRunsToTheTopThenSwingsBetweenTheLastTwo)
{
    AreaLightState state;
    LedColorFrame leds;
    leds.Reset(1);
    // Speed 124 ends a breath on every pass.
    LightInfoRecord record = MakeRecord(AREA_MODE_BREATHING, 1, 124);
    record.colorful = 1;
    const AreaRecords records = {record};
    RestartAreaLights(state, records, 1);
    RenderLedBreathing(state, records, leds);
    EXPECT_EQ(state.breathingHue[0], 1);
    // Pass 1 was made above, so the loop starts at 2. Each pass adds one to the hue, which puts it
    // at 192 after pass 192.
    for (int pass = 2; pass <= 192; ++pass) {
        RenderLedBreathing(state, records, leds);
    }
    EXPECT_EQ(state.breathingHue[0], 192);
    // From 192 the hue turns back to 191 and then up again, rather than restarting at 0.
    const uint8_t expected[] = {191, 192, 191, 192};
    for (uint8_t hue : expected) {
        RenderLedBreathing(state, records, leds);
        EXPECT_EQ(state.breathingHue[0], hue);
        EXPECT_EQ(leds.Get(0).blue, ColorWheel[hue].blue);
    }
}

TEST(AreaLights, ColourCycleStepsTheHueAtTheRecordsThreshold)
{
    AreaLightState state;
    LedColorFrame leds;
    leds.Reset(1);
    const AreaRecords records = {MakeRecord(AREA_MODE_COLOR_CYCLE, 1, 4)};
    RestartAreaLights(state, records, 1);
    RenderLedColorCycle(state, records, leds);
    // Together with the call above this makes six passes, which still leave the hue at 0 for speed
    // 4; the seventh, below, moves it to 1.
    for (int pass = 2; pass <= 6; ++pass) {
        RenderLedColorCycle(state, records, leds);
    }
    EXPECT_EQ(state.cycleHue[0], 0);
    RenderLedColorCycle(state, records, leds);
    EXPECT_EQ(state.cycleHue[0], 1);
    EXPECT_EQ(leds.Get(0).green, ColorWheel[1].green);
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
}

TEST(AreaLights, FlashTogglesAtThePeriodOfTheRecordsSpeed)
{
    AreaLightState state;
    LedColorFrame leds;
    leds.Reset(1);
    const AreaRecords records = {MakeRecord(AREA_MODE_FLASH, 1, 3)};
    const uint32_t period = FlashPeriods[3] * FLASH_PERIOD_UNIT_MS;
    RestartAreaLights(state, records, 1);
    RenderLedFlash(state, records, NOW, leds);
    EXPECT_EQ(leds.Get(0).red, 10);
    EXPECT_EQ(leds.Get(0).brightness, BrightnessLevels[4]);
    // The last millisecond of the lit phase; the toggle comes when the elapsed time equals the
    // period, not one step later.
    RenderLedFlash(state, records, NOW + period - 1, leds);
    EXPECT_NE(leds.Get(0).ToValue(), 0u);
    RenderLedFlash(state, records, NOW + period, leds);
    // The dark phase clears the whole value, brightness included, not just the three colours.
    EXPECT_EQ(leds.Get(0).ToValue(), 0u);
}

}  // namespace
