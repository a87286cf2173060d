/*
 * Computes the keyboard's light modes one step at a time. FindKeyboardModeStep turns a stored mode
 * into a table row with a step function and its thresholds; the function moves KeyboardEffectState
 * on and writes colours into a LedColorFrame. The modes share a few fields but read them
 * differently: a fade level is a brightness in one mode and a place on a curve in another, and
 * planeCursor is a delay or a phase number. StartKeyboardLightMode therefore has to run between
 * two modes, so that one does not misread what the other left.
 */
#include "devices/light/keyboard_light_modes.h"

#include "devices/light/light_color.h"
#include "devices/light/light_tables.h"

namespace {

constexpr uint8_t FULL_FADE = 255;
constexpr int COLUMN_WAVE_SPACING = 7;
constexpr int COLUMN_PULSE_SPACING = 2;
constexpr int SNAKE_WAVE_SPACING = 5;
constexpr int ROW_RAINBOW_SPACING = 24;
constexpr int RING_HUE_SPACING = 7;
constexpr uint8_t BREATHING_COLUMN_HUE_SPACING = 7;
constexpr int RING_HUE_START = 135;
constexpr int RING_HUE_STEP = 13;
constexpr int SPARKLES_PER_STEP = 6;
constexpr uint8_t ROW_PULSE_PHASE_STEP = 2;
constexpr uint8_t SWEEP_FADE = 254;
// A counter value without a key of its own: the sweep lights entries 0 to 125 and pauses for one
// step here.
constexpr uint8_t SWEEP_REST = 126;
constexpr uint8_t WAVE_ROW_FADE_STEP = 5;
constexpr uint8_t WAVE_ROW_HUE_STEP = 3;
// 255 is a multiple of both row wave steps, so 51 fades of 5 end exactly at 0 and 85 hue moves of
// 3 end exactly here.
constexpr uint8_t WAVE_ROW_LAST_HUE = 255;
constexpr uint8_t PLANE_CURSOR_MOVE = 1;
// The scripted animation: six keys per step over 20 steps, then 31 pairs.
constexpr uint8_t TRACE_WINDOW = 6;
// Smaller than the window, so neighbouring windows share two entries: counter 0 lights entries
// 0-5, counter 1 entries 4-9 and counter 19 entries 76-81.
constexpr uint8_t TRACE_WINDOW_STRIDE = 4;
constexpr uint8_t TRACE_LAST_WINDOW = 19;
constexpr size_t TRACE_PAIRS_START = 60;
constexpr uint8_t TRACE_PAIR_COUNT = 16;
// One short of two rounds through the 16 pairs, so the last pair is lit once and the others twice.
constexpr uint8_t TRACE_PAIR_STEPS = 31;
constexpr uint8_t TRACE_WAIT_KEY = 90;
constexpr uint8_t TRACE_TRIGGER_KEY = 70;
constexpr uint8_t TRACE_END_KEY = 118;
// Kept in planeCursor. TraceWindows has to stay 0, because that is the value a mode start leaves
// there.
enum TracePhase : uint8_t { TraceWindows, TracePairs, TraceTrigger, TraceSpread, TraceFadeOut };

// Pairs a quvaMode value with the ColorWheel index that StepLightMode16 shows for it.
struct QuvaHue {
    uint8_t quvaMode;
    uint8_t hue;
};
constexpr QuvaHue QUVA_HUES[] = {{1, 25}, {2, 70}, {3, 95}};
constexpr uint8_t QUVA_OTHER_HUE = 174;

// Several callers index a table with the new counter directly, so they depend on it staying below
// limit.
void Advance(KeyboardEffectState& state, const LightInfoRecord& light, uint8_t limit)
{
    state.steps.counter = StepCounter(light.direction != 0, limit, state.steps.counter, 1);
}

// Meant for values of zero or more, since % keeps a minus sign. 190 + 7 in a range of 192 gives 5.
int Wrapped(int value, int range)
{
    return value % range;
}

// Takes one draw from the state's generator and gives 0-191, so a replayed seed repeats the hues
// as long as the order of draws stays the same.
uint8_t RandomHue(KeyboardEffectState& state)
{
    return static_cast<uint8_t>(state.random.Next() % COLOR_WHEEL_CYCLE);
}

// With the own colour the key's hue is ignored but stays stored.
RgbColor KeyColor(const KeyboardEffectState& state, const LightInfoRecord& light, size_t key)
{
    return light.colorful != 0 ? ColorWheel[state.keyHues[key]] : OwnColor(light);
}

// Cells without a key are skipped; their value would otherwise be used as a frame position.
void WriteColumn(LedColorFrame& leds, size_t column, LedColor color)
{
    for (uint8_t key : KeyGrid6[column]) {
        if (key < KEYBOARD_NO_KEY) {
            leds.Set(key, color);
        }
    }
}

// Shows the stored level without changing it. Callers that want a fade run StepLedFade on the key
// first.
void WriteFaded(KeyboardEffectState& state, const LightInfoRecord& light, size_t key,
                LedColorFrame& leds)
{
    leds.Set(key, ColorAt(KeyColor(state, light, key),
                          ScaledBrightness(LightLevel(light.brightness), state.steps.fadeLevels[key])));
}

// Every position fades one step and shows its key colour at that level.
void FadeAndWriteAll(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        StepLedFade(state.steps, key);
        WriteFaded(state, light, key, leds);
    }
}

// Positions that the snake order leaves out are neither faded nor written here, unlike in
// FadeAndWriteAll.
void FadeAndWriteSnake(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (uint8_t key : KeySnakeOrder) {
        if (key < KEYBOARD_NO_KEY) {
            StepLedFade(state.steps, key);
            WriteFaded(state, light, key, leds);
        }
    }
}

void LightKey(KeyboardEffectState& state, const LightInfoRecord& light, uint8_t key)
{
    // Table entries may hold the no-key value, so callers can pass them on unchecked.
    if (key >= KEYBOARD_NO_KEY) {
        return;
    }
    state.steps.fadeLevels[key] = FULL_FADE;
    if (light.colorful != 0) {
        state.keyHues[key] = RandomHue(state);
    }
}

// A pulse: the phase moves on, wraps with a new hue, and sets the level.
void WritePulse(KeyboardEffectState& state, const LightInfoRecord& light, uint8_t key,
                uint8_t& phase, uint8_t phaseStep, LedColorFrame& leds)
{
    phase = static_cast<uint8_t>(phase + phaseStep);
    // The hue changes just at the wrap, so a key keeps one colour through a whole pulse. The draw
    // is made with the own colour too, where the hue does not show.
    if (phase >= PULSE_CURVE_SIZE) {
        phase = 0;
        state.keyHues[key] = RandomHue(state);
    }
    leds.Set(key, ColorAt(KeyColor(state, light, key),
                          ScaledBrightness(LightLevel(light.brightness), PulseCurve[phase])));
}

void StepTraceWindows(KeyboardEffectState& state, const LightInfoRecord& light)
{
    uint8_t& counter = state.steps.counter;
    // A counter left past the last window by another mode starts over.
    if (counter > TRACE_LAST_WINDOW) {
        counter = 0;
    }
    for (uint8_t j = 0; j < TRACE_WINDOW; ++j) {
        LightKey(state, light, KeyTraceTable[TRACE_WINDOW_STRIDE * counter + j]);
    }
    // After window 19 the counter goes back to 0, because the pair phase counts with the same
    // field.
    if (++counter > TRACE_LAST_WINDOW) {
        counter = 0;
        state.planeCursor = TracePairs;
    }
}

void StepTracePairs(KeyboardEffectState& state, const LightInfoRecord& light)
{
    uint8_t& counter = state.steps.counter;
    if (counter < TRACE_PAIR_STEPS) {
        // Counter 0 takes entries 60 and 61, counter 15 entries 90 and 91, and counter 16 starts
        // again at 60.
        const size_t pair = TRACE_PAIRS_START + 2 * (counter % TRACE_PAIR_COUNT);
        LightKey(state, light, KeyTraceTable[pair]);
        LightKey(state, light, KeyTraceTable[pair + 1]);
        ++counter;
    } else if (state.steps.fadeLevels[TRACE_WAIT_KEY] == 0) {
        // With the pairs done, the counter rests at 31 until the wait key has faded out.
        // StepLightMode13 keeps fading the keys meanwhile, which is what ends the wait.
        state.planeCursor = TraceTrigger;
        counter = 0;
    }
}

// A wave across the grid columns, from the counter moved on by offset:
// colourful, wheel entries spacing apart; else the own colour along the
// first 96 entries of the curve.
void ColumnWave(KeyboardEffectState& state, const LightInfoRecord& light, int offset, int spacing,
                const uint8_t* curve, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    const bool colorful = light.colorful != 0;
    // The range has to fit in a byte for the cast below, and it limits the curve index as well, so
    // a curve passed in needs at least WAVE_CURVE_SIZE entries.
    const int range = colorful ? COLOR_WHEEL_CYCLE : static_cast<int>(WAVE_CURVE_SIZE);
    Advance(state, light, static_cast<uint8_t>(range));
    // Colourful with counter 188, offset 1 and spacing 7, column 0 takes wheel entry 189 and
    // column 1 takes 196 - 192 = 4.
    int index = Wrapped(state.steps.counter + offset, range);
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        const size_t at = static_cast<size_t>(index);
        WriteColumn(leds, column, colorful ? ColorAt(ColorWheel[at], level)
                                           : ColorAt(OwnColor(light), ScaledBrightness(level, curve[at])));
        index = Wrapped(index + spacing, range);
    }
}

}  // namespace

void StepLightMode0(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    ColumnWave(state, light, 1, COLUMN_WAVE_SPACING, WaveCurve.data(), leds);
}

// The curve matters for the own colour alone; a colourful wave differs from StepLightMode0 in its
// offset and its closer spacing.
void StepLightMode1(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    ColumnWave(state, light, 0, COLUMN_PULSE_SPACING, PulseCurve, leds);
}

void StepLightMode2(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    const bool colorful = light.colorful != 0;
    const int range = colorful ? COLOR_WHEEL_CYCLE : static_cast<int>(WAVE_CURVE_SIZE);
    Advance(state, light, static_cast<uint8_t>(range));
    int index = state.steps.counter;
    for (uint8_t key : KeySnakeOrder) {
        // An empty slot does not move the index on, so the wave runs without a jump from the key
        // before the gap to the key after it.
        if (key >= KEYBOARD_NO_KEY) {
            continue;
        }
        const size_t at = static_cast<size_t>(index);
        leds.Set(key, colorful ? ColorAt(ColorWheel[at], level)
                               : ColorAt(OwnColor(light), ScaledBrightness(level, WaveCurve[at])));
        index = Wrapped(index + SNAKE_WAVE_SPACING, range);
    }
}

void StepKeyboardBreathing(KeyboardEffectState& state, const LightInfoRecord& light,
                           LedColorFrame& leds)
{
    // A reference, so the assignment below is what carries the breath over to the next step.
    uint8_t& counter = state.steps.counter;
    // At or past the curve's end (another mode may have left the counter
    // there) the breath starts over.
    counter = static_cast<uint8_t>(counter + 1 >= static_cast<int>(BREATHING_CURVE_SIZE) ? 0 : counter + 1);
    const uint8_t brightness = ScaledBrightness(BreathingCurve[counter], LightLevel(light.brightness));
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        // The colour depends on the column alone and stays put; the breath changes just the
        // brightness.
        const RgbColor color = light.colorful != 0
                                   ? ColorWheel[BREATHING_COLUMN_HUE_SPACING * column]
                                   : OwnColor(light);
        WriteColumn(leds, column, ColorAt(color, brightness));
    }
}

// Needs no effect state, since the picture follows from the light record alone. In colourful mode,
// positions outside the ring groups are not written and keep what the frame held.
void StepKeyboardStatic(const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    if (light.colorful == 0) {
        FillAll(leds, ColorAt(OwnColor(light), level));
        return;
    }
    for (size_t group = 0; group < KEY_RING_GROUP_COUNT; ++group) {
        // Group 0 gets 135 - 13 = 122, group 1 gets 109, and the tenth group gets 5. One more
        // group would go below zero, and the cast would wrap it to 248.
        const int hue = RING_HUE_START - RING_HUE_STEP * static_cast<int>(group + 1);
        const LedColor color = ColorAt(ColorWheel[static_cast<uint8_t>(hue)], level);
        for (uint8_t key : KeyRingGroups[group]) {
            if (key < KEYBOARD_NO_KEY) {
                leds.Set(key, color);
            }
        }
    }
}

// Neither raises nor fades a level. After a mode start the levels are 0, so what shows here
// depends on fade levels being set from elsewhere.
void StepLightMode6(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        WriteFaded(state, light, key, leds);
    }
}

// The mode starts with empty planes and needs TriggerKeyInPlanes for its seeds. Marking before the
// shift lights the pressed key itself before the wave leaves it.
void StepLightMode7(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    MarkPlaneKeys(state, light.colorful != 0);
    ShiftEffectPlanes(state);
    FadeAndWriteAll(state, light, leds);
}

// Same order as StepLightMode7, but ClearPlaneEdges moves the bits sideways alone, so the light
// stays in the pressed key's row.
void StepLightMode8(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    MarkPlaneKeys(state, light.colorful != 0);
    ClearPlaneEdges(state);
    FadeAndWriteAll(state, light, leds);
}

void StepLightMode9(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (int sparkle = 0; sparkle < SPARKLES_PER_STEP; ++sparkle) {
        const uint8_t key = RandomKeyPicks[state.random.Next() % RANDOM_KEY_PICK_COUNT];
        // The hue is drawn before the key is checked, so a sparkle uses two draws even when it
        // hits an empty pick.
        const uint8_t hue = RandomHue(state);
        if (key < KEYBOARD_NO_KEY) {
            state.keyHues[key] = hue;
            state.steps.fadeLevels[key] = FULL_FADE;
        }
    }
    FadeAndWriteAll(state, light, leds);
}

void StepLightMode10(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        uint8_t& hue = state.keyHues[key];
        // Start hues may be 192 as well as 0-191. Both 191 and 192 go on to 0, so the wheel index
        // stays inside the cycle after the first step.
        hue = static_cast<uint8_t>(hue + 1 > COLOR_WHEEL_CYCLE - 1 ? 0 : hue + 1);
        leds.Set(key, ColorAt(ColorWheel[hue], level));
    }
}

void StepLightMode11(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    Advance(state, light, COLOR_WHEEL_CYCLE);
    // Rows lie 24 entries apart: with counter 100 they take 101, 125, 149, 173, then 197 - 192 =
    // 5, and 29.
    int hue = Wrapped(state.steps.counter + 1, COLOR_WHEEL_CYCLE);
    for (size_t row = 0; row < KEY_GRID6_ROWS; ++row) {
        const LedColor color = ColorAt(ColorWheel[static_cast<size_t>(hue)], level);
        for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
            const uint8_t key = KeyGrid6[column][row];
            if (key < KEYBOARD_NO_KEY) {
                leds.Set(key, color);
            }
        }
        hue = Wrapped(hue + ROW_RAINBOW_SPACING, COLOR_WHEEL_CYCLE);
    }
}

void StepLightMode12(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    // The centre column's bit works as the turning point. A seed of 0x40 moves up through 0x20 to
    // 0x01 in six moves; there the four planes are seeded again, and P2 and P3 carry it down to
    // 0x40, where the next wave starts. The compare is exact, so bits in between do not seed.
    const uint8_t seed = PlaneColumnBits(state, CENTRE_SEED_COLUMN);
    if (seed == TOP_ROW_BIT || seed == LOWER_EDGE_BIT) {
        SetPlaneBits(state, CENTRE_SEED_COLUMN, seed);
    }
    // Slows the wave while the fade runs on at full rate. From a cursor of 0 the planes first move
    // on the third step, then on every second one.
    if (state.planeCursor > PLANE_CURSOR_MOVE) {
        state.planeCursor = 0;
        MarkPlaneKeys(state, light.colorful != 0);
        ShiftEffectPlanes(state);
    }
    ++state.planeCursor;
    FadeAndWriteAll(state, light, leds);
}

// Plays the phases in turn, one per step, with planeCursor as the phase. The fade at the end runs
// in each phase, because two of the changes wait for a key to fade to 0.
void StepLightMode13(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    switch (state.planeCursor) {
    case TraceWindows:
        StepTraceWindows(state, light);
        break;
    case TracePairs:
        StepTracePairs(state, light);
        break;
    case TraceTrigger:
        // This step just seeds the planes; the key is marked on the next one, in the spread phase.
        TriggerKeyInPlanes(state, TRACE_TRIGGER_KEY, true);
        state.planeCursor = TraceSpread;
        break;
    case TraceSpread:
        MarkPlaneKeys(state, light.colorful != 0);
        ShiftEffectPlanes(state);
        // The wave has arrived when the end key is lit. From then on the planes are neither marked
        // nor shifted, so the keys can fade out.
        if (state.steps.fadeLevels[TRACE_END_KEY] != 0) {
            state.planeCursor = TraceFadeOut;
        }
        break;
    case TraceFadeOut:
        if (state.steps.fadeLevels[TRACE_END_KEY] == 0) {
            state.planeCursor = TraceWindows;
            // The window phase needs its counter at 0 to begin with the first window.
            state.steps.counter = 0;
        }
        break;
    default:
        break;
    }
    FadeAndWriteAll(state, light, leds);
}

// Here fadeLevels holds curve phases set by InitRowPattern, so StepLedFade must not run on them.
// Moving by 2 passes over every second curve entry.
void StepLightMode14(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (uint8_t key : KeySnakeOrder) {
        if (key < KEYBOARD_NO_KEY) {
            WritePulse(state, light, key, state.steps.fadeLevels[key], ROW_PULSE_PHASE_STEP, leds);
        }
    }
}

void StepLightMode15(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    // The line bounces between two corners. From 0x01 in column 1, P2 needs 21 shifts to reach
    // column 22 and 6 more until its bit there is 0x40. The planes are then seeded again, and P0
    // brings the line back to 0x01 in column 1 after another 27.
    if (PlaneColumnBits(state, LEFT_SEED_COLUMN) == TOP_ROW_BIT) {
        SetPlaneBits(state, LEFT_SEED_COLUMN, TOP_ROW_BIT);
    }
    if (PlaneColumnBits(state, RIGHT_SEED_COLUMN) == LOWER_EDGE_BIT) {
        SetPlaneBits(state, RIGHT_SEED_COLUMN, LOWER_EDGE_BIT);
    }
    MarkPlaneKeys(state, light.colorful != 0);
    ShiftEffectPlanes(state);
    FadeAndWriteSnake(state, light, leds);
}

void StepLightMode16(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    // Stands for a quvaMode without an entry in the list.
    uint8_t hue = QUVA_OTHER_HUE;
    for (const QuvaHue& entry : QUVA_HUES) {
        if (entry.quvaMode == light.quvaMode) {
            hue = entry.hue;
        }
    }
    state.steps.counter = hue;
    FillAll(leds, ColorAt(ColorWheel[hue], LightLevel(light.brightness)));
}

// Unlike in the static mode, the group entries are remapped by LedToGridIndex before they are lit,
// and entries without a target are skipped.
void StepLightMode17(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    Advance(state, light, COLOR_WHEEL_CYCLE);
    int hue = state.steps.counter;
    for (const auto& group : KeyRingGroups) {
        // Moved on before use, so the first ring is already 7 ahead: with counter 180 the rings
        // take 187, then 194 - 192 = 2, then 9.
        hue = Wrapped(hue + RING_HUE_SPACING, COLOR_WHEEL_CYCLE);
        const LedColor color = ColorAt(ColorWheel[static_cast<size_t>(hue)], level);
        for (uint8_t slot : group) {
            const uint8_t key = LedToGridIndex(slot);
            if (key < KEYBOARD_NO_KEY) {
                leds.Set(key, color);
            }
        }
    }
}

// Changes brightness alone and relies on the colours already in the frame, so those have to be
// loaded before this runs.
void StepLightMode19(const LightInfoRecord& light, LedColorFrame& leds)
{
    const uint8_t level = LightLevel(light.brightness);
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        leds.SetBrightness(key, level);
    }
}

void StepLightMode20(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    uint8_t& counter = state.steps.counter;
    if (light.direction != 0) {
        // Forward, the counter names the next entry to light. After entry 125 it stands at 126,
        // and that step lights nothing and goes back to 0.
        if (counter >= SWEEP_REST) {
            counter = 0;
        } else {
            const uint8_t key = KeySweepOrder[counter++];
            if (key < KEYBOARD_NO_KEY) {
                state.steps.fadeLevels[key] = SWEEP_FADE;
            }
        }
    } else if (counter == 0) {
        // Backward, the counter names the entry lit last. After entry 0 comes one step without a
        // key, then entry 125.
        counter = SWEEP_REST;
    } else {
        // From past the rest point (another mode's counter) the sweep
        // starts at its last entry.
        counter = static_cast<uint8_t>(counter > SWEEP_REST ? SWEEP_REST - 1 : counter - 1);
        const uint8_t key = KeySweepOrder[counter];
        if (key < KEYBOARD_NO_KEY) {
            state.steps.fadeLevels[key] = SWEEP_FADE;
        }
    }
    FadeAndWriteSnake(state, light, leds);
}

// Keeps its phases in keyPhases, which InitColumnHues has to fill first because the reset does not
// clear them.
void StepLightMode21(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    for (uint8_t key : KeySnakeOrder) {
        if (key < KEYBOARD_NO_KEY) {
            WritePulse(state, light, key, state.keyPhases[key], 1, leds);
        }
    }
}

void StepLightMode23(KeyboardEffectState& state, const LightInfoRecord& light, LedColorFrame& leds)
{
    Advance(state, light, KEY_WAVE_ROW_COUNT);
    // Keys of the current row start afresh, and the loop below moves them on in the same step, so
    // they first show hue 3 or fade level 250.
    for (uint8_t key : KeyWaveRows[state.steps.counter]) {
        if (key < KEYBOARD_NO_KEY) {
            state.steps.fadeLevels[key] = FULL_FADE;
            state.keyHues[key] = 0;
        }
    }
    const uint8_t level = LightLevel(light.brightness);
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        uint8_t& fade = state.steps.fadeLevels[key];
        uint8_t& hue = state.keyHues[key];
        if (fade != 0) {
            // Levels have to be multiples of 5, or the subtraction would pass zero and wrap to a
            // bright value. The mode start's 0 and FULL_FADE both are.
            fade = static_cast<uint8_t>(fade - WAVE_ROW_FADE_STEP);
        }
        // The start hues are multiples of 3, as 33 and 192 both are, so the hue meets 255 exactly
        // and rests there until its row is lit again.
        if (hue != WAVE_ROW_LAST_HUE) {
            hue = static_cast<uint8_t>(hue + WAVE_ROW_HUE_STEP);
        }
        leds.Set(key, light.colorful != 0 ? ColorAt(ColorWheel[hue], level)
                                          : ColorAt(OwnColor(light), ScaledBrightness(level, fade)));
    }
}

namespace {

// One threshold per speed setting, from speed 0 on.
constexpr LightThresholds FAST_STEPS = {{5, 4, 3, 2, 1}};
constexpr LightThresholds MEDIUM_STEPS = {{7, 6, 5, 4, 3}};
constexpr LightThresholds ROW_PULSE_STEPS = {{6, 5, 4, 3, 2}};
// Speed 0 steps on every pass.
constexpr LightThresholds SLOW_STEPS = {{0, 28, 23, 18, 13}};
// Equal values, so the speed setting makes no difference to this mode.
constexpr LightThresholds BOUNCE_STEPS = {{4, 4, 4, 4, 4}};
constexpr LightThresholds RING_STEPS = {{3, 3, 3, 3, 3}};

// Gives a step function the signature the table needs and drops the time. The step is a template
// argument, so each one used gets a plain function whose address fits in the table.
template <void (*Step)(KeyboardEffectState&, const LightInfoRecord&, LedColorFrame&)>
void Run(KeyboardEffectState& state, const LightInfoRecord& light, uint32_t, LedColorFrame& leds)
{
    Step(state, light, leds);
}

// The shared base steps know just the LightStepState part, so that member is handed over instead
// of the whole effect state.
void RunSpectrum(KeyboardEffectState& state, const LightInfoRecord& light, uint32_t,
                 LedColorFrame& leds)
{
    StepSpectrumCycle(state.steps, light, leds);
}
void RunStatic(KeyboardEffectState&, const LightInfoRecord& light, uint32_t, LedColorFrame& leds)
{
    StepKeyboardStatic(light, leds);
}
void RunCustomColors(KeyboardEffectState&, const LightInfoRecord& light, uint32_t,
                     LedColorFrame& leds)
{
    StepLightMode19(light, leds);
}
// Flash steps are given the current time, which is why the common signature carries it.
void RunFlash(KeyboardEffectState& state, const LightInfoRecord& light, uint32_t now,
              LedColorFrame& leds)
{
    StepFlash(state.steps, light, now, leds);
}
void RunBreathingPresets(KeyboardEffectState& state, const LightInfoRecord& light, uint32_t,
                         LedColorFrame& leds)
{
    StepBreathingPresetColors(state.steps, light, leds);
}
void RunFlashPresets(KeyboardEffectState& state, const LightInfoRecord& light, uint32_t now,
                     LedColorFrame& leds)
{
    StepFlashPresetColors(state.steps, light, now, leds);
}
void RunLightsOff(KeyboardEffectState&, const LightInfoRecord&, uint32_t, LedColorFrame& leds)
{
    StepLightsOff(leds);
}

// Both the table's size and the upper bound in FindKeyboardModeStep. A row's place is its sole
// link to a mode, so a new last mode needs this constant and a row at the end.
constexpr uint8_t LAST_STEP_MODE = KEYBOARD_LIGHTS_OFF_MODE;

// Indexed by stored mode - 1; the step-list mode plays the light-step list.
constexpr KeyboardModeStep MODE_STEPS[LAST_STEP_MODE] = {
    {Run<StepLightMode0>, FAST_STEPS},         // KEYBOARD_COLUMN_WAVE_MODE
    {Run<StepLightMode1>, FAST_STEPS},         // KEYBOARD_PULSE_WAVE_MODE
    {Run<StepLightMode2>, FAST_STEPS},         // KEYBOARD_SNAKE_WAVE_MODE
    {RunSpectrum, FAST_STEPS},                 // KEYBOARD_SPECTRUM_CYCLE_MODE
    {Run<StepKeyboardBreathing>, FAST_STEPS},  // KEYBOARD_BREATHING_MODE
    {RunStatic, MEDIUM_STEPS},                 // KEYBOARD_STATIC_MODE
    {Run<StepLightMode6>, SLOW_STEPS},         // KEYBOARD_KEY_FADE_MODE
    {Run<StepLightMode7>, MEDIUM_STEPS},       // KEYBOARD_PLANE_SPREAD_MODE
    {Run<StepLightMode8>, MEDIUM_STEPS},       // KEYBOARD_PLANE_COLUMNS_MODE
    {Run<StepLightMode9>, MEDIUM_STEPS},       // KEYBOARD_SPARKLE_MODE
    {Run<StepLightMode10>, MEDIUM_STEPS},      // KEYBOARD_KEY_WHEEL_MODE
    {Run<StepLightMode11>, FAST_STEPS},        // KEYBOARD_ROW_RAINBOW_MODE
    {Run<StepLightMode12>, MEDIUM_STEPS},      // KEYBOARD_CENTRE_WAVES_MODE
    {Run<StepLightMode13>, FAST_STEPS},        // KEYBOARD_SCRIPTED_MODE
    {Run<StepLightMode14>, ROW_PULSE_STEPS},   // KEYBOARD_ROW_PULSE_MODE
    {Run<StepLightMode15>, BOUNCE_STEPS},      // KEYBOARD_BOUNCING_LINES_MODE
    {Run<StepLightMode16>, MEDIUM_STEPS},      // KEYBOARD_QUVA_MODE
    {Run<StepLightMode17>, RING_STEPS},        // KEYBOARD_RINGS_MODE
    {nullptr, {}},                             // KEYBOARD_STEP_LIST_MODE
    {RunCustomColors, MEDIUM_STEPS},           // KEYBOARD_CUSTOM_COLOR_MODE
    {Run<StepLightMode20>, MEDIUM_STEPS},      // KEYBOARD_KEY_SWEEP_MODE
    {Run<StepLightMode21>, MEDIUM_STEPS},      // KEYBOARD_COLUMN_PULSE_MODE
    {RunFlash, MEDIUM_STEPS},                  // KEYBOARD_FLASH_MODE
    {Run<StepLightMode23>, MEDIUM_STEPS},      // KEYBOARD_ROW_WAVE_MODE
    {Run<StepLightMode6>, SLOW_STEPS},         // KEYBOARD_SECOND_KEY_FADE_MODE
    {RunBreathingPresets, FAST_STEPS},         // KEYBOARD_BREATHING_PRESETS_MODE
    {RunFlashPresets, MEDIUM_STEPS},           // KEYBOARD_FLASH_PRESETS_MODE
    {RunLightsOff, SLOW_STEPS},                // KEYBOARD_LIGHTS_OFF_MODE
};

}  // namespace

// Gives null for modes without a step function, so the caller has to check. The row belongs to the
// constant table and stays valid; the caller must not free it.
const KeyboardModeStep* FindKeyboardModeStep(uint8_t mode)
{
    // These tests have to come before the lookup, which takes mode 1 to row 0. The step-list mode
    // has a row just to keep the later modes in place.
    if (mode == KEYBOARD_NO_EFFECT_MODE || mode > LAST_STEP_MODE || mode == KEYBOARD_STEP_LIST_MODE) {
        return nullptr;
    }
    return &MODE_STEPS[mode - 1];
}
