/*
 * Locates the mouse's logical buttons by searching a key table of three-byte codes for their
 * built-in functions, and writes new codes at the positions found. MapKeyFunctions produces the
 * button map that PutKeyAssignments later takes. The search matches built-in functions, so it
 * needs a table that still holds them: a button whose code was replaced there is not found.
 */
#include "devices/mouse/mouse_button_map.h"

#include <algorithm>

namespace {

constexpr size_t KEY_CODE_BYTES = 3;

const KeyCode BUILT_IN_FUNCTIONS[MOUSE_BUTTON_COUNT] = {
    {0x10, 0x01, 0}, {0x10, 0x02, 0}, {0x10, 0x04, 0}, {0x10, 0x10, 0}, {0x10, 0x08, 0},
    {0x13, 1, 0},    {0x13, 2, 0},    {0x13, 3, 0},    {0xA0, 0x1B, 0}, {0x16, 0x90, 1},
};

KeyCode CodeAt(const uint8_t* keyTable, size_t position)
{
    const uint8_t* bytes = keyTable + position * KEY_CODE_BYTES;
    return {bytes[0], bytes[1], bytes[2]};
}

}  // namespace

const KeyCode& MouseBuiltInFunction(int button)
{
    // No range check: button must be 0 to 9.
    return BUILT_IN_FUNCTIONS[button];
}

std::vector<int> MapKeyFunctions(const uint8_t* keyTable, size_t positionCount)
{
    // 512 / 3 gives 170 whole codes, so a larger positionCount cannot push the search past the
    // table.
    const size_t usable = std::min(positionCount, MOUSE_KEY_TABLE_SIZE / KEY_CODE_BYTES);
    std::vector<int> map(std::max<size_t>(MOUSE_BUTTON_COUNT, usable), NO_BUTTON_POSITION);
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        for (size_t position = 0; position < usable; ++position) {
            if (CodeAt(keyTable, position) == BUILT_IN_FUNCTIONS[button]) {
                map[static_cast<size_t>(button)] = static_cast<int>(position);
                // The first match wins; a duplicate further on is ignored.
                break;
            }
        }
    }
    return map;
}

void PutKeyAssignments(uint8_t (&table)[MOUSE_KEY_TABLE_SIZE], const std::vector<int>& buttonMap,
                       const std::vector<KeyAssignment>& keys)
{
    const size_t count = std::min(buttonMap.size(), keys.size());
    for (size_t button = 0; button < count; ++button) {
        const int position = buttonMap[button];
        // 126 is itself below the 170 positions, so the range test alone would let the no-position
        // mark through.
        if (position == NO_BUTTON_POSITION || position < 0 ||
            static_cast<size_t>(position) >= MOUSE_KEY_TABLE_SIZE / KEY_CODE_BYTES) {
            continue;
        }
        const KeyCode& code = keys[button].current;
        uint8_t* bytes = table + static_cast<size_t>(position) * KEY_CODE_BYTES;
        bytes[0] = code.type;
        bytes[1] = code.parameter;
        bytes[2] = code.code;
    }
}
