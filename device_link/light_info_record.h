#pragma once
// The light state of a device or of one light area, in the 14-byte form the
// device classes and the light effects pass around. The same layout holds the
// profile's "LightInfo", each "LightList" area and each step of a custom
// light effect.

#include <cstdint>

struct LightInfoRecord {
    std::uint8_t mode;
    std::uint8_t brightness;  // level 0-4
    std::uint8_t speed;       // 0-4
    std::uint8_t direction;
    std::uint8_t colorful;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t reserved[2];  // always 0
    std::uint8_t present;      // 1 for a light-list area that the document holds
    std::uint8_t quvaMode;
    std::uint8_t customGroup;
    std::uint8_t previousMode;
};
static_assert(sizeof(LightInfoRecord) == 14, "devices and effects rely on the 14-byte layout");

// One step of a custom light effect: the light bytes 0-7, then how long the
// step lasts and how often it repeats.
struct LedEffectStep {
    LightInfoRecord light;
    std::uint32_t time;
    std::uint32_t cycleCount;
};
