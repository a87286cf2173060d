/*
 * Works out where each key of the page sits on the device, and from that which colour slot lights
 * it. FindKeyPositions matches the factory codes against the reported key table; its result is
 * then the input of FindKeyColorSlots, which looks the positions up in the LED map. 255 stands for
 * "none" in both maps.
 */
#include "devices/keyboard/keyboard_key_maps.h"

#include <vector>

#include "devices/keyboard/keyboard_default_key_codes.h"

namespace {

constexpr size_t KEY_CODE_BYTES = 3;

bool PositionHolds(const uint8_t* keyTable, size_t position, const KeyCode& code)
{
    // Position 5 occupies bytes 15 to 17, so the table must hold three bytes for each position
    // searched.
    const uint8_t* bytes = keyTable + position * KEY_CODE_BYTES;
    return bytes[0] == code.type && bytes[1] == code.parameter && bytes[2] == code.code;
}

}  // namespace

std::map<int, int> FindKeyPositions(const uint8_t* keyTable, size_t positionCount)
{
    std::map<int, int> positions;
    for (size_t position = 0; position < positionCount; ++position) {
        positions[static_cast<int>(position)] = NO_KEY_POSITION;
    }
    // Keeps keys with equal codes apart: the blank keys 18, 19, 20 and 104 take the four lowest
    // blank positions in that order. With only three blank positions, key 104 stays at 255.
    std::vector<bool> taken(positionCount, false);
    const auto& defaults = KeyboardDefaultKeyCodes();
    for (size_t key = 0; key < defaults.size(); ++key) {
        for (size_t position = 0; position < positionCount; ++position) {
            if (!taken[position] && PositionHolds(keyTable, position, defaults[key])) {
                taken[position] = true;
                positions[static_cast<int>(key)] = static_cast<int>(position);
                break;
            }
        }
    }
    return positions;
}

std::map<int, int> FindKeyColorSlots(const std::map<int, int>& positions, const uint8_t* ledMap,
                                     size_t positionCount)
{
    std::map<int, int> slots;
    for (size_t key = 0; key < positionCount; ++key) {
        const auto found = positions.find(static_cast<int>(key));
        const int position = found != positions.end() ? found->second : NO_KEY_POSITION;
        // The position is checked before it indexes the LED map, which holds one byte per
        // position. A key at position 12 gets ledMap[12]; a negative position turns into a huge
        // size_t and fails the range check.
        slots[static_cast<int>(key)] =
            position != NO_KEY_POSITION && static_cast<size_t>(position) < positionCount
                ? ledMap[position]
                : NO_COLOR_SLOT;
    }
    return slots;
}
