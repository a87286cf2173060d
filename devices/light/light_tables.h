#pragma once
// The constant tables every PC-side light effect draws from. The colour wheel
// and the curves are generated from their ramps at compile time, so that a
// typed-in table cannot drift from the rule that defines it.

#include <array>
#include <cstddef>
#include <cstdint>

struct RgbColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

constexpr size_t LIGHT_LEVEL_COUNT = 5;
constexpr size_t COLOR_WHEEL_SIZE = 256;
// Positions 0-191 are the distinct colours; the rest repeat 0-63.
constexpr uint8_t COLOR_WHEEL_CYCLE = 192;
constexpr size_t BREATHING_CURVE_SIZE = 128;
constexpr size_t WAVE_CURVE_SIZE = 96;
constexpr size_t PRESET_COLOR_COUNT = 4;
constexpr uint32_t FLASH_PERIOD_UNIT_MS = 200;
constexpr size_t MARQUEE_GROUP_COUNT = 9;
constexpr size_t PAIR_ORDER_COUNT = 7;
// Marks "no LED" in the marquee groups.
constexpr uint8_t NO_LED = 255;

namespace light_tables_detail {

constexpr uint8_t RISING_RAMP[32] = {1,   3,   5,   7,   10,  14,  18,  22,  26,  32,  38,
                                     44,  50,  57,  65,  73,  81,  89,  99,  109, 119, 129,
                                     140, 152, 164, 176, 188, 200, 213, 227, 241, 255};
constexpr uint8_t FALLING_RAMP[32] = {248, 234, 220, 206, 194, 182, 170, 158, 146, 134, 124,
                                      114, 104, 94,  85,  77,  69,  61,  53,  47,  41,  35,
                                      29,  24,  20,  16,  12,  8,   6,   4,   2,   0};
constexpr uint8_t BREATHING_RISE[64] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  14,  16,  18,  20,
    22,  24,  27,  30,  33,  36,  39,  42,  45,  49,  53,  57,  61,  65,  69,  73,
    77,  81,  85,  89,  94,  99,  104, 109, 114, 119, 124, 129, 134, 140, 146, 152,
    158, 164, 170, 176, 182, 188, 194, 200, 206, 213, 220, 227, 234, 241, 248, 255};
// Where the wave curve's rise starts within the breathing rise.
constexpr size_t WAVE_RISE_START = 16;

constexpr std::array<RgbColor, COLOR_WHEEL_SIZE> MakeColorWheel()
{
    std::array<RgbColor, COLOR_WHEEL_SIZE> wheel{};
    for (size_t i = 0; i < 32; ++i) {
        const uint8_t up = RISING_RAMP[i];
        const uint8_t down = FALLING_RAMP[i];
        wheel[i] = {255, up, 0};
        wheel[32 + i] = {down, 255, 0};
        wheel[64 + i] = {0, 255, up};
        wheel[96 + i] = {0, down, 255};
        wheel[128 + i] = {up, 0, 255};
        wheel[160 + i] = {255, 0, down};
    }
    for (size_t i = COLOR_WHEEL_CYCLE; i < COLOR_WHEEL_SIZE; ++i) {
        wheel[i] = wheel[i - COLOR_WHEEL_CYCLE];
    }
    return wheel;
}

constexpr std::array<uint8_t, BREATHING_CURVE_SIZE> MakeBreathingCurve()
{
    std::array<uint8_t, BREATHING_CURVE_SIZE> curve{};
    for (size_t i = 0; i < 64; ++i) {
        curve[i] = BREATHING_RISE[i];
        curve[BREATHING_CURVE_SIZE - 1 - i] = BREATHING_RISE[i];
    }
    return curve;
}

constexpr std::array<uint8_t, WAVE_CURVE_SIZE> MakeWaveCurve()
{
    std::array<uint8_t, WAVE_CURVE_SIZE> curve{};
    constexpr size_t half = WAVE_CURVE_SIZE / 2;
    for (size_t i = 0; i < half; ++i) {
        curve[i] = BREATHING_RISE[WAVE_RISE_START + i];
        curve[WAVE_CURVE_SIZE - 1 - i] = BREATHING_RISE[WAVE_RISE_START + i];
    }
    return curve;
}

}  // namespace light_tables_detail

// Indexed by the brightness level 0-4.
constexpr uint8_t BrightnessLevels[LIGHT_LEVEL_COUNT] = {30, 80, 135, 195, 255};
constexpr std::array<RgbColor, COLOR_WHEEL_SIZE> ColorWheel = light_tables_detail::MakeColorWheel();
constexpr std::array<uint8_t, BREATHING_CURVE_SIZE> BreathingCurve =
    light_tables_detail::MakeBreathingCurve();
constexpr std::array<uint8_t, WAVE_CURVE_SIZE> WaveCurve = light_tables_detail::MakeWaveCurve();
constexpr RgbColor PresetColors[PRESET_COLOR_COUNT] = {
    {0, 255, 180}, {0, 255, 0}, {255, 255, 255}, {255, 0, 0}};
// A flash phase lasts FlashPeriods[speed] x 200 ms.
constexpr uint8_t FlashPeriods[LIGHT_LEVEL_COUNT] = {28, 23, 18, 13, 7};
// The mouse's marquee lights three LEDs per ring position.
constexpr uint8_t MouseMarqueeGroups[MARQUEE_GROUP_COUNT][3] = {
    {0, 18, 18}, {1, 255, 17}, {2, 255, 16}, {3, 255, 15}, {4, 255, 14},
    {5, 255, 13}, {6, 255, 12}, {7, 9, 11},  {8, 9, 10}};
// The mouse pad's and the headset's LEDs facing each other on the strip.
constexpr uint8_t PadPairOrder[PAIR_ORDER_COUNT][2] = {{1, 14}, {2, 13}, {3, 12}, {4, 11},
                                                       {5, 10}, {6, 9},  {7, 8}};
