#pragma once
// The mouse's logical buttons 0-9 and where its key table keeps them: each
// button has a built-in function, and the key table position holding that
// function is the button's position.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device_link/key_code.h"

constexpr int MOUSE_BUTTON_COUNT = 10;
constexpr int NO_BUTTON_POSITION = 126;
constexpr size_t MOUSE_KEY_TABLE_SIZE = 512;

// Left, right, middle, forward, back, DPI up, DPI down, DPI cycle, GM key, M8 key.
const KeyCode& MouseBuiltInFunction(int button);

// Entry i is logical button i's position (the first holding its function)
// for the ten buttons; every entry from 0 to the larger of ten and the
// position count exists, 126 where nothing was found.
std::vector<int> MapKeyFunctions(const uint8_t* keyTable, size_t positionCount);

// Writes the current code of key list entry i at button i's position, for
// every button that has a position and a list entry; other bytes stay.
void PutKeyAssignments(uint8_t (&table)[MOUSE_KEY_TABLE_SIZE], const std::vector<int>& buttonMap,
                       const std::vector<KeyAssignment>& keys);
