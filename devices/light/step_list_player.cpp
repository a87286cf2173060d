/*
 * Plays a list of timed light steps, one pass per call of PlayLightSequence. A pass copies the
 * current step under the list's lock, counts a tick, draws the effect of the step's mode when it
 * is due, and moves the index on once the step's time is over. Ticks pace most of the drawing,
 * while the flash follows the millisecond clock. The phase is carried from step to step, so it has
 * to be brought into a mode's range before that mode reads a table.
 */
#include "devices/light/step_list_player.h"

#include <algorithm>

#include "devices/light/light_color.h"
#include "devices/light/light_steps.h"
#include "devices/light/light_tables.h"
#include "devices/light_pacing.h"

namespace {

constexpr uint8_t BREATHING_PHASE_LIMIT = 128;
constexpr uint8_t STATIC_PHASE_LIMIT = 9;
constexpr uint8_t FLASH_PHASE_LIMIT = 128;
constexpr uint8_t FLASH_HUE_OFFSET = 14;
constexpr uint8_t WAVE_LED_SPACING = 12;
constexpr uint8_t TICK_COUNT_LIMIT = 255;
// Ticks needed per draw by speed: the slowest setting draws on every fifth pass, the fastest on
// every pass.
constexpr LightThresholds FAST_LIGHT_THRESHOLDS = {{5, 4, 3, 2, 1}};

uint8_t ThresholdOf(const LightThresholds& thresholds, const LightInfoRecord& step)
{
    return thresholds.bySpeed[ClampLightLevel(step.speed)];
}

// The phase runs on from a step with a longer cycle: a value already past
// this step's limit starts it over instead of reading past its table.
void AdvancePhase(StepPlayerState& state, uint8_t limit)
{
    state.phase = StepCounter(true, limit, state.phase, 1);
}

// The step under the index, moved back to the start when the list shrank,
// and whether the list is new since the last pass. False for an empty list.
bool ReadCurrentStep(LightStepList list, LedEffectStep& step, bool& fresh)
{
    CCriticalSectionGuard guard(list.lock);
    fresh = list.fresh;
    list.fresh = false;
    // The smaller of the two keeps the index inside the stored steps even if count claims more.
    const int count = std::min(list.count, static_cast<int>(list.steps.size()));
    if (list.index >= count || list.index < 0) {
        list.index = 0;
    }
    if (count <= 0) {
        return false;
    }
    // Copied out under the lock, so the drawing can work on the copy after the lock is released.
    step = list.steps[static_cast<size_t>(list.index)];
    return true;
}

void MoveToNextStep(LightStepList list)
{
    CCriticalSectionGuard guard(list.lock);
    // Counted again because the lock was released since the step was read and the list may have
    // changed; an empty list leaves the index at 0.
    const int count = std::min(list.count, static_cast<int>(list.steps.size()));
    ++list.index;
    if (list.index >= count) {
        list.index = 0;
    }
}

void DrawStep(StepPlayerState& state, const LightInfoRecord& step, uint8_t liveSpeed,
              uint32_t now, LedColorFrame& leds)
{
    const bool due = state.ticks >= ThresholdOf(STANDARD_LIGHT_THRESHOLDS, step);
    switch (step.mode) {
    case STEP_MODE_BREATHING:
        if (due) {
            state.ticks = 0;
            AdvancePhase(state, BREATHING_PHASE_LIMIT);
            StepBreathingLevel(step, state.phase, leds);
        }
        break;
    case STEP_MODE_STATIC:
        if (due) {
            state.ticks = 0;
            // The fill does not read the phase, but this still leaves it below 9 for the step that
            // follows.
            AdvancePhase(state, STATIC_PHASE_LIMIT);
            FillSolidFrame(step, leds);
        }
        break;
    case STEP_MODE_FLASH:
        // Moves on every pass, due or not. StepTimedToggle takes its hue from the phase, so the
        // colour depends on how many passes went by between toggles.
        AdvancePhase(state, FLASH_PHASE_LIMIT);
        if (due) {
            state.ticks = 0;
        }
        StepTimedToggle(state, step, liveSpeed, now, leds);
        break;
    case STEP_MODE_COLOR_WAVE:
        if (due) {
            state.ticks = 0;
            AdvancePhase(state, COLOR_WHEEL_CYCLE);
            StepColorWave(step, state.phase, leds);
        }
        break;
    case STEP_MODE_WHEEL:
        if (state.ticks >= ThresholdOf(FAST_LIGHT_THRESHOLDS, step)) {
            state.ticks = 0;
            AdvancePhase(state, COLOR_WHEEL_CYCLE);
            StepWheelColor(step, state.phase, leds);
        }
        break;
    default:
        // Modes with no step leave the LEDs as they are.
        break;
    }
}

// Unlike the phase, the wave's position keeps its remainder past the wheel's
// end, so that the spacing between LEDs stays even.
uint8_t NextWavePosition(uint8_t position)
{
    // Worked out wider than a byte so the sum cannot wrap at 256 first: 185 + 12 = 197 becomes 5.
    const unsigned next = position + WAVE_LED_SPACING;
    return static_cast<uint8_t>(next >= COLOR_WHEEL_CYCLE ? next - COLOR_WHEEL_CYCLE : next);
}

// Backwards the wave starts at the wheel's end less the phase; phase 0,
// and a phase past the wheel, start at the last entry.
uint8_t ReversedWaveStart(uint8_t phase)
{
    const uint8_t start = static_cast<uint8_t>(COLOR_WHEEL_CYCLE - phase);
    return start >= COLOR_WHEEL_CYCLE ? COLOR_WHEEL_CYCLE - 1 : start;
}

}  // namespace

void PlayLightSequence(StepPlayerState& state, LightStepList list, uint8_t liveSpeed,
                       uint32_t now, LedColorFrame& leds)
{
    LedEffectStep step = {};
    bool fresh = false;
    if (!ReadCurrentStep(list, step, fresh)) {
        StepLightsOff(leds);
        return;
    }
    // Gives the first step of a new list its full time instead of what was left of the old step's.
    if (fresh) {
        state.stepStart = now;
    }
    ++state.ticks;
    DrawStep(state, step.light, liveSpeed, now, leds);
    // A mode that draws nothing never resets the ticks, so they start over here.
    if (state.ticks >= TICK_COUNT_LIMIT) {
        state.ticks = 0;
    }
    // Checked after drawing, so the next step first appears on the following pass. The new start
    // is now, so any overrun is not taken off the next step's time.
    if (now - state.stepStart > step.time) {
        MoveToNextStep(list);
        state.stepStart = now;
    }
}

// Colourful breathing stays on wheel entry 0 and does not run through the wheel. At phase 64 the
// curve is 255, so level 2 gives 255 x 135 / 256 = 134.
void StepBreathingLevel(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds)
{
    const RgbColor color = step.colorful != 0 ? ColorWheel[0] : OwnColor(step);
    const uint8_t brightness =
        ScaledBrightness(BreathingCurve[phase % BREATHING_CURVE_SIZE], LightLevel(step.brightness));
    FillAll(leds, ColorAt(color, brightness));
}

void FillSolidFrame(const LightInfoRecord& step, LedColorFrame& leds)
{
    FillAll(leds, ColorAt(OwnColor(step), LightLevel(step.brightness)));
}

void StepTimedToggle(StepPlayerState& state, const LightInfoRecord& step, uint8_t liveSpeed,
                     uint32_t now, LedColorFrame& leds)
{
    // The period follows the live speed, not the step's own: speed 2 gives 18 x 200 = 3600 ms per
    // phase.
    const uint32_t period = FlashPeriods[ClampLightLevel(liveSpeed)] * FLASH_PERIOD_UNIT_MS;
    if (now - state.flashTime >= period) {
        state.flashLit = state.flashLit != 0 ? 0 : 1;
        state.flashTime = now;
        // Set only on a toggle, so the colour holds for the whole lit phase. With the phase at
        // 0-127 under DrawStep, the hue lies between 14 and 141.
        state.flashHue = StepCounter(true, COLOR_WHEEL_CYCLE, state.phase, FLASH_HUE_OFFSET);
    }
    if (state.flashLit == 0) {
        FillAll(leds, LedColor());
        return;
    }
    const RgbColor color = step.colorful != 0 ? ColorWheel[state.flashHue] : OwnColor(step);
    FillAll(leds, ColorAt(color, LightLevel(step.brightness)));
}

// The phase runs to 192, twice the 96-entry brightness curve, so the forward own-colour wave
// passes through the curve twice per cycle without a jump.
void StepColorWave(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds)
{
    uint8_t position = step.direction == 0 ? StepCounter(true, COLOR_WHEEL_CYCLE, phase, 1)
                                           : ReversedWaveStart(phase);
    const uint8_t level = LightLevel(step.brightness);
    for (size_t index = 0; index < leds.Count(); ++index) {
        if (step.colorful != 0) {
            leds.Set(index, ColorAt(ColorWheel[position], level));
            position = NextWavePosition(position);
        } else {
            // Moves before drawing, unlike the colourful branch: phase 0 forward starts at 1, so
            // the first LED reads entry 13. The pattern repeats after 96 / 12 = 8 LEDs.
            position = static_cast<uint8_t>((position + WAVE_LED_SPACING) % WAVE_CURVE_SIZE);
            leds.Set(index, ColorAt(OwnColor(step), ScaledBrightness(level, WaveCurve[position])));
        }
    }
}

void StepWheelColor(const LightInfoRecord& step, uint8_t phase, LedColorFrame& leds)
{
    FillAll(leds, ColorAt(ColorWheel[phase], LightLevel(step.brightness)));
}
