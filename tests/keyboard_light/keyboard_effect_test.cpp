/*
 * Checks the tables that drive the keyboard's light effects. A plane is a bit grid with one byte
 * per column and one bit per row: a key press sets the key's cell in each plane, shifting carries
 * the cells towards the plane's own quadrant, and marking turns set cells into fade levels of the
 * keys there. Other routines fill hues, phases and fade levels by key position.
 * StartKeyboardLightMode ties these together by clearing the state and then running the routine
 * that belongs to the mode.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "devices/light/keyboard_effect.h"

namespace {

bool PlanesEmpty(const KeyboardEffectState& state)
{
    for (const auto& plane : state.planes) {
        for (uint8_t bits : plane) {
            if (bits != 0) {
                return false;
            }
        }
    }
    return true;
}

void ExpectEveryPlane(const KeyboardEffectState& state, size_t column, uint8_t bits)
{
    // Uses EXPECT and not ASSERT, so one run reports each plane that differs.
    for (size_t plane = 0; plane < EFFECT_PLANE_COUNT; ++plane) {
        EXPECT_EQ(state.planes[plane][column], bits) << "plane " << plane << " column " << column;
    }
}

}  // namespace

TEST(KeyboardEffect, ShiftGrowsEachPlaneTowardsItsOwnQuadrant)
{
    KeyboardEffectState state;
    for (auto& plane : state.planes) {
        // 0x04 is row 2 of column 10. In plane 0 it becomes row 2 of column 9 and row 1 of column
        // 10. The starting cell goes out: column 10 must then hold exactly 0x02, not 0x06.
        plane[10] = 0x04;
    }
    ShiftEffectPlanes(state);
    // P0 up and left, P1 up and right, P2 down and right, P3 down and left.
    EXPECT_EQ(state.planes[0][9], 0x04);
    EXPECT_EQ(state.planes[0][10], 0x02);
    EXPECT_EQ(state.planes[1][11], 0x04);
    EXPECT_EQ(state.planes[1][10], 0x02);
    EXPECT_EQ(state.planes[2][11], 0x04);
    EXPECT_EQ(state.planes[2][10], 0x08);
    EXPECT_EQ(state.planes[3][9], 0x04);
    EXPECT_EQ(state.planes[3][10], 0x08);
    // The columns on the side each plane moves away from must stay empty.
    EXPECT_EQ(state.planes[0][11] | state.planes[1][9] | state.planes[2][9] | state.planes[3][11], 0);
}

TEST(KeyboardEffect, ShiftDropsBitsPastTheEdges)
{
    KeyboardEffectState state;
    // Each plane gets a cell in the corner it moves towards, so both of its steps leave the grid.
    // Nothing may wrap round to the opposite edge.
    state.planes[0][0] = 0x01;
    state.planes[1][22] = 0x01;
    state.planes[2][22] = 0x80;
    state.planes[3][0] = 0x80;
    ShiftEffectPlanes(state);
    EXPECT_TRUE(PlanesEmpty(state));
}

TEST(KeyboardEffect, ClearPlaneEdgesEmptiesTwoPlanesAndMovesTheOthersByAColumn)
{
    KeyboardEffectState state;
    for (auto& plane : state.planes) {
        plane[0] = 0x11;
        plane[5] = 0x22;
        plane[22] = 0x33;
    }
    // Planes 0 and 2 are emptied, plane 3 moves one column left and plane 1 one column right. The
    // 0x33 of plane 3 goes from column 22 to 21, and the column vacated at the far end becomes 0.
    ClearPlaneEdges(state);
    for (size_t column = 0; column < KEY_GRID_COLUMNS; ++column) {
        EXPECT_EQ(state.planes[0][column], 0);
        EXPECT_EQ(state.planes[2][column], 0);
    }
    EXPECT_EQ(state.planes[3][4], 0x22);
    EXPECT_EQ(state.planes[3][21], 0x33);
    EXPECT_EQ(state.planes[3][22], 0);
    EXPECT_EQ(state.planes[1][1], 0x11);
    EXPECT_EQ(state.planes[1][6], 0x22);
    EXPECT_EQ(state.planes[1][0], 0);
}

TEST(KeyboardEffect, TriggerSeedsTheKeysFirstCellOnlyWhenPressed)
{
    KeyboardEffectState state;
    TriggerKeyInPlanes(state, 62, false);
    TriggerKeyInPlanes(state, 16, true);   // no cell
    TriggerKeyInPlanes(state, 200, true);  // no key
    EXPECT_TRUE(PlanesEmpty(state));

    TriggerKeyInPlanes(state, 62, true);
    // Key 62 starts at column 13, row 3 (0x08). Column 14 must stay empty, since just the first
    // cell of a key is seeded.
    ExpectEveryPlane(state, 13, 0x08);
    ExpectEveryPlane(state, 14, 0);

    TriggerKeyInPlanes(state, 70, true);
    ExpectEveryPlane(state, 8, 0x08);
}

TEST(KeyboardEffect, MarkedKeysGetFullFadeAndOnlyColourfulANewHue)
{
    KeyboardEffectState state;
    // 200 lies above the hue limit of 192, so a hue that was left alone can be told from a new
    // one.
    std::memset(state.keyHues, 200, sizeof(state.keyHues));
    state.planes[2][8] = 0x08 | 0x40;  // row 3 (key 70) and an unshown row
    MarkPlaneKeys(state, false);
    EXPECT_EQ(state.steps.fadeLevels[70], 255);
    EXPECT_EQ(state.keyHues[70], 200);
    int lit = 0;
    for (uint8_t level : state.steps.fadeLevels) {
        lit += level != 0 ? 1 : 0;
    }
    // Just key 70 is lit; the bit in the unshown row must not reach any key.
    EXPECT_EQ(lit, 1);

    MarkPlaneKeys(state, true);
    // The exact new hue is not fixed by the test, just its range. Key 71 next to it was not marked
    // and keeps 200.
    EXPECT_LT(state.keyHues[70], 192);
    EXPECT_EQ(state.keyHues[71], 200);
}

TEST(KeyboardEffect, PositionHuesStepBy33WithinTheWheelAnd192CanStand)
{
    KeyboardEffectState state;
    InitPositionHues(state);
    const uint8_t first[] = {33, 66, 99, 132, 165, 6, 39};
    for (size_t n = 0; n < sizeof(first); ++n) {
        EXPECT_EQ(state.keyHues[n], first[n]) << n;
    }
    // Hues grow by 33, and 192 is taken off once they exceed it: 165 + 33 = 198 gives 6. Key 63
    // has taken 64 steps, 2112 or 11 * 192, and lands on 192 itself, which is not folded to 0.
    EXPECT_EQ(state.keyHues[63], 192);
    for (uint8_t hue : state.keyHues) {
        EXPECT_LE(hue, 192);
    }
}

TEST(KeyboardEffect, RowPatternTakesSixPhasesPerColumnForSevenRows)
{
    KeyboardEffectState state;
    // Seven rows read from a sequence that advances by six per column, so row 6 of one column
    // shares its phase with row 0 of the next.
    InitRowPattern(state);
    EXPECT_EQ(state.steps.fadeLevels[105], 72);  // column 0, row 6: column 1's first phase
    EXPECT_EQ(state.keyHues[105], 0);
    EXPECT_EQ(state.steps.fadeLevels[21], 32);  // column 1, row 2
    EXPECT_EQ(state.keyHues[21], 7);
    EXPECT_EQ(state.steps.fadeLevels[118], 32);  // column 22, row 5
    // The hue rises by 7 per column, so column 22 has 22 * 7 = 154.
    EXPECT_EQ(state.keyHues[118], 154);
}

TEST(KeyboardEffect, ColumnHuesStartEachColumnLaterAndFoldPhasesIntoTheCurve)
{
    KeyboardEffectState state;
    InitColumnHues(state);
    // Column 0: 192 less 35 per row, the sixth row folded back to 175,
    // then 140 on row 6.
    EXPECT_EQ(state.keyPhases[105], 140);
    // Column 1 starts 8 earlier: 149, 114, then its keys from row 2.
    EXPECT_EQ(state.keyPhases[21], 79);
    EXPECT_EQ(state.keyPhases[42], 44);
    EXPECT_EQ(state.keyPhases[63], 9);
    // The step from 9 down by 35 gives -26, and adding 193 brings it back to 167, so phases stay
    // within 0 to 192. Row 6 follows with 167 - 35 = 132.
    EXPECT_EQ(state.keyPhases[84], 167);
    EXPECT_EQ(state.keyPhases[106], 132);
    EXPECT_EQ(state.keyHues[106], 7);
    for (uint8_t phase : state.keyPhases) {
        EXPECT_LE(phase, 192);
    }
}

TEST(KeyboardEffect, ModeStartClearsTheStateAndRunsTheModesStartRoutine)
{
    struct Case {
        uint8_t mode;
        size_t seededColumn;
        uint8_t seedBits;
    };
    // These two modes seed one cell in each plane: mode 13 row 6 of column 7, mode 16 row 0 of
    // column 1.
    const Case seeded[] = {{13, 7, 0x40}, {16, 1, 0x01}};
    for (const Case& c : seeded) {
        KeyboardEffectState state;
        // The state is dirtied on purpose, so the zeros below prove that the start clears what an
        // earlier mode left behind.
        state.steps.counter = 9;
        state.planeCursor = 3;
        state.planes[0][0] = 0xFF;
        state.steps.fadeLevels[5] = 200;
        StartKeyboardLightMode(state, c.mode);
        EXPECT_EQ(state.steps.counter, 0);
        EXPECT_EQ(state.planeCursor, 0);
        EXPECT_EQ(state.planes[0][0], 0);
        EXPECT_EQ(state.steps.fadeLevels[5], 0);
        ExpectEveryPlane(state, c.seededColumn, c.seedBits);
        // Hue 0 shows that the position hues were not filled in for these modes; they would have
        // given key 0 the value 33.
        EXPECT_EQ(state.keyHues[0], 0) << int(c.mode);
    }

    KeyboardEffectState rows;
    StartKeyboardLightMode(rows, 15);
    // 72 at key 105 is the mark of the row pattern, as 140 in its phase is the mark of the column
    // hues below.
    EXPECT_EQ(rows.steps.fadeLevels[105], 72);

    KeyboardEffectState columns;
    StartKeyboardLightMode(columns, 22);
    EXPECT_EQ(columns.keyPhases[105], 140);

    // These modes start with the position hues, 33 for key 0, and leave the planes without a seed.
    for (uint8_t mode : {1, 4, 11, 20, 24, 28}) {
        KeyboardEffectState state;
        StartKeyboardLightMode(state, mode);
        EXPECT_EQ(state.keyHues[0], 33) << int(mode);
        EXPECT_TRUE(PlanesEmpty(state));
    }
}
