/*
 * Checks that a failed frame holds back further frames for 200 ticks.
 */
#include <gtest/gtest.h>

#include "devices/light/frame_backoff.h"

TEST(FrameBackoffTest, SkipsFramesForAPauseAfterAFailure)
{
    FrameBackoff backoff;
    EXPECT_TRUE(backoff.FrameDue(1000));
    backoff.FrameSent(false, 1000);
    EXPECT_FALSE(backoff.FrameDue(1005));
    EXPECT_FALSE(backoff.FrameDue(1199));
    EXPECT_TRUE(backoff.FrameDue(1200));
    backoff.FrameSent(true, 1200);
    EXPECT_TRUE(backoff.FrameDue(1201));
}

TEST(FrameBackoffTest, PauseSurvivesTheTickCounterWrapping)
{
    FrameBackoff backoff;
    backoff.FrameSent(false, 0xFFFFFFF0u);
    EXPECT_FALSE(backoff.FrameDue(0x10));
    // 0xFFFFFFF0 + 200 wraps to 0xB8, so the pause ends there; 0x10 is only 32 ticks in.
    EXPECT_TRUE(backoff.FrameDue(0xB8));
}
