/*
 * Pins down the constant tables that the keyboard modes walk through, and the mapping from LED
 * position to grid index. The tables mix key positions with filler values, so the two counting
 * helpers skip everything from KEYBOARD_NO_KEY up. The tests check the properties the steps build
 * on, such as keys named only once and curves that end dark, along with a few fixed entries.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "devices/light/keyboard_effect.h"
#include "devices/light/keyboard_light_tables.h"

namespace {

// Maps a key to the number of grid cells that name it. Keys in no cell get no entry, so callers
// look them up with find.
std::map<int, int> CountGridPositions()
{
    std::map<int, int> counts;
    for (const auto& column : KeyGrid6) {
        for (uint8_t key : column) {
            if (key < KEYBOARD_NO_KEY) {
                ++counts[key];
            }
        }
    }
    return counts;
}

// The array reference lets the compiler deduce N, so the whole table is walked. A repeated key
// fails the check but is still counted.
template <size_t N>
size_t CountKeys(const uint8_t (&order)[N])
{
    std::set<int> seen;
    size_t keys = 0;
    for (uint8_t key : order) {
        if (key < KEYBOARD_NO_KEY) {
            EXPECT_TRUE(seen.insert(key).second) << "twice: " << int(key);
            ++keys;
        }
    }
    return keys;
}

}  // namespace

TEST(KeyboardLightTables, PulseCurveRisesToFullThenFallsToDarkForTheRestOfTheCycle)
{
    EXPECT_EQ(PulseCurve[0], 0);
    EXPECT_EQ(PulseCurve[24], 255);
    EXPECT_EQ(PulseCurve[25], 248);
    EXPECT_EQ(PulseCurve[87], 1);
    for (size_t i = 1; i <= 24; ++i) {
        EXPECT_GT(PulseCurve[i], PulseCurve[i - 1]) << i;
    }
    // Equal neighbours are allowed on the way down, unlike on the rise, because whole numbers
    // repeat near the dark end.
    for (size_t i = 25; i < PULSE_CURVE_SIZE; ++i) {
        EXPECT_LE(PulseCurve[i], PulseCurve[i - 1]) << i;
        if (i >= 88) {
            EXPECT_EQ(PulseCurve[i], 0) << i;
        }
    }
}

TEST(KeyboardLightTables, SixRowGridHoldsEveryKeyOnceExceptTheDoubledPosition62)
{
    const std::map<int, int> counts = CountGridPositions();
    const std::set<int> absent = {13, 14, 16, 17, 18, 19, 20, 21, 55, 79, 80, 81, 82, 83, 100, 101, 103, 104};
    for (int key = 0; key < 126; ++key) {
        const auto found = counts.find(key);
        // 18 positions are absent, which leaves 108 of the 126 in the grid.
        const int expected = key == 62 ? 2 : absent.count(key) != 0 ? 0 : 1;
        EXPECT_EQ(found == counts.end() ? 0 : found->second, expected) << key;
    }
    // The first index is the column, the second the row: position 62 fills row 3 of columns 13 and
    // 14.
    EXPECT_EQ(KeyGrid6[13][3], 62);
    EXPECT_EQ(KeyGrid6[14][3], 62);
}

TEST(KeyboardLightTables, OrdersNameEachKeyAtMostOnce)
{
    EXPECT_EQ(CountKeys(KeySnakeOrder), 107u);
    EXPECT_EQ(KeySnakeOrder[106], 77);
    EXPECT_EQ(CountKeys(KeySweepOrder), 108u);
    // 108 keys would end at index 107 if they were packed, so at least two fillers lie before this
    // last checked entry.
    EXPECT_EQ(KeySweepOrder[109], 105);
}

TEST(KeyboardLightTables, RingsRunFromTheCentreKeyOutToAnEmptyLastRing)
{
    EXPECT_EQ(KeyRingGroups[0][0], 70);
    // The no-cell value right after key 70 ends the centre ring.
    EXPECT_EQ(KeyRingGroups[0][1], KEYBOARD_NO_CELL);
    EXPECT_EQ(KeyRingGroups[10][0], 115);
    for (uint8_t slot : KeyRingGroups[11]) {
        EXPECT_EQ(slot, KEYBOARD_NO_CELL);
    }
}

TEST(KeyboardLightTables, AboutOneRandomPickInTwentyIsNoKey)
{
    int noKey = 0;
    for (uint8_t key : RandomKeyPicks) {
        EXPECT_LE(key, KEYBOARD_NO_KEY);
        noKey += key == KEYBOARD_NO_KEY ? 1 : 0;
    }
    // Such picks are valid entries: the sparkle step draws them too and lights nothing for them.
    EXPECT_EQ(noKey, 5);
}

TEST(KeyboardLightTables, WaveRowsAndTraceNameOnlyKeysOrFillers)
{
    EXPECT_EQ(KeyWaveRows[0][0], 25);
    EXPECT_EQ(KeyWaveRows[0][4], KEYBOARD_NO_KEY);
    EXPECT_EQ(KeyWaveRows[51][8], 120);
    for (const auto& row : KeyWaveRows) {
        for (uint8_t key : row) {
            // Fillers are exactly KEYBOARD_NO_KEY here, never a larger value.
            EXPECT_LE(key, KEYBOARD_NO_KEY);
        }
    }
    EXPECT_EQ(KeyTraceTable[0], 0);
    EXPECT_EQ(KeyTraceTable[60], 48);
    EXPECT_EQ(KeyTraceTable[91], 71);
}

// Positions without a key give 126, and so does an input beyond the last position, such as 255.
// Most others shown map to themselves, but 55, 62 and 76 move on to 62, 76 and 77.
TEST(KeyboardLightTables, LedToGridIndexMovesTheLowerRightBlockOnByOne)
{
    struct Case {
        int position;
        int expected;
    };
    const Case cases[] = {{0, 0},     {115, 115}, {55, 62},   {62, 76},  {76, 77},
                          {77, 126},  {16, 126},  {104, 126}, {122, 126}, {126, 126},
                          {255, 126}, {70, 70}};
    for (const Case& c : cases) {
        EXPECT_EQ(LedToGridIndex(static_cast<uint8_t>(c.position)), c.expected) << c.position;
    }
}
