// The soak: the UI thread applies light modes and their step lists over and
// over while the light thread plays them.

#include <gtest/gtest.h>

#include <random>

#include "tests/keyboard/keyboard_fixture.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int APPLY_COUNT = 10000;
constexpr uint8_t STATIC_MODE = 6;
constexpr uint8_t LAST_MODE = 28;

bool AllLedsShow(CHalvornKeyboardDevice& device, uint8_t red, uint8_t green, uint8_t blue)
{
    for (int index = 0; index < 126; ++index) {
        const LedColor led = device.GetLedColor(index);
        if (led.red != red || led.green != green || led.blue != blue) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(KeyboardDeviceTest, TheLightThreadPlaysOnWhileModesAndStepListsAreApplied)
{
    Attach();
    std::mt19937 random(5);
    device.StartLightThread();
    for (int apply = 0; apply < APPLY_COUNT; ++apply) {
        LightInfoRecord light = device.GetLightState();
        // Every stored mode and the step-list modes, now and then a byte
        // past them; the other bytes anything.
        light.mode = static_cast<uint8_t>(random() % 16 == 0 ? random() : random() % (LAST_MODE + 1));
        light.brightness = static_cast<uint8_t>(random() % 7);
        light.speed = static_cast<uint8_t>(random() % 7);
        light.direction = static_cast<uint8_t>(random() % 2);
        light.colorful = static_cast<uint8_t>(random() % 2);
        light.red = static_cast<uint8_t>(random());
        device.ProfileData().SetLightInfo(light);
        ASSERT_EQ(device.ApplyLightSettings(), 1);
    }

    // Still playing: the last mode applied shows.
    LightInfoRecord light = device.GetLightState();
    light.mode = STATIC_MODE;
    light.brightness = 4;
    light.colorful = 0;
    light.red = 0x40;
    light.green = 0x80;
    light.blue = 0xC0;
    device.ProfileData().SetLightInfo(light);
    device.ApplyLightSettings();
    EXPECT_TRUE(WaitFor([&] { return AllLedsShow(device, 0x40, 0x80, 0xC0); }));
    device.StopLightThread();
    EXPECT_FALSE(device.IsLightThreadRunning());
}
