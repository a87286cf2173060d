#pragma once
// The function lists behind the list groups of the key assignment panel:
// each row gives a key position's function directly (its type, b1 as the
// parameter, b2 as the code). The items of each list combo are in row order.

#include <cstdint>

#include "device_link/key_code.h"
#include "panels/key_tables/key_tables.h"

// Function types besides the keyboard, media and system keys of the key tables.
constexpr std::uint8_t KeyTypeMouseButton = 0x10;
constexpr std::uint8_t KeyTypeSwing = 0x11;
constexpr std::uint8_t KeyTypeWheel = 0x12;
constexpr std::uint8_t KeyTypeDpi = 0x13;
constexpr std::uint8_t KeyTypeFire = 0x14;
constexpr std::uint8_t KeyTypeMacro = 0x70;
constexpr std::uint8_t KeyTypeMacroCounted = 0x71;
constexpr std::uint8_t KeyTypeGunKey = 0x72;
constexpr std::uint8_t KeyTypeShortcutList = 0xB0;

struct KeyFunctionRow {
    std::uint16_t row;
    std::uint8_t type;
    std::uint8_t b1;
    std::uint8_t b2;
    std::uint8_t zero;
};

struct KeyFunctionTable {
    const KeyFunctionRow* rows;
    int count;
};

constexpr int MouseButtonFunctionCount = 5;
constexpr int DpiFunctionCount = 3;
constexpr int MediaFunctionCount = 18;
constexpr int SystemFunctionCount = 3;
constexpr int ShortcutFunctionCount = 11;

extern const KeyFunctionRow MouseButtonFunctionTable[MouseButtonFunctionCount];
extern const KeyFunctionRow DpiFunctionTable[DpiFunctionCount];
extern const KeyFunctionRow MediaFunctionTable[MediaFunctionCount];
extern const KeyFunctionRow SystemFunctionTable[SystemFunctionCount];
extern const KeyFunctionRow ShortcutFunctionTable[ShortcutFunctionCount];

// The rows of the mouse-button list the macro editor takes its extra-button
// bits from.
constexpr int MouseButtonForwardRow = 3;
constexpr int MouseButtonBackRow = 4;

// A row's function; false outside the table.
bool KeyFunctionRowCode(const KeyFunctionTable& table, int row, KeyCode& keyCode);

// The first row whose b1 and b2 are the parameter and the code; -1 when none.
int FindKeyFunctionRow(const KeyFunctionTable& table, std::uint8_t parameter, std::uint8_t code);
