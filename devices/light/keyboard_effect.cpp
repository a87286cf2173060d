/*
 * Prepares and moves the state that the keyboard's light modes draw from. A mode change goes
 * through StartKeyboardLightMode, which clears the shared state and then lets one routine fill
 * hues, phases or plane seeds. The four planes hold lit cells as bits: seeds are ORed in,
 * MarkPlaneKeys turns them into fade levels and hues, and ShiftEffectPlanes or ClearPlaneEdges
 * moves them on. Marking has to come before moving, or the seeded key itself would not light.
 */
#include "devices/light/keyboard_effect.h"

#include <array>
#include <cstring>

#include "device_link/light_mode.h"
#include "devices/light/light_tables.h"

namespace {

constexpr uint8_t FULL_FADE = 255;
constexpr uint8_t COLUMN_HUE_SPACING = 7;
constexpr uint8_t POSITION_HUE_SPACING = 33;
constexpr uint8_t COLUMN_PHASE_START = 192;
constexpr uint8_t COLUMN_PHASE_SPACING = 8;
constexpr uint8_t ROW_PHASE_SPACING = 35;
constexpr size_t LAST_COLUMN = KEY_GRID_COLUMNS - 1;

enum Plane { P0, P1, P2, P3 };

// The row pattern's seventh row borrows from the next column, so the last
// column must have no key there.
static_assert(KeyGrid7[KEY_GRID_COLUMNS - 1][KEY_GRID7_ROWS - 1] == KEYBOARD_NO_CELL,
              "the row pattern has no phase past its last column");

// The rings effect's order: the snake order with the keys of the lower
// right block moved on by one, which leaves 77 out.
constexpr std::array<uint8_t, KEYBOARD_POSITION_COUNT> MakeSnakeOrderAlt()
{
    std::array<uint8_t, KEYBOARD_POSITION_COUNT> order{};
    for (size_t n = 0; n < KEYBOARD_POSITION_COUNT; ++n) {
        order[n] = KeySnakeOrder[n];
    }
    order[81] = 62;
    order[104] = 76;
    order[105] = 77;
    // The slot freed by the move holds no key, which LedToGridIndex passes on for its caller to
    // skip.
    order[106] = KEYBOARD_NO_KEY;
    return order;
}
constexpr std::array<uint8_t, KEYBOARD_POSITION_COUNT> KeySnakeOrderAlt = MakeSnakeOrderAlt();

// Every byte's remapped position, found once: the rings effect remaps
// each of its slots on every step.
constexpr size_t BYTE_VALUES = 256;
constexpr std::array<uint8_t, BYTE_VALUES> MakeGridIndexMap()
{
    std::array<uint8_t, BYTE_VALUES> map{};
    for (size_t position = 0; position < BYTE_VALUES; ++position) {
        // Positions absent from the snake order keep this value. If a position occurred twice
        // there, its first slot would decide, because of the break.
        map[position] = KEYBOARD_NO_KEY;
        for (size_t n = 0; n < KEYBOARD_POSITION_COUNT; ++n) {
            if (KeySnakeOrder[n] == position) {
                map[position] = KeySnakeOrderAlt[n];
                break;
            }
        }
    }
    return map;
}
constexpr std::array<uint8_t, BYTE_VALUES> GridIndexMap = MakeGridIndexMap();

// Hue of a start routine: the wheel's 192 colours, where 192 itself may
// stand (the wheel shows it like 0).
uint8_t NextPositionHue(uint8_t hue)
{
    const int next = hue + POSITION_HUE_SPACING;
    return static_cast<uint8_t>(next > COLOR_WHEEL_CYCLE ? next - COLOR_WHEEL_CYCLE : next);
}

}  // namespace

uint8_t PlaneColumnBits(const KeyboardEffectState& state, size_t column)
{
    uint8_t bits = 0;
    for (const uint8_t* plane : state.planes) {
        bits = static_cast<uint8_t>(bits | plane[column]);
    }
    return bits;
}

// Adds to what the planes hold and clears nothing, so a new seed leaves running waves intact.
void SetPlaneBits(KeyboardEffectState& state, size_t column, uint8_t bits)
{
    for (uint8_t* plane : state.planes) {
        plane[column] = static_cast<uint8_t>(plane[column] | bits);
    }
}

// keyPhases and the random generator are left as they are: InitColumnHues rewrites the phases it
// needs, and the random sequence runs on across mode changes.
void ResetEffectPlanes(KeyboardEffectState& state)
{
    state.steps.counter = 0;
    state.planeCursor = 0;
    std::memset(state.keyHues, 0, sizeof(state.keyHues));
    std::memset(state.steps.fadeLevels, 0, sizeof(state.steps.fadeLevels));
    std::memset(state.planes, 0, sizeof(state.planes));
}

void MarkPlaneKeys(KeyboardEffectState& state, bool colorful)
{
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        const uint8_t bits = PlaneColumnBits(state, column);
        for (size_t row = 0; row < KEY_GRID6_ROWS; ++row) {
            const uint8_t key = KeyGrid6[column][row];
            // Bits 6 and 7 lie below the six rows and are not looked at, so a LOWER_EDGE_BIT seed
            // lights nothing until a shift brings it up to bit 5.
            if ((bits >> row & 1) == 0 || key >= KEYBOARD_NO_KEY) {
                continue;
            }
            state.steps.fadeLevels[key] = FULL_FADE;
            if (colorful) {
                state.keyHues[key] = static_cast<uint8_t>(state.random.Next() % COLOR_WHEEL_CYCLE);
            }
        }
    }
}

// P0 moves up and left, P1 up and right, P2 down and right, P3 down and left. One bit becomes two:
// 0x04 of P0 in column 5 turns into 0x02 in column 5 and 0x04 in column 4, so a seed spreads as a
// diagonal line. Bits pushed past the byte or the last column are dropped.
void ShiftEffectPlanes(KeyboardEffectState& state)
{
    uint8_t before[EFFECT_PLANE_COUNT][KEY_GRID_COLUMNS];
    // Neighbours are read as they were before the step. Without the copy, a column would see its
    // left neighbour's moved bits, and one seed would run through several columns at once.
    std::memcpy(before, state.planes, sizeof(before));
    for (size_t c = 0; c < KEY_GRID_COLUMNS; ++c) {
        const uint8_t right0 = c < LAST_COLUMN ? before[P0][c + 1] : 0;
        const uint8_t right3 = c < LAST_COLUMN ? before[P3][c + 1] : 0;
        const uint8_t left1 = c > 0 ? before[P1][c - 1] : 0;
        const uint8_t left2 = c > 0 ? before[P2][c - 1] : 0;
        state.planes[P0][c] = static_cast<uint8_t>(before[P0][c] >> 1 | right0);
        state.planes[P3][c] = static_cast<uint8_t>(before[P3][c] << 1 | right3);
        state.planes[P1][c] = static_cast<uint8_t>(before[P1][c] >> 1 | left1);
        state.planes[P2][c] = static_cast<uint8_t>(before[P2][c] << 1 | left2);
    }
}

// Empties P0 and P2, then moves P3 one column left and P1 one column right with their rows
// unchanged, so a seed runs out along its own row in both directions. The vacated end column is
// zeroed, or its bits would be copied again on the next call.
void ClearPlaneEdges(KeyboardEffectState& state)
{
    std::memset(state.planes[P0], 0, KEY_GRID_COLUMNS);
    std::memset(state.planes[P2], 0, KEY_GRID_COLUMNS);
    std::memmove(state.planes[P3], state.planes[P3] + 1, LAST_COLUMN);
    state.planes[P3][LAST_COLUMN] = 0;
    std::memmove(state.planes[P1] + 1, state.planes[P1], LAST_COLUMN);
    state.planes[P1][0] = 0;
}

void TriggerKeyInPlanes(KeyboardEffectState& state, uint8_t position, bool pressed)
{
    if (!pressed) {
        return;
    }
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        for (size_t row = 0; row < KEY_GRID6_ROWS; ++row) {
            if (KeyGrid6[column][row] == position) {
                SetPlaneBits(state, column, static_cast<uint8_t>(1u << row));
                return;
            }
        }
    }
}

// The values put into fadeLevels are places on the pulse curve, not brightness; StepLightMode14
// moves them on. Column 2, row 3 takes pattern entry 6 * 2 + 3 = 15.
void InitRowPattern(KeyboardEffectState& state)
{
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        for (size_t row = 0; row < KEY_GRID7_ROWS; ++row) {
            const uint8_t key = KeyGrid7[column][row];
            if (key == KEYBOARD_NO_CELL || key >= KEYBOARD_POSITION_COUNT) {
                continue;
            }
            // Six phases per column for seven rows: row 6 takes the next
            // column's first.
            state.steps.fadeLevels[key] = RowFadePattern[KEY_GRID6_ROWS * column + row];
            state.keyHues[key] = static_cast<uint8_t>(COLUMN_HUE_SPACING * column);
        }
    }
}

void InitColumnHues(KeyboardEffectState& state)
{
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        uint8_t phase = static_cast<uint8_t>(COLUMN_PHASE_START - COLUMN_PHASE_SPACING * column);
        for (size_t row = 0; row < KEY_GRID7_ROWS; ++row) {
            phase = static_cast<uint8_t>(phase - ROW_PHASE_SPACING);
            // The subtraction wraps in eight bits, and the wrapped value is brought back into the
            // wheel's range. Column 0 gives 157, 122, 87, 52 and 17; then 17 - 35 wraps to 238 and
            // becomes 192 - (255 - 238) = 175.
            if (phase >= COLOR_WHEEL_CYCLE) {
                phase = static_cast<uint8_t>(COLOR_WHEEL_CYCLE - (255 - phase));
            }
            const uint8_t key = KeyGrid7[column][row];
            // The phase has already moved on, so an empty cell still takes its share of the
            // spacing.
            if (key == KEYBOARD_NO_CELL || key >= KEYBOARD_POSITION_COUNT) {
                continue;
            }
            state.keyPhases[key] = phase;
            state.keyHues[key] = static_cast<uint8_t>(COLUMN_HUE_SPACING * column);
        }
    }
}

// The hue runs on from key to key: 33, 66, 99, 132, 165, then 198 - 192 = 6.
void InitPositionHues(KeyboardEffectState& state)
{
    uint8_t hue = 0;
    for (uint8_t& keyHue : state.keyHues) {
        hue = NextPositionHue(hue);
        keyHue = hue;
    }
}

void SeedPlanesLeft(KeyboardEffectState& state)
{
    SetPlaneBits(state, LEFT_SEED_COLUMN, TOP_ROW_BIT);
}

void SeedPlanesCentre(KeyboardEffectState& state)
{
    SetPlaneBits(state, CENTRE_SEED_COLUMN, LOWER_EDGE_BIT);
}

// The table covers the whole byte range, so no range check is needed.
uint8_t LedToGridIndex(uint8_t position)
{
    return GridIndexMap[position];
}

void StartKeyboardLightMode(KeyboardEffectState& state, uint8_t mode)
{
    // The reset has to come first, since the seed routines OR into the planes and the others
    // overwrite cleared hues and levels.
    ResetEffectPlanes(state);
    switch (mode) {
    case KEYBOARD_CENTRE_WAVES_MODE:
        SeedPlanesCentre(state);
        break;
    case KEYBOARD_ROW_PULSE_MODE:
        InitRowPattern(state);
        break;
    case KEYBOARD_BOUNCING_LINES_MODE:
        SeedPlanesLeft(state);
        break;
    case KEYBOARD_COLUMN_PULSE_MODE:
        InitColumnHues(state);
        break;
    default:
        // These modes start with spread hues, zero fade levels and empty planes.
        InitPositionHues(state);
        break;
    }
}
