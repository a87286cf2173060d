#pragma once
// The function groups of the key assignment panel and how each one becomes
// a key position's three-byte function and back. The panel reads its
// controls into a KeyFunctionInput and shows a KeyFunctionView; neither
// direction touches a control, so the encoding is checked without a window.

#include "device_link/key_code.h"

// Tags carried by the function combo's items (as decimal user data) and the
// page index of each group in the function tab layout.
enum KeyFunctionGroup {
    KeyGroupDefault = 0,
    KeyGroupMouseButton = 1,
    KeyGroupSwing = 2,
    KeyGroupWheel = 3,
    KeyGroupDpi = 4,
    KeyGroupFire = 5,
    KeyGroupKey = 6,
    KeyGroupMedia = 7,
    KeyGroupSystem = 8,
    KeyGroupMacro = 9,
    KeyGroupGunKey = 10,
    KeyGroupShortcut = 11,
};
constexpr int KeyFunctionGroupCount = 12;
constexpr int NoKeyFunctionGroup = -1;

// The modifier check a modifier key row (0-7) stands for: left and right
// Ctrl 1, Shift 2, Alt 3, Win 4.
int ModifierCheckOfRow(int modifierRow);

// The play mode whose macro repeats a counted number of times.
constexpr int MacroPlayModeCounted = 4;

// What the controls hold. Selections are -1 when nothing is selected;
// numbers are the edits' decimal values.
struct KeyFunctionInput {
    int group = NoKeyFunctionGroup;  // tag of the selected function item
    int listRow = -1;                // selected row of the group's list combo
    int direction = -1;              // swing and wheel: item 0 or 1
    int count = 0;                   // swing, wheel and fire count
    int delay = 0;                   // swing and wheel
    int speed = 0;                   // swing and wheel
    int interval = 0;                // fire
    int modifierCheck = -1;          // key: 0 none, 1 Ctrl, 2 Shift, 3 Alt, 4 Win
    bool keyTextEmpty = true;        // key: no key captured
    int macroItem = -1;
    int macroItemCount = 0;
    int playMode = -1;
    int repeatCount = 0;
    int gunItem = -1;
};

// The function the controls give, built on the shown current and default
// halves. False when the current half stays as it is: no function item
// selected, a list group without a selected row, or a macro group without a
// macro. Numbers keep their low 8 bits, delay and speed their low 4 (the
// device's fields); a tag above 11 is the default group.
bool BuildKeyFunction(const KeyFunctionInput& input, const KeyCode& current, const KeyCode& defaultCode,
                      KeyCode& built);

// What the panel shows for a half.
struct KeyFunctionView {
    int group = NoKeyFunctionGroup;  // none: the editing area hides
    int listRow = -1;                // -1: the list combo keeps its selection
    int direction = -1;
    int count = 0;
    int delay = 0;
    int speed = 0;
    int interval = 0;
    int modifierCheck = -1;  // -1: no check selected
    int keyRow = -1;         // key row whose name shows; -1 empty text
    bool clearsKey = false;  // the stored current half loses its parameter and code
    int macroItem = -1;
    int playMode = -1;
    bool repeatVisible = false;
    bool showsRepeatCount = false;
    int gunItem = -1;
};

// A half equal to the default is shown as the default group, whatever its type.
KeyFunctionView DescribeKeyFunction(const KeyCode& half, const KeyCode& defaultCode, int macroItemCount);
