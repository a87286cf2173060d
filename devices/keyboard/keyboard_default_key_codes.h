#pragma once
// The keyboard's factory function of every key index of its page: what the
// device's key table holds out of the box, used to find each key's position.

#include <array>
#include <cstddef>

#include "device_link/key_code.h"
#include "devices/light/keyboard_light_tables.h"

const std::array<KeyCode, KEYBOARD_POSITION_COUNT>& KeyboardDefaultKeyCodes();
