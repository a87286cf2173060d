#pragma once
// The function a device page shows, picked by the page's function tabs: the
// device keeps it (SetFunctionType) and a click on a key button does what it
// says (light pick or key assignment).

enum FunctionType : int {
    FUNCTION_LIGHTING = 1,
    FUNCTION_KEYS = 2,
    FUNCTION_MACROS = 3,
    FUNCTION_SYSTEM = 4,
    FUNCTION_POINTER = 5,
    FUNCTION_HEADSET_SOUND = 6,
    FUNCTION_VOICE_CHANGER = 7,
    FUNCTION_VIRTUAL_SURROUND = 8,
};
