/*
 * Draws each LED from its own light record, on top of what the frame already holds. A pass of
 * RenderAreaLights runs one renderer per mode, and each writes only the LEDs whose record has its
 * mode; an LED with another mode keeps its colour. AreaLightState carries the animations from pass
 * to pass. RestartAreaLights has to run after new records arrive, because it turns their speeds
 * into the thresholds and periods that the renderers use.
 */
#include "devices/light/area_lights.h"

#include <algorithm>

#include "devices/light/light_color.h"
#include "devices/light/light_steps.h"
#include "devices/light/light_tables.h"
#include "devices/light_pacing.h"

namespace {

// Added to the record's speed on each pass, so that breathing advances even at speed 0.
constexpr unsigned BREATHING_PHASE_BASE_STEP = 4;
constexpr uint8_t BREATHING_HUE_TOP = 192;
constexpr uint8_t FLASH_HUE_STEP = 14;

// A record list may be longer than the device's LEDs or than the state tables.
size_t RenderedCount(const AreaRecords& records, size_t ledCount)
{
    // The smallest of the three keeps every index valid: 200 records on a device with 104 LEDs
    // render 104, and no count exceeds the 128 state slots.
    return std::min({records.size(), ledCount, AREA_LIGHT_SLOTS});
}

size_t RenderedCount(const AreaRecords& records, const LedColorFrame& leds)
{
    return RenderedCount(records, leds.Count());
}

bool IsPresent(const LightInfoRecord& record)
{
    return record.present != 0;
}

LedColor RecordColorAt(const LightInfoRecord& record, uint8_t brightness)
{
    return ColorAt(OwnColor(record), brightness);
}

// Once past the top the hue no longer wraps: it swings between the last two
// positions, as the device's own breathing does.
uint8_t NextBreathingHue(uint8_t hue)
{
    // From 191 the hue goes to 192; from there 193 is over the top and gives 191, so it then
    // alternates between the two.
    const unsigned next = hue + 1u;
    return next > BREATHING_HUE_TOP ? BREATHING_HUE_TOP - 1 : static_cast<uint8_t>(next);
}

void StepBreathingSlot(AreaLightState& state, size_t index, const LightInfoRecord& record)
{
    // Summed as unsigned, so the end of the curve is noticed before the value is narrowed to a
    // byte. The hue moves only when the curve starts again, which gives each breath a single
    // colour.
    const unsigned phase = state.breathingPhase[index] + record.speed + BREATHING_PHASE_BASE_STEP;
    if (phase >= BREATHING_CURVE_SIZE) {
        state.breathingPhase[index] = 0;
        state.breathingHue[index] = NextBreathingHue(state.breathingHue[index]);
    } else {
        state.breathingPhase[index] = static_cast<uint8_t>(phase);
    }
}

void StepFlashSlot(AreaLightState& state, size_t index, uint32_t now)
{
    // Unsigned subtraction stays right when the tick clock wraps: from 0xFFFFFFF0 to 0x10 it
    // yields 32 ms.
    if (now - state.flashTime[index] < state.flashPeriod[index]) {
        return;
    }
    state.flashLit[index] = state.flashLit[index] != 0 ? 0 : 1;
    state.flashTime[index] = now;
    // The hue steps on every toggle, going dark included, so two steps lie between one lit phase
    // and the next.
    state.flashHue[index] = StepCounter(true, COLOR_WHEEL_CYCLE, state.flashHue[index],
                                        FLASH_HUE_STEP);
}

}  // namespace

void RenderLedBreathing(AreaLightState& state, const AreaRecords& records, LedColorFrame& leds)
{
    const size_t count = RenderedCount(records, leds);
    for (size_t index = 0; index < count; ++index) {
        const LightInfoRecord& record = records[index];
        // A record with present 0 neither advances its animation nor touches its LED. Colour
        // cycling applies the same test, while static, flash and off go by the mode alone.
        if (!IsPresent(record) || record.mode != AREA_MODE_BREATHING) {
            continue;
        }
        StepBreathingSlot(state, index, record);
        const RgbColor color =
            record.colorful != 0 ? ColorWheel[state.breathingHue[index]] : OwnColor(record);
        // The curve supplies the momentary brightness and the record's level scales it; the colour
        // itself stays at full value.
        const uint8_t brightness = ScaledBrightness(BreathingCurve[state.breathingPhase[index]],
                                                    LightLevel(record.brightness));
        leds.Set(index, ColorAt(color, brightness));
    }
}

void RenderLedStatic(const AreaRecords& records, LedColorFrame& leds)
{
    const size_t count = RenderedCount(records, leds);
    for (size_t index = 0; index < count; ++index) {
        const LightInfoRecord& record = records[index];
        if (record.mode == AREA_MODE_STATIC) {
            leds.Set(index, RecordColorAt(record, LightLevel(record.brightness)));
        }
    }
}

void RenderLedColorCycle(AreaLightState& state, const AreaRecords& records, LedColorFrame& leds)
{
    const size_t count = RenderedCount(records, leds);
    for (size_t index = 0; index < count; ++index) {
        const LightInfoRecord& record = records[index];
        if (!IsPresent(record) || record.mode != AREA_MODE_COLOR_CYCLE) {
            continue;
        }
        // Counts passes, not milliseconds: with a threshold of 3 the hue moves on every third
        // pass. The LED is still written on the passes between, and the record's own colour is not
        // used.
        if (++state.cycleCount[index] >= state.cycleThreshold[index]) {
            state.cycleCount[index] = 0;
            state.cycleHue[index] = StepCounter(true, COLOR_WHEEL_CYCLE, state.cycleHue[index], 1);
        }
        leds.Set(index,
                 ColorAt(ColorWheel[state.cycleHue[index]], LightLevel(record.brightness)));
    }
}

void RenderLedFlash(AreaLightState& state, const AreaRecords& records, uint32_t now,
                    LedColorFrame& leds)
{
    const size_t count = RenderedCount(records, leds);
    // Every rendered slot is timed, whatever its mode, before any LED is drawn. Slots with the
    // same period that were restarted together therefore toggle in the same pass.
    for (size_t index = 0; index < count; ++index) {
        StepFlashSlot(state, index, now);
    }
    for (size_t index = 0; index < count; ++index) {
        const LightInfoRecord& record = records[index];
        if (record.mode != AREA_MODE_FLASH) {
            continue;
        }
        if (state.flashLit[index] == 0) {
            // The dark phase has to be written too, or the LED would go on showing its last
            // colour.
            leds.Set(index, LedColor());
            continue;
        }
        const RgbColor color =
            record.colorful != 0 ? ColorWheel[state.flashHue[index]] : OwnColor(record);
        leds.Set(index, ColorAt(color, LightLevel(record.brightness)));
    }
}

void RenderLedOff(const AreaRecords& records, LedColorFrame& leds)
{
    const size_t count = RenderedCount(records, leds);
    for (size_t index = 0; index < count; ++index) {
        // Writes dark explicitly, because an LED that no renderer writes would still show the
        // device effect underneath.
        if (records[index].mode == AREA_MODE_OFF) {
            leds.Set(index, LedColor());
        }
    }
}

void RenderAreaLights(AreaLightState& state, const AreaRecords& records, uint32_t now,
                      LedColorFrame& leds)
{
    RenderLedBreathing(state, records, leds);
    RenderLedStatic(records, leds);
    RenderLedColorCycle(state, records, leds);
    RenderLedFlash(state, records, now, leds);
    RenderLedOff(records, leds);
}

void RestartAreaLights(AreaLightState& state, const AreaRecords& records, size_t ledCount)
{
    // Takes the LED count instead of the frame, yet covers the same slots as the renderers do.
    const size_t count = RenderedCount(records, ledCount);
    for (size_t index = 0; index < count; ++index) {
        const LightInfoRecord& record = records[index];
        if (IsPresent(record)) {
            state.breathingPhase[index] = 0;
            state.breathingHue[index] = 0;
            state.cycleHue[index] = 0;
            state.cycleCount[index] = 0;
            // The speed is clamped because it indexes the table. Until this is set the threshold
            // is 0, and the hue would move on every pass.
            state.cycleThreshold[index] =
                STANDARD_LIGHT_THRESHOLDS.bySpeed[ClampLightLevel(record.speed)];
        }
        // With time 0 and the slot unlit, the next pass normally finds the period long over and
        // starts with a lit phase. This part also covers records with present 0, since the flash
        // renderer does not test that field.
        state.flashTime[index] = 0;
        state.flashHue[index] = 0;
        state.flashLit[index] = 0;
        state.flashPeriod[index] =
            FlashPeriods[ClampLightLevel(record.speed)] * FLASH_PERIOD_UNIT_MS;
    }
}
