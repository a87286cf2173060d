/*
 * Drives the light effects by hand, pass by pass, and checks the resulting LED colours and the
 * mirrored settings. Settings go into the profile first and take effect through
 * ApplyLightSettings; RunLightPasses then counts one tick per pass, so the moment of each step is
 * exact and does not hang on a thread or a clock.
 */
#include "tests/mouse/mouse_fixture.h"

namespace {

constexpr int STEP_AT_SPEED_0 = 28;  // passes per step at speed 0

class MouseLightTest : public MouseDeviceTest {
protected:
    void SetUp() override
    {
        MouseDeviceTest::SetUp();
        Attach();
    }
    void ApplyMode(uint8_t mode)
    {
        LightInfoRecord light = device.ProfileData().GetLightInfo();
        light.mode = mode;
        light.speed = 0;
        light.brightness = 4;
        light.colorful = 0;
        light.red = 0x12;
        light.green = 0x34;
        light.blue = 0x56;
        device.ProfileData().SetLightInfo(light);
        device.ApplyLightSettings();
    }
    std::vector<uint32_t> Frame() const
    {
        std::vector<uint32_t> frame;
        for (int led = 0; led < 6; ++led) {
            frame.push_back(device.GetLedColor(led).ToValue());
        }
        return frame;
    }
};

TEST_F(MouseLightTest, TheStaticModeLightsEveryLedWithTheLiveColourAfterItsThreshold)
{
    ApplyMode(3);
    // 27 passes leave the LED dark and the 28th lights it, since at speed 0 a step takes 28
    // passes.
    device.RunLightPasses(STEP_AT_SPEED_0 - 1);
    EXPECT_EQ(device.GetLedColor(0).ToValue(), 0u) << "not before the threshold";
    device.RunLightPasses(1);
    for (int led = 0; led < 6; ++led) {
        const LedColor color = device.GetLedColor(led);
        EXPECT_EQ(color.red, 0x12) << led;
        EXPECT_EQ(color.green, 0x34) << led;
        EXPECT_EQ(color.blue, 0x56) << led;
        EXPECT_EQ(color.brightness, 255) << led;
    }
}

TEST_F(MouseLightTest, AModeChangeStartsTheEffectAfreshAndTheSameModeGoesOn)
{
    // The marquee walks a ring that a mode change puts back to its start.
    ApplyMode(5);
    device.RunLightPasses(STEP_AT_SPEED_0);
    const std::vector<uint32_t> firstStep = Frame();
    device.RunLightPasses(STEP_AT_SPEED_0);
    const std::vector<uint32_t> secondStep = Frame();
    ASSERT_NE(firstStep, secondStep);

    // Passing through mode 2 is what makes the next mode 5 a change; applying 5 twice in a row
    // would carry on from where the ring stands.
    ApplyMode(2);
    ApplyMode(5);
    device.RunLightPasses(STEP_AT_SPEED_0);
    EXPECT_EQ(Frame(), firstStep) << "a new mode starts from its first step";

    ApplyMode(5);
    device.RunLightPasses(STEP_AT_SPEED_0);
    EXPECT_EQ(Frame(), secondStep) << "the same mode goes on";
}

TEST_F(MouseLightTest, TheMirrorTakesTheProfilesLightWithinItsRanges)
{
    LightInfoRecord light = device.ProfileData().GetLightInfo();
    light.mode = 5;
    // Both values lie past the top of their range, 4, and come out as 4 in the mirror; the live
    // light gets the limited speed too.
    light.speed = 7;
    light.brightness = 9;
    device.ProfileData().SetLightInfo(light);
    device.ApplyLightSettings();
    const MouseSettingsMirror mirror = device.GetSettingsMirror();
    EXPECT_EQ(mirror.light.mode, 5);
    EXPECT_EQ(mirror.light.speed, 4);
    EXPECT_EQ(mirror.light.brightness, 4);
    EXPECT_EQ(device.GetLightState().speed, 4);
}

}  // namespace
