#pragma once
// The keyboard's factory function of every key index of its page: what the
// device's key table holds out of the box, used to find each key's position.

#include <array>
#include <cstddef>

#include "device_link/key_code.h"

constexpr size_t KEYBOARD_KEY_INDEX_COUNT = 126;

const std::array<KeyCode, KEYBOARD_KEY_INDEX_COUNT>& KeyboardDefaultKeyCodes();
