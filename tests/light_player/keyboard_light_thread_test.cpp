#include <gtest/gtest.h>

#include <set>

#include "devices/light/light_tables.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/support/wait_for.h"

namespace {

constexpr uint8_t STEP_LIST_MODE = 19;

bool ShowsWheelColour(LedColor led)
{
    for (size_t index = 0; index < COLOR_WHEEL_CYCLE; ++index) {
        const RgbColor color = ColorWheel[index];
        if (color.red == led.red && color.green == led.green && color.blue == led.blue) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The shipped profile gives every key a colourful breathing area; in the
// step-list mode the light thread breathes them.
TEST_F(KeyboardDeviceTest, InTheStepListModeTheLightThreadBreathesTheAreas)
{
    Attach();
    LightInfoRecord light = device.GetLightState();
    light.mode = STEP_LIST_MODE;
    device.ProfileData().SetLightInfo(light);
    device.ApplyLightSettings();
    ASSERT_FALSE(device.GetAreaRecords().empty());
    ASSERT_EQ(device.GetAreaRecords()[0].mode, 0);
    ASSERT_EQ(device.GetAreaRecords()[0].present, 1);

    device.StartLightThread();
    std::set<uint8_t> brightnesses;
    EXPECT_TRUE(WaitFor([&] {
        const LedColor led = device.GetLedColor(0);
        if (ShowsWheelColour(led)) {
            brightnesses.insert(led.brightness);
        }
        return brightnesses.size() >= 3;
    }));
    device.StopLightThread();
}
