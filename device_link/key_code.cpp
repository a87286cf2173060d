/*
 * Packs a key's three bytes into one integer and back, and compares keys byte by byte.
 */
#include "device_link/key_code.h"

std::uint32_t PackKeyCode(const KeyCode& keyCode)
{
    // Type 1, parameter 2 and code 3 give 0x010203.
    return (static_cast<std::uint32_t>(keyCode.type) << 16) | (static_cast<std::uint32_t>(keyCode.parameter) << 8) |
           keyCode.code;
}

KeyCode UnpackKeyCode(std::uint32_t packed)
{
    // Each cast keeps the low eight bits, so no masks are needed.
    return KeyCode{static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
                   static_cast<std::uint8_t>(packed)};
}

bool operator==(const KeyCode& left, const KeyCode& right)
{
    return left.type == right.type && left.parameter == right.parameter && left.code == right.code;
}

bool operator!=(const KeyCode& left, const KeyCode& right)
{
    return !(left == right);
}
