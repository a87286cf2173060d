#pragma once
// The mouse actions a macro step can hold, with the window message (or the
// movement axis) that makes each one, and the language keys that name mouse
// actions and media keys on screen. Constant data; readers go through the
// lookups below, which answer -1 or the empty text instead of reading past a
// table.

#include <cstdint>

struct MouseActionRow {
    std::uint16_t messageOrAxis;  // window message; the macro Type for a movement
    std::uint8_t category;
    std::uint8_t buttonBit;  // Button of a Type 1 step; 0 for movement and wheel
    std::uint8_t eventCode;  // bit 7: press, or towards the left or up; low bits: Type
};

constexpr int MouseActionTableCount = 15;
constexpr int MouseNameTableCount = 16;
constexpr int MediaNameTableCount = 18;

constexpr std::uint8_t MouseCategoryButton = 0x10;
constexpr std::uint8_t MouseCategoryWheel = 0x12;
constexpr std::uint8_t MouseCategoryMovement = 0x15;

constexpr std::uint8_t MouseEventDownBit = 0x80;
constexpr int MacroTypeMouseButton = 1;
constexpr int MacroTypeMoveHorizontal = 4;
constexpr int MacroTypeMoveVertical = 5;

// Rows of the movement steps, in the order of the editor's direction options.
constexpr int MouseRowMoveLeft = 10;
constexpr int MouseRowMoveRight = 11;
constexpr int MouseRowMoveUp = 12;
constexpr int MouseRowMoveDown = 13;
// The last row: the wheel, which no stored step names.
constexpr int MouseRowWheel = MouseActionTableCount - 1;
// Where the movement rows start: everything before them is a button row.
constexpr int MouseFirstMovementRow = MouseActionTableCount - 5;

extern const MouseActionRow MouseActionTable[MouseActionTableCount];
extern const wchar_t* const MouseNameTable[MouseNameTableCount];
extern const wchar_t* const MediaNameTable[MediaNameTableCount];

// Language keys; the empty text outside their table.
const wchar_t* MouseRowName(int row);
const wchar_t* MediaRowName(int row);

// A mouse hook message: the left, right and middle button messages by value;
// an X-button message by its button number (2 forward, 1 back). -1 for every
// other message or X-button number: such events are not recorded.
int FindMouseRowByMessage(unsigned message, unsigned xButton);

// A stored mouse step back to its row: Type 1 by its button bit, Types 4 and
// 5 by direction ("down" = towards the left or up). -1 when none.
int FindMouseRowByMacroEvent(int type, int button, bool down);

struct MouseMacroEvent {
    int type;
    int button;
    bool down;
};

// A button or movement row as a stored step (a movement's Button is its
// amount, which the row does not hold: 0 here). False for the wheel and
// rows outside the table.
bool MouseRowMacroEvent(int row, MouseMacroEvent& event);
