/*
 * Lays out the LED colours as a table of three-byte slots in red, green, blue order, placed by
 * each key's colour slot. The table is cleared first, so slots without a key are sent as black.
 */
#include "devices/keyboard/keyboard_color_table.h"

#include <cstring>

namespace {

constexpr size_t SLOT_BYTES = 3;

uint8_t Channel(uint8_t value, uint8_t brightness, ColorScaling scaling)
{
    // The product is computed as int, so it can't overflow a byte before the division. A value of
    // 200 at brightness 128 gives 100, and 255 at brightness 255 gives 254.
    return scaling == ColorScaling::ByBrightness ? static_cast<uint8_t>(value * brightness / 256)
                                                 : value;
}

}  // namespace

size_t BuildColorTable(const LedColorFrame& leds, const std::map<int, int>& keyColorSlots,
                       ColorScaling scaling, uint8_t (&table)[KEYBOARD_COLOR_GROUP_BYTES])
{
    std::memset(table, 0, sizeof(table));
    for (const auto& entry : keyColorSlots) {
        const int slot = entry.second;
        if (entry.first < 0 || slot < 0 || slot >= KEYBOARD_COLOR_SLOT_LIMIT) {
            continue;
        }
        const LedColor color = leds.Get(static_cast<size_t>(entry.first));
        uint8_t* bytes = table + static_cast<size_t>(slot) * SLOT_BYTES;
        bytes[0] = Channel(color.red, color.brightness, scaling);
        bytes[1] = Channel(color.green, color.brightness, scaling);
        bytes[2] = Channel(color.blue, color.brightness, scaling);
    }
    const size_t length = keyColorSlots.size() * SLOT_BYTES;
    return length < KEYBOARD_COLOR_GROUP_BYTES ? length : KEYBOARD_COLOR_GROUP_BYTES;
}
