/*
 * Turns one device's step state and a light record into LED colours, one pass per call. A step
 * moves its state on, looks up a colour and a brightness, and writes them into the frame. The
 * counter byte is shared by the effects, so a value left by one has to be brought into the next
 * one's range before it indexes a table. The marquees add a ring and fade levels: a non-zero ring
 * entry raises its level to 255, the ring rotates, and the level drops a little before its LEDs
 * are drawn. BuildDeviceFrame packs the finished colours into bytes for the device.
 */
#include "devices/light/light_steps.h"

#include <cstring>

#include "devices/light/light_color.h"
#include "devices/light/light_tables.h"

namespace {

constexpr uint8_t BREATHING_HUE_STEP = 16;
constexpr uint8_t BREATHING_HUE_LAST = 192;
constexpr uint8_t FLASH_COUNTER_STEP = 16;
constexpr uint8_t MARQUEE_HUE_STEP = 12;
constexpr int WAVE_SPACING = 7;
constexpr int HEADSET_WAVE_COLOR_SPACING = 16;
constexpr int HEADSET_WAVE_SPACING = 10;
constexpr uint8_t HEADSET_WAVE_COUNTER_STEP = 3;
constexpr uint8_t STRIP_PASSES_PER_RING_MOVE = 2;
// One place more than the seven pairs, so a lit entry spends one ring move where no pair is drawn
// from it.
constexpr size_t PAIR_RING_SIZE = 8;

// A position on the wheel's distinct colours: a byte past them wraps back.
RgbColor WheelColor(uint8_t position)
{
    // Position 200 reads entry 8. The marquees add to the counter with byte wrap, so values up to
    // 255 can arrive here.
    return ColorWheel[position >= COLOR_WHEEL_CYCLE ? position - COLOR_WHEEL_CYCLE : position];
}

// Any non-zero direction counts up. The result is below the limit, so a table of that many entries
// can be indexed with the counter straight after this call.
void Advance(LightStepState& state, const LightInfoRecord& light, uint8_t limit)
{
    state.counter = StepCounter(light.direction != 0, limit, state.counter, 1);
}

// A flash phase has ended: toggles the phase; true when it did.
bool FlashToggled(LightStepState& state, const LightInfoRecord& light, uint32_t now)
{
    const uint8_t speed = light.speed < LIGHT_LEVEL_COUNT ? light.speed : LIGHT_LEVEL_COUNT - 1;
    // The unsigned difference stays right when the tick clock wraps past zero. Speed 0 gives 28 x
    // 200 = 5600 ms per phase, speed 4 gives 7 x 200 = 1400 ms.
    if (now - state.flashTime < FlashPeriods[speed] * FLASH_PERIOD_UNIT_MS) {
        return false;
    }
    state.flashOn ^= 1;
    // Restarting from now, not from the planned end, means a late pass lengthens one phase and
    // causes no burst of catch-up toggles.
    state.flashTime = now;
    return true;
}

// The next marquee colour: the own colour, or the wheel moved on by 12.
RgbColor NextMarqueeColor(LightStepState& state, const LightInfoRecord& light)
{
    if (light.colorful == 0) {
        return OwnColor(light);
    }
    // The mouse marquee calls this once per group, so a colourful pass adds 9 x 12 = 108 here,
    // wrapping at 256 and not at the wheel's 192.
    state.counter = static_cast<uint8_t>(state.counter + MARQUEE_HUE_STEP);
    return WheelColor(state.counter);
}

// Keeps loops over the frame inside fadeLevels: a frame of more than 126 LEDs is cut to 126
// positions.
size_t FadePositions(const LedColorFrame& leds)
{
    return leds.Count() < FADE_LEVEL_COUNT ? leds.Count() : FADE_LEVEL_COUNT;
}

// Whether the strip's ring head is lit: its first position when running
// up, its last when running down. A strip without LEDs has no head.
bool StripHeadLit(const LightStepState& state, const LightInfoRecord& light,
                  const LedColorFrame& leds)
{
    const size_t positions = FadePositions(leds);
    if (positions == 0) {
        return false;
    }
    return state.fadeLevels[light.direction != 0 ? 0 : positions - 1] != 0;
}

// The strips' shared pass: the ring moves every second pass.
void StripPass(LightStepState& state, const LightInfoRecord& light, size_t ringSize, bool up,
               const LedColorFrame& leds)
{
    Advance(state, light, COLOR_WHEEL_CYCLE);
    // subStep counts up after this test, so from 0 the ring moves on passes 3, 5, 7 and so on. The
    // LEDs fade on the passes between as well, which gives two fade steps per move.
    if (state.subStep >= STRIP_PASSES_PER_RING_MOVE) {
        state.subStep = 0;
        // Levels are raised at the places the entries hold now; rotating first would light the
        // next place instead.
        RefreshFadeLevels(state, FadePositions(leds));
        RotateLightRingN(state, ringSize, up);
    }
    ++state.subStep;
}

// In colourful mode an LED takes a new wheel colour only while the ring head is dark. While the
// head is lit, the LED keeps the red, green and blue already in the frame and only its brightness
// changes. The caller therefore has to pass the same frame from pass to pass.
RgbColor StripColor(LightStepState& state, const LightInfoRecord& light, const LedColorFrame& leds,
                    size_t keptLed)
{
    if (light.colorful == 0) {
        return OwnColor(light);
    }
    // Moves even when the old colour is kept, so the wheel position runs on while colours are
    // held.
    state.counter = static_cast<uint8_t>(state.counter + MARQUEE_HUE_STEP);
    if (StripHeadLit(state, light, leds)) {
        const LedColor kept = leds.Get(keptLed);
        return {kept.red, kept.green, kept.blue};
    }
    return WheelColor(state.counter);
}

}  // namespace

// Both directions rely on byte wrap. Backward from 0 with step 1 gives 255, which is not below a
// limit of 128 and becomes 127; with limit 96 and step 3, 0 becomes 253 and then 93. A value left
// too high by another mode is pulled in the same way: 191 forward under limit 96 gives 0.
uint8_t StepCounter(bool forward, uint8_t limit, uint8_t value, uint8_t step)
{
    if (forward) {
        const uint8_t next = static_cast<uint8_t>(value + step);
        return next >= limit ? 0 : next;
    }
    const uint8_t next = static_cast<uint8_t>(value - step);
    return next >= limit ? static_cast<uint8_t>(limit - step) : next;
}

uint8_t LightLevel(uint8_t brightnessLevel)
{
    return BrightnessLevels[brightnessLevel < LIGHT_LEVEL_COUNT ? brightnessLevel
                                                                : LIGHT_LEVEL_COUNT - 1];
}

void StepBreathing(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    Advance(state, light, BREATHING_CURVE_SIZE);
    // Zero comes once per breath in either direction, and the curve is 0 there, so the colour
    // changes while the LEDs are dark.
    if (state.counter == 0) {
        const int hue = state.hue + BREATHING_HUE_STEP;
        // The hue runs 0, 16 and so on up to 192, then back to 0. Wheel entry 192 repeats entry 0,
        // so that colour fills two breaths in a row.
        state.hue = static_cast<uint8_t>(hue > BREATHING_HUE_LAST ? 0 : hue);
    }
    const RgbColor color = light.colorful != 0 ? ColorWheel[state.hue] : OwnColor(light);
    FillAll(leds, ColorAt(color, ScaledBrightness(LightLevel(light.brightness), BreathingCurve[state.counter])));
}

// The preset index wraps within the table even when another mode left the
// shared byte far beyond it.
void StepBreathingPresetColors(LightStepState& state, const LightInfoRecord& light,
                               LedColorFrame& leds)
{
    Advance(state, light, BREATHING_CURVE_SIZE);
    if (state.counter == 0) {
        const int hue = state.hue + 1;
        state.hue = static_cast<uint8_t>(hue >= static_cast<int>(PRESET_COLOR_COUNT) ? 0 : hue);
    }
    const RgbColor color = PresetColors[state.hue & (PRESET_COLOR_COUNT - 1)];
    FillAll(leds, ColorAt(color, ScaledBrightness(LightLevel(light.brightness), BreathingCurve[state.counter])));
}

void StepStatic(const LightInfoRecord& light, LedColorFrame& leds)
{
    FillAll(leds, ColorAt(OwnColor(light), LightLevel(light.brightness)));
}

// Shows one wheel entry on the whole device and moves one entry per pass, so a round takes 192
// passes. The colorful flag and the own colour play no part.
void StepSpectrumCycle(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    Advance(state, light, COLOR_WHEEL_CYCLE);
    FillAll(leds, ColorAt(ColorWheel[state.counter], LightLevel(light.brightness)));
}

void StepFlash(LightStepState& state, const LightInfoRecord& light, uint32_t now,
               LedColorFrame& leds)
{
    if (FlashToggled(state, light, now)) {
        // The counter moves on the toggle to dark as well, so lit phases lie 32 apart: from 0 they
        // show 16, 48, 80 and on to 176, after which 192 wraps to 0 in the dark.
        const int next = state.counter + FLASH_COUNTER_STEP;
        state.counter = static_cast<uint8_t>(next >= COLOR_WHEEL_CYCLE ? 0 : next);
    }
    if (state.flashOn == 0) {
        StepLightsOff(leds);
        return;
    }
    const RgbColor color = light.colorful != 0 ? ColorWheel[state.counter] : OwnColor(light);
    FillAll(leds, ColorAt(color, LightLevel(light.brightness)));
}

void StepFlashPresetColors(LightStepState& state, const LightInfoRecord& light, uint32_t now,
                           LedColorFrame& leds)
{
    if (FlashToggled(state, light, now)) {
        const int next = state.counter + 1;
        state.counter = static_cast<uint8_t>(next >= static_cast<int>(PRESET_COLOR_COUNT) ? 0 : next);
    }
    if (state.flashOn == 0) {
        StepLightsOff(leds);
        return;
    }
    // Until the first toggle the counter may still hold another mode's value, such as 100. The
    // mask acts as a remainder because the table's four entries are a power of two.
    const RgbColor color = PresetColors[state.counter & (PRESET_COLOR_COUNT - 1)];
    FillAll(leds, ColorAt(color, LightLevel(light.brightness)));
}

void StepLightsOff(LedColorFrame& leds)
{
    FillAll(leds, LedColor());
}

// Bright levels lose more per call, so the light drops fast and ends in a slow tail: 255, 215,
// 175, 135, 95, 65, 35, 25, 17, 9, then down by 1 to 0, 18 calls in all. No band subtracts more
// than its lowest value, so the byte cannot wrap.
void StepLedFade(LightStepState& state, size_t index)
{
    if (index >= FADE_LEVEL_COUNT) {
        return;
    }
    uint8_t& level = state.fadeLevels[index];
    if (level >= 128) {
        level = static_cast<uint8_t>(level - 40);
    } else if (level >= 64) {
        level = static_cast<uint8_t>(level - 30);
    } else if (level >= 32) {
        level = static_cast<uint8_t>(level - 10);
    } else if (level >= 17) {
        level = static_cast<uint8_t>(level - 8);
    } else if (level >= 1) {
        level = static_cast<uint8_t>(level - 1);
    }
}

void RefreshFadeLevels(LightStepState& state, size_t count)
{
    // Stops at the 23 ring entries even for a longer strip. An empty entry leaves its level alone,
    // so an earlier light there goes on fading.
    for (size_t index = 0; index < count && index < LIGHT_RING_SIZE; ++index) {
        if (state.ring[index] != 0) {
            state.fadeLevels[index] = 255;
        }
    }
}

void RotateLightRingN(LightStepState& state, size_t count, bool up)
{
    if (count > LIGHT_RING_SIZE) {
        count = LIGHT_RING_SIZE;
    }
    // With one entry nothing can move, and with none count - 1 below would wrap to a huge size.
    if (count < 2) {
        return;
    }
    uint8_t* ring = state.ring;
    if (up) {
        // Saved first because the overlapping move overwrites it. With three entries, 1 0 0
        // becomes 0 1 0.
        const uint8_t last = ring[count - 1];
        std::memmove(ring + 1, ring, count - 1);
        ring[0] = last;
    } else {
        const uint8_t first = ring[0];
        std::memmove(ring, ring + 1, count - 1);
        ring[count - 1] = first;
    }
}

void RotateLightRing(LightStepState& state, bool up)
{
    RotateLightRingN(state, LIGHT_RING_SIZE, up);
}

// Leaves the counter, hue, flash phase and subStep as they are. The marquees only rotate ring
// entries, so after this they stay dark until a non-zero entry is put into the ring.
void ResetLightBuffers(LightStepState& state)
{
    std::memset(state.fadeLevels, 0, sizeof(state.fadeLevels));
    std::memset(state.ring, 0, sizeof(state.ring));
}

void StepWave(LightStepState& state, const LightInfoRecord& light, WaveShape shape,
              LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    const bool headset = shape == WaveShape::Headset;
    if (light.colorful != 0) {
        Advance(state, light, COLOR_WHEEL_CYCLE);
        const int spacing = headset ? HEADSET_WAVE_COLOR_SPACING : WAVE_SPACING;
        // Counter 191 gives 192, past the cycle but still a valid entry, equal to entry 0.
        int hue = state.counter + 1;
        for (size_t index = 0; index < leds.Count(); ++index) {
            leds.Set(index, ColorAt(ColorWheel[static_cast<size_t>(hue)], level));
            hue += spacing;
            // One subtraction is enough because the spacing is far below 192: 190 + 7 becomes 5.
            hue -= hue >= COLOR_WHEEL_CYCLE ? COLOR_WHEEL_CYCLE : 0;
        }
        return;
    }
    int wave = 0;
    int spacing = WAVE_SPACING;
    if (headset) {
        // Steps of 3 take the headset through the 96-entry curve in 32 passes instead of 96.
        state.counter = StepCounter(light.direction != 0, WAVE_CURVE_SIZE, state.counter,
                                    HEADSET_WAVE_COUNTER_STEP);
        wave = state.counter;
        spacing = HEADSET_WAVE_SPACING;
    } else {
        Advance(state, light, WAVE_CURVE_SIZE);
        // Unlike the wheel, the curve has no repeated entries behind its end, so 95 + 1 has to
        // wrap to 0.
        wave = (state.counter + 1) % static_cast<int>(WAVE_CURVE_SIZE);
    }
    for (size_t index = 0; index < leds.Count(); ++index) {
        leds.Set(index, ColorAt(OwnColor(light), ScaledBrightness(level, WaveCurve[static_cast<size_t>(wave)])));
        wave += spacing;
        wave -= wave >= static_cast<int>(WAVE_CURVE_SIZE) ? static_cast<int>(WAVE_CURVE_SIZE) : 0;
    }
}

void StepMouseMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    Advance(state, light, COLOR_WHEEL_CYCLE);
    // Only the first 9 of the 23 ring entries can raise a level. A lit entry spends its other 14
    // places outside the groups, which gives the tail time to fade.
    RefreshFadeLevels(state, BASE_FADE_REFRESH_COUNT);
    RotateLightRing(state, light.direction != 0);
    const uint8_t level = LightLevel(light.brightness);
    for (size_t group = 0; group < MARQUEE_GROUP_COUNT; ++group) {
        // Fading comes before drawing, so a group just raised to 255 appears at 215; at the
        // highest brightness that is 255 x 215 / 256 = 214.
        StepLedFade(state, group);
        const LedColor color = ColorAt(NextMarqueeColor(state, light),
                                       ScaledBrightness(level, state.fadeLevels[group]));
        // LED 9 is in groups 7 and 8; group 8 is drawn later and decides its colour.
        for (uint8_t led : MouseMarqueeGroups[group]) {
            if (led != NO_LED) {
                leds.Set(led, color);
            }
        }
    }
}

void StepPairMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    // Direction 0 rotates up here, the reverse of the strip marquee.
    StripPass(state, light, PAIR_RING_SIZE, light.direction == 0, leds);
    const uint8_t level = LightLevel(light.brightness);
    for (size_t pair = 0; pair < PAIR_ORDER_COUNT; ++pair) {
        StepLedFade(state, pair);
        const uint8_t first = PadPairOrder[pair][0];
        const LedColor color =
            ColorAt(StripColor(state, light, leds, first), ScaledBrightness(level, state.fadeLevels[pair]));
        leds.Set(first, color);
        leds.Set(PadPairOrder[pair][1], color);
    }
}

void StepStripMarquee(LightStepState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    StripPass(state, light, LIGHT_RING_SIZE, light.direction != 0, leds);
    const uint8_t level = LightLevel(light.brightness);
    const size_t positions = FadePositions(leds);
    for (size_t index = 0; index < positions; ++index) {
        StepLedFade(state, index);
        leds.Set(index, ColorAt(StripColor(state, light, leds, index),
                                ScaledBrightness(level, state.fadeLevels[index])));
    }
}

size_t BuildDeviceFrame(const LedColorFrame& leds, uint8_t (&frame)[DEVICE_FRAME_SIZE])
{
    // Zeroing first keeps the reserved LED and the bytes behind the last LED dark.
    std::memset(frame, 0, sizeof(frame));
    const size_t count = leds.Count() < DEVICE_FRAME_MAX_LEDS ? leds.Count() : DEVICE_FRAME_MAX_LEDS;
    for (size_t index = 0; index < count; ++index) {
        if (index == DEVICE_FRAME_RESERVED_LED) {
            continue;
        }
        const LedColor color = leds.Get(index);
        uint8_t* bytes = frame + index * DEVICE_FRAME_BYTES_PER_LED;
        bytes[0] = color.DeviceRed();
        bytes[1] = color.DeviceGreen();
        bytes[2] = color.DeviceBlue();
    }
    // The reserved LED still counts, since its three bytes hold later LEDs in place: 130 LEDs give
    // 390 bytes.
    return count * DEVICE_FRAME_BYTES_PER_LED;
}
