#pragma once
// The three views of a keyboard key, row-aligned: its language key (name),
// what the Windows keyboard hook reports for it (scan row) and what a key
// position of the device holds for it (code row). Row r of every table is the
// same key. Constant data; every reader goes through the lookups below, which
// answer -1 or the empty text instead of reading past a table.

#include "device_link/key_code.h"

#include <cstdint>

struct KeyScanRow {
    std::uint16_t virtualKey;
    std::uint8_t scanCode;  // set 1, without the E0 prefix
    std::uint8_t extended;  // 1 when the hook event carries the extended flag
};

struct KeyCodeRow {
    // 0x101 keypad Enter, 0x103-0x105 system keys, 0xFF no Windows code,
    // 0 device-only keys. Never used to find a row: 0xBF stands twice.
    std::uint16_t virtualKey;
    KeyCode keyCode;
};

// Rows 0-112 have a scan row, rows 0-141 a code row; row 142 is a name only.
constexpr int KeyNameTableSize = 143;
constexpr int KeyScanTableCount = 113;
// What the name table's readers loop over when they resolve a hook event.
constexpr int KeyNameTableCount = KeyScanTableCount;
constexpr int KeyCodeTableCount = 142;
constexpr int KeyModifierRowCount = 8;

constexpr std::uint8_t KeyTypeKeyboard = 0x20;
constexpr std::uint8_t KeyTypeMedia = 0x30;
constexpr std::uint8_t KeyTypeSystem = 0x40;
constexpr std::uint8_t KeyTypeDeviceKey = 0xA0;
constexpr std::uint8_t KeyTypeDeviceMacro = 0xD0;

// The Type of a stored macro step made by a key.
constexpr int MacroTypeModifier = 9;
constexpr int MacroTypeKey = 10;

extern const wchar_t* const KeyNameTable[KeyNameTableSize];
extern const KeyScanRow KeyScanTable[KeyScanTableCount];
extern const KeyCodeRow KeyCodeTable[KeyCodeTableCount];

// The language key of a row; the empty text outside the name table.
const wchar_t* KeyRowName(int row);

// A low-level keyboard event: the first scan row with the event's scan code
// and bit 0 of its flags as the extended flag; -1 when none (the key is not
// recorded or assigned).
int FindKeyRowByScan(std::uint32_t scanCode, std::uint32_t flags);

struct KeyMacroEvent {
    int type;
    int button;
};

// A key row as a macro step: its HID usage as Type 10, else its modifier bit
// as Type 9. False for rows outside the code table or with neither.
bool KeyRowMacroEvent(int row, KeyMacroEvent& event);

// A stored macro step back to its key row (Type 9 among the modifier rows,
// Type 10 among the key rows); -1 for other types or an unknown Button.
int FindKeyRowByMacroEvent(int type, int button);

// The key row of a plain key: type 0x20, no modifier, code = HID usage.
int FindKeyRowByUsage(int usage);

// The modifier row (0-7) of exactly one modifier bit; -1 otherwise.
int FindModifierRow(int modifierBit);

// The first code row with this parameter and code, whatever its type.
int FindKeyRowByParameterAndCode(int parameter, int code);

// The code row holding exactly this KeyCode.
int FindKeyRowByKeyCode(const KeyCode& keyCode);
