#include <gtest/gtest.h>

#include "devices/light_pacing.h"

namespace {

// The passes, one per ms of the tick clock, until the first step runs.
int PassesUntilStep(LightTickRule rule, const LightThresholds& thresholds, uint8_t speed)
{
    LightPacer pacer;
    pacer.Restart(1000);
    for (int pass = 1; pass <= 1000; ++pass) {
        pacer.CountTick(rule, 1000 + static_cast<DWORD>(pass));
        if (pacer.StepDue(thresholds, speed)) {
            return pass;
        }
    }
    return -1;
}

}  // namespace

TEST(LightPacingTest, StepsAtTheThresholdOfTheSpeed)
{
    const LightThresholds keyboardMode7 = {{0, 28, 23, 18, 13}};
    struct Case {
        LightTickRule rule;
        LightThresholds thresholds;
        uint8_t speed;
        int passes;
    };
    const Case cases[] = {
        // Threshold 0: a step on every pass.
        {LightTickRule::Elapsed2Ms, keyboardMode7, 0, 1},
        // One tick per 2 ms of clock: 28 ticks take 56 passes of 1 ms.
        {LightTickRule::Elapsed2Ms, keyboardMode7, 1, 56},
        {LightTickRule::EveryPass, STANDARD_LIGHT_THRESHOLDS, 0, 28},
        {LightTickRule::EveryPass, STANDARD_LIGHT_THRESHOLDS, 4, 7},
        // A speed byte beyond the table counts as the fastest speed.
        {LightTickRule::EveryPass, STANDARD_LIGHT_THRESHOLDS, 9, 7},
        {LightTickRule::EveryPass, STANDARD_LIGHT_THRESHOLDS, 255, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassesUntilStep(c.rule, c.thresholds, c.speed), c.passes)
            << "speed " << int(c.speed);
    }
}

TEST(LightPacingTest, CountStartsAgainAfterAStep)
{
    LightPacer pacer;
    pacer.Restart(0);
    int steps = 0;
    for (DWORD pass = 1; pass <= 70; ++pass) {
        pacer.CountTick(LightTickRule::EveryPass, pass);
        steps += pacer.StepDue(STANDARD_LIGHT_THRESHOLDS, 4) ? 1 : 0;
    }
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(pacer.Ticks(), 0u);
}

TEST(LightPacingTest, LevelsAboveTheTableAreClamped)
{
    EXPECT_EQ(ClampLightLevel(0), 0);
    EXPECT_EQ(ClampLightLevel(4), 4);
    EXPECT_EQ(ClampLightLevel(5), 4);
    EXPECT_EQ(ClampLightLevel(255), 4);
}
