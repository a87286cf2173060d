#include "panels/key_function_tables.h"

namespace {

// A shortcut is a key with a modifier.
constexpr std::uint8_t ShortcutType = KeyTypeKeyboard;
constexpr std::uint8_t LeftCtrlBit = 0x01;

}  // namespace

// b1 is the button's bit in the mouse action table.
const KeyFunctionRow MouseButtonFunctionTable[MouseButtonFunctionCount] = {
    {0, KeyTypeMouseButton, 0x01, 0, 0},  // left
    {1, KeyTypeMouseButton, 0x04, 0, 0},  // middle
    {2, KeyTypeMouseButton, 0x02, 0, 0},  // right
    {3, KeyTypeMouseButton, 0x10, 0, 0},  // forward
    {4, KeyTypeMouseButton, 0x08, 0, 0},  // back
};

const KeyFunctionRow DpiFunctionTable[DpiFunctionCount] = {
    {0, KeyTypeDpi, 1, 0, 0},  // DPI up
    {1, KeyTypeDpi, 2, 0, 0},  // DPI down
    {2, KeyTypeDpi, 3, 0, 0},  // DPI cycle
};

// HID consumer-page usages, low byte first; named by the media name table.
const KeyFunctionRow MediaFunctionTable[MediaFunctionCount] = {
    {0, KeyTypeMedia, 0x83, 0x01, 0},  {1, KeyTypeMedia, 0xCD, 0x00, 0},  {2, KeyTypeMedia, 0xB7, 0x00, 0},
    {3, KeyTypeMedia, 0xB6, 0x00, 0},  {4, KeyTypeMedia, 0xB5, 0x00, 0},  {5, KeyTypeMedia, 0xEA, 0x00, 0},
    {6, KeyTypeMedia, 0xE9, 0x00, 0},  {7, KeyTypeMedia, 0xE2, 0x00, 0},  {8, KeyTypeMedia, 0x23, 0x02, 0},
    {9, KeyTypeMedia, 0x27, 0x02, 0},  {10, KeyTypeMedia, 0x26, 0x02, 0}, {11, KeyTypeMedia, 0x24, 0x02, 0},
    {12, KeyTypeMedia, 0x25, 0x02, 0}, {13, KeyTypeMedia, 0x2A, 0x02, 0}, {14, KeyTypeMedia, 0x21, 0x02, 0},
    {15, KeyTypeMedia, 0x94, 0x01, 0}, {16, KeyTypeMedia, 0x92, 0x01, 0}, {17, KeyTypeMedia, 0x8A, 0x01, 0},
};

const KeyFunctionRow SystemFunctionTable[SystemFunctionCount] = {
    {0, KeyTypeSystem, 0x01, 0, 0},  // power
    {1, KeyTypeSystem, 0x02, 0, 0},  // sleep
    {2, KeyTypeSystem, 0x04, 0, 0},  // wake
};

// Ctrl with a key: o, n, z, s, c, x, v, f, a, minus, equals (HID usages).
const KeyFunctionRow ShortcutFunctionTable[ShortcutFunctionCount] = {
    {0, ShortcutType, LeftCtrlBit, 0x12, 0}, {1, ShortcutType, LeftCtrlBit, 0x11, 0},
    {2, ShortcutType, LeftCtrlBit, 0x1D, 0}, {3, ShortcutType, LeftCtrlBit, 0x16, 0},
    {4, ShortcutType, LeftCtrlBit, 0x06, 0}, {5, ShortcutType, LeftCtrlBit, 0x1B, 0},
    {6, ShortcutType, LeftCtrlBit, 0x19, 0}, {7, ShortcutType, LeftCtrlBit, 0x09, 0},
    {8, ShortcutType, LeftCtrlBit, 0x04, 0}, {9, ShortcutType, LeftCtrlBit, 0x2D, 0},
    {10, ShortcutType, LeftCtrlBit, 0x2E, 0},
};

bool KeyFunctionRowCode(const KeyFunctionTable& table, int row, KeyCode& keyCode)
{
    if (row < 0 || row >= table.count) {
        return false;
    }
    const KeyFunctionRow& entry = table.rows[row];
    keyCode = {entry.type, entry.b1, entry.b2};
    return true;
}

int FindKeyFunctionRow(const KeyFunctionTable& table, std::uint8_t parameter, std::uint8_t code)
{
    for (int row = 0; row < table.count; ++row) {
        if (table.rows[row].b1 == parameter && table.rows[row].b2 == code) {
            return row;
        }
    }
    return -1;
}
