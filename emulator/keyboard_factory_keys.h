#pragma once
// The key codes the keyboard's firmware ships with, one per key of the page.

#include <cstddef>
#include <cstdint>

struct FactoryKeyCode {
    uint8_t Type;
    uint8_t Parameter;
    uint8_t Code;
};

constexpr size_t KEYBOARD_FACTORY_KEY_COUNT = 126;
extern const FactoryKeyCode KEYBOARD_FACTORY_KEY_CODES[KEYBOARD_FACTORY_KEY_COUNT];
