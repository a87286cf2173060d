#pragma once
// One custom light group of the keyboard's colour table: 3 bytes (red,
// green, blue) per colour-table slot, 512 bytes per group.

#include <cstddef>
#include <cstdint>
#include <map>

#include "devices/led_color.h"

constexpr size_t KEYBOARD_COLOR_GROUP_BYTES = 512;
// Slots from here on do not fit into a group.
constexpr int KEYBOARD_COLOR_SLOT_LIMIT = 170;

enum class ColorScaling { ByBrightness, Unscaled };

// Each key's LED colour (the LED of the same index) into its slot; slots
// that no key uses stay 0. Returns the length to send: 3 bytes per entry of
// the key colour-slot map.
size_t BuildColorTable(const LedColorFrame& leds, const std::map<int, int>& keyColorSlots,
                       ColorScaling scaling, uint8_t (&table)[KEYBOARD_COLOR_GROUP_BYTES]);
