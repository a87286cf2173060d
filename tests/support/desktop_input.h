#pragma once
// Input as a keyboard gives it to the whole desktop: it reaches the
// low-level hooks first, then the window with the focus.

#include <windows.h>

// A press and a release of the key; false when the system took fewer
// than both.
inline bool TypeKeyOnDesktop(WORD virtualKey)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    return ::SendInput(2, inputs, sizeof(INPUT)) == 2u;
}
