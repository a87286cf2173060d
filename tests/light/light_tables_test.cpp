/*
 * Pins the precomputed light tables by a few exact entries and by the shape the rest must have.
 * The two helpers compare colours channel by channel, one for equality and one for how many
 * channels differ. The wheel is checked for single-channel steps and for repeating after its
 * cycle, and the two curves for mirror symmetry and for sharing one rising slope.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/light/light_tables.h"

namespace {

bool SameColor(const RgbColor& left, const RgbColor& right)
{
    return left.red == right.red && left.green == right.green && left.blue == right.blue;
}

int ChangedChannels(const RgbColor& left, const RgbColor& right)
{
    // Each comparison adds 0 or 1, so the sum runs from 0 for equal colours to 3.
    return (left.red != right.red) + (left.green != right.green) + (left.blue != right.blue);
}

}  // namespace

TEST(LightTablesTest, ColorWheelAnchors)
{
    EXPECT_TRUE(SameColor(ColorWheel[0], {255, 1, 0}));
    EXPECT_TRUE(SameColor(ColorWheel[31], {255, 255, 0}));
    EXPECT_TRUE(SameColor(ColorWheel[32], {248, 255, 0}));
    EXPECT_TRUE(SameColor(ColorWheel[191], {255, 0, 0}));
    EXPECT_TRUE(SameColor(ColorWheel[192], ColorWheel[0]));
    // The table runs on past one cycle: 255 - 192 = 63, so the last entry checked here equals
    // entry 63.
    EXPECT_TRUE(SameColor(ColorWheel[255], ColorWheel[63]));
}

TEST(LightTablesTest, ColorWheelChangesOneChannelBetweenNeighbours)
{
    for (size_t index = 0; index + 1 < COLOR_WHEEL_CYCLE; ++index) {
        EXPECT_EQ(ChangedChannels(ColorWheel[index], ColorWheel[index + 1]), 1) << index;
    }
    // The loop above stops at the last pair inside the cycle, so the step from its end back to
    // entry 0 is checked separately.
    EXPECT_EQ(ChangedChannels(ColorWheel[COLOR_WHEEL_CYCLE - 1], ColorWheel[0]), 1);
    for (size_t index = COLOR_WHEEL_CYCLE; index < COLOR_WHEEL_SIZE; ++index) {
        EXPECT_TRUE(SameColor(ColorWheel[index], ColorWheel[index - COLOR_WHEEL_CYCLE])) << index;
    }
}

TEST(LightTablesTest, BreathingCurveRisesAndFallsSymmetrically)
{
    EXPECT_EQ(BreathingCurve[0], 0);
    EXPECT_EQ(BreathingCurve[63], 255);
    EXPECT_EQ(BreathingCurve[64], 255);
    EXPECT_EQ(BreathingCurve[127], 0);
    // The end is exclusive, so this covers entries 0 to 63; equal neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(BreathingCurve.begin(), BreathingCurve.begin() + 64));
    for (size_t index = 0; index < BREATHING_CURVE_SIZE; ++index) {
        EXPECT_EQ(BreathingCurve[index], BreathingCurve[BREATHING_CURVE_SIZE - 1 - index]);
    }
}

TEST(LightTablesTest, WaveCurveStartsAt22PeaksMidwayAndIsSymmetric)
{
    EXPECT_EQ(WaveCurve[0], 22);
    EXPECT_EQ(WaveCurve[47], 255);
    EXPECT_EQ(WaveCurve[48], 255);
    EXPECT_EQ(*std::max_element(WaveCurve.begin(), WaveCurve.end()), 255);
    for (size_t index = 0; index < WAVE_CURVE_SIZE; ++index) {
        EXPECT_EQ(WaveCurve[index], WaveCurve[WAVE_CURVE_SIZE - 1 - index]);
    }
    // The wave's rise is the breathing rise from 22 on.
    EXPECT_TRUE(std::equal(WaveCurve.begin(), WaveCurve.begin() + 48, BreathingCurve.begin() + 16));
}
