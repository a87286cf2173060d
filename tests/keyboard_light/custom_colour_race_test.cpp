#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "devices/light/keyboard_light_modes.h"
#include "devices/light/light_tables.h"

// In custom-colour mode the light thread sets the brightness of every key
// while the UI thread writes the user's colours into the same LEDs: neither
// may undo the other's write, whichever runs first.

namespace {

constexpr uint8_t CUSTOM_COLOUR_MODE = 20;
constexpr int COLOUR_WRITES = 200000;

// Write n as a colour no other write uses.
void WriteCustomColour(LedColorFrame& leds, int write)
{
    const uint32_t value = static_cast<uint32_t>(write) + 1;
    leds.SetRgb(static_cast<size_t>(write) % KEYBOARD_POSITION_COUNT, static_cast<uint8_t>(value),
                static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16));
}

bool ShowsCustomColour(const LedColorFrame& leds, int write)
{
    const uint32_t value = static_cast<uint32_t>(write) + 1;
    const LedColor led = leds.Get(static_cast<size_t>(write) % KEYBOARD_POSITION_COUNT);
    return (led.ToValue() & 0xFFFFFFu) == (value & 0xFFFFFFu);
}

}  // namespace

TEST(CustomColourRace, NoColourWriteIsLostWhileTheLightThreadSetsTheBrightness)
{
    LedColorFrame leds;
    leds.Reset(KEYBOARD_POSITION_COUNT);
    LightInfoRecord light = {};
    light.mode = CUSTOM_COLOUR_MODE;
    light.brightness = 2;
    const KeyboardModeStep* step = FindKeyboardModeStep(CUSTOM_COLOUR_MODE);
    ASSERT_NE(step, nullptr);

    KeyboardEffectState effect;
    StartKeyboardLightMode(effect, CUSTOM_COLOUR_MODE);
    std::atomic<bool> writing{true};
    std::atomic<long> steps{0};
    std::thread lightThread([&] {
        while (writing.load()) {
            step->step(effect, light, 0, leds);
            ++steps;
        }
    });

    while (steps.load() == 0) {
        std::this_thread::yield();
    }

    // A write is lost when the LED no longer shows it by the time the same
    // LED is written again, one round of the keys later, or at the end.
    int lost = 0;
    for (int write = 0; write < COLOUR_WRITES; ++write) {
        if (write >= static_cast<int>(KEYBOARD_POSITION_COUNT) &&
            !ShowsCustomColour(leds, write - static_cast<int>(KEYBOARD_POSITION_COUNT))) {
            ++lost;
        }
        WriteCustomColour(leds, write);
    }
    writing.store(false);
    lightThread.join();
    for (int write = COLOUR_WRITES - static_cast<int>(KEYBOARD_POSITION_COUNT); write < COLOUR_WRITES;
         ++write) {
        lost += ShowsCustomColour(leds, write) ? 0 : 1;
    }

    EXPECT_EQ(lost, 0);
    // The step's own writes stand as well: every key at the live level.
    for (size_t key = 0; key < KEYBOARD_POSITION_COUNT; ++key) {
        EXPECT_EQ(leds.Get(key).brightness, BrightnessLevels[2]) << key;
    }
}
