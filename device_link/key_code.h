#pragma once
// What one key position does: three bytes, stored in documents as one integer
// (type << 16 | parameter << 8 | code).

#include <cstdint>

struct KeyCode {
    std::uint8_t type;
    std::uint8_t parameter;
    std::uint8_t code;
};

std::uint32_t PackKeyCode(const KeyCode& keyCode);
// Takes bits 16-23, 8-15 and 0-7; higher bits are ignored.
KeyCode UnpackKeyCode(std::uint32_t packed);

bool operator==(const KeyCode& left, const KeyCode& right);
bool operator!=(const KeyCode& left, const KeyCode& right);

// One entry of a device's key list: the key's current function and the
// function it has out of the box. The key index is the entry's position.
struct KeyAssignment {
    std::uint16_t keyIndex;
    KeyCode current;
    std::uint16_t defaultKeyIndex;
    KeyCode defaultCode;
};
static_assert(sizeof(KeyAssignment) == 12, "device classes copy assignments as three 32-bit words");
