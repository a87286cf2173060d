#pragma once
// The tables only the key captions read: the custom shortcuts, the few
// functions named apart from the key and function lists, the names of the
// mouse's key positions and of its gun keys. Constant data.

#include "device_link/key_code.h"
#include "panels/key_function_tables.h"

struct CaptionRow {
    KeyCode keyCode;
    const wchar_t* name;
};

constexpr int CustomKeyFunctionCount = 9;
constexpr int CaptionFunctionCount = 15;
constexpr int MouseKeyPositionCount = 10;
constexpr int GunKeyCount = 4;

extern const CaptionRow CustomKeyFunctionTable[CustomKeyFunctionCount];
extern const CaptionRow CaptionFunctionTable[CaptionFunctionCount];
extern const wchar_t* const MouseKeyPositionNames[MouseKeyPositionCount];
extern const wchar_t* const GunKeyNames[GunKeyCount];

// Name keys of the function lists' rows, in row order (the media list's are
// the media name table's).
extern const wchar_t* const MouseButtonFunctionNames[MouseButtonFunctionCount];
extern const wchar_t* const DpiFunctionNames[DpiFunctionCount];
extern const wchar_t* const SystemFunctionNames[SystemFunctionCount];

// What the wheel and the tilt show by direction (bit 7 of the code set:
// down, right).
extern const wchar_t* const SwingDirectionNames[2];
extern const wchar_t* const WheelDirectionNames[2];
