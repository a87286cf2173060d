#pragma once
// Which device position and which colour-table slot belong to each key
// index of the keyboard's page, found from the key table and LED map the
// keyboard reports.

#include <cstddef>
#include <cstdint>
#include <map>

constexpr int NO_KEY_POSITION = 255;
constexpr int NO_COLOR_SLOT = 255;

// Key index -> device position. Every key index below the position count
// gets an entry (255 when none matches); a key index matches the lowest
// position holding its factory code that no lower key index has taken, so
// keys sharing a factory code get positions of their own.
std::map<int, int> FindKeyPositions(const uint8_t* keyTable, size_t positionCount);

// Key index -> colour-table slot, for every key index below the position
// count: the LED map's byte at the key's position, or 255.
std::map<int, int> FindKeyColorSlots(const std::map<int, int>& positions, const uint8_t* ledMap,
                                     size_t positionCount);
