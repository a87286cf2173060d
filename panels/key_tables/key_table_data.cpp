#include "panels/key_tables/key_tables.h"

// Several language keys carry their historic spelling ("Browaer", "ForWard",
// "wed_stop"): the language files are keyed on them.
const wchar_t* const KeyNameTable[KeyNameTableSize] = {
    L"keyboard_key_LCtrl",
    L"keyboard_key_LShift",
    L"keyboard_key_LAlt",
    L"keyboard_key_LWin",
    L"keyboard_key_RCtrl",
    L"keyboard_key_RShift",
    L"keyboard_key_RAlt",
    L"keyboard_key_RWin",
    L"keyboard_key_A",
    L"keyboard_key_B",
    L"keyboard_key_C",
    L"keyboard_key_D",
    L"keyboard_key_E",
    L"keyboard_key_F",
    L"keyboard_key_G",
    L"keyboard_key_H",
    L"keyboard_key_I",
    L"keyboard_key_J",
    L"keyboard_key_K",
    L"keyboard_key_L",
    L"keyboard_key_M",
    L"keyboard_key_N",
    L"keyboard_key_O",
    L"keyboard_key_P",
    L"keyboard_key_Q",
    L"keyboard_key_R",
    L"keyboard_key_S",
    L"keyboard_key_T",
    L"keyboard_key_U",
    L"keyboard_key_V",
    L"keyboard_key_W",
    L"keyboard_key_X",
    L"keyboard_key_Y",
    L"keyboard_key_Z",
    L"keyboard_key_1",
    L"keyboard_key_2",
    L"keyboard_key_3",
    L"keyboard_key_4",
    L"keyboard_key_5",
    L"keyboard_key_6",
    L"keyboard_key_7",
    L"keyboard_key_8",
    L"keyboard_key_9",
    L"keyboard_key_0",
    L"keyboard_key_Enter",
    L"keyboard_key_Esc",
    L"keyboard_key_BackSpace",
    L"keyboard_key_Tab",
    L"keyboard_key_Space",
    L"keyboard_key_-",
    L"keyboard_key_=",
    L"keyboard_key_[",
    L"keyboard_key_]",
    L"keyboard_key_xiegang",
    L"keyboard_key_;",
    L"keyboard_key_'",
    L"keyboard_key_`",
    L"keyboard_key_<",
    L"keyboard_key_.",
    L"keyboard_key_/",
    L"keyboard_key_Caplk",
    L"keyboard_key_F1",
    L"keyboard_key_F2",
    L"keyboard_key_F3",
    L"keyboard_key_F4",
    L"keyboard_key_F5",
    L"keyboard_key_F6",
    L"keyboard_key_F7",
    L"keyboard_key_F8",
    L"keyboard_key_F9",
    L"keyboard_key_F10",
    L"keyboard_key_F11",
    L"keyboard_key_F12",
    L"keyboard_key_Print Scr",
    L"keyboard_key_Scroll Lock",
    L"keyboard_key_Pause",
    L"keyboard_key_Insert",
    L"keyboard_key_Home",
    L"keyboard_key_Page Up",
    L"keyboard_key_Delete",
    L"keyboard_key_End",
    L"keyboard_key_Page Down",
    L"keyboard_key_Right",
    L"keyboard_key_Left",
    L"keyboard_key_Down",
    L"keyboard_key_Up",
    L"keyboard_key_Num Lock",
    L"keyboard_key_Num /",
    L"keyboard_key_Num *",
    L"keyboard_key_Num -",
    L"keyboard_key_Num +",
    L"keyboard_key_Num Enter",
    L"keyboard_key_Num 1",
    L"keyboard_key_Num 2",
    L"keyboard_key_Num 3",
    L"keyboard_key_Num 4",
    L"keyboard_key_Num 5",
    L"keyboard_key_Num 6",
    L"keyboard_key_Num 7",
    L"keyboard_key_Num 8",
    L"keyboard_key_Num 9",
    L"keyboard_key_Num 0",
    L"keyboard_key_Decimal",
    L"keyboard_key_App",
    L"keyboard_key_K45",
    L"keyboard_key_K56",
    L"keyboard_key_K14",
    L"keyboard_key_K107",
    L"keyboard_key_K131",
    L"keyboard_key_K132",
    L"keyboard_key_K133",
    L"keyboard_key_K150",
    L"keyboard_key_K151",
    L"keyboard_key_K42",
    L"keyboard_key_Launch App2",
    L"keyboard_key_Browaer Home",
    L"keyboard_key_Media Play Pause",
    L"keyboard_key_Browser Search",
    L"keyboard_key_Launch Mail",
    L"keyboard_key_Volume Up",
    L"keyboard_key_Volume Mute",
    L"keyboard_key_Media Stop",
    L"keyboard_key_Volume Down",
    L"keyboard_key_Browser Favorites",
    L"keyboard_key_Browser ForWard",
    L"keyboard_key_Browser Back",
    L"keyboard_key_Media Prev Track",
    L"keyboard_key_Media Next Track",
    L"keyboard_key_Computer",
    L"keyboard_key_Browser Refresh",
    L"wed_stop",
    L"keyboard_key_Launch Media Select",
    L"keyboard_key_Power",
    L"keyboard_key_Sleep",
    L"keyboard_key_Wakeup",
    L"keyboard_key_M1",
    L"keyboard_key_M2",
    L"keyboard_key_M3",
    L"keyboard_key_M4",
    L"keyboard_key_M5",
    L"keyboard_key_FN",
    L"keyboard_key_GM",
    L"keyboard_key_COLOR",
};

const KeyScanRow KeyScanTable[KeyScanTableCount] = {
    {0xA2, 0x1D, 0},  // keyboard_key_LCtrl
    {0xA0, 0x2A, 0},  // keyboard_key_LShift
    {0xA4, 0x38, 0},  // keyboard_key_LAlt
    {0x5B, 0x5B, 1},  // keyboard_key_LWin
    {0xA3, 0x1D, 1},  // keyboard_key_RCtrl
    // Right Shift has a scan code of its own and, unlike right Ctrl and Alt,
    // never carries the extended flag.
    {0xA1, 0x36, 0},  // keyboard_key_RShift
    {0xA5, 0x38, 1},  // keyboard_key_RAlt
    {0x5C, 0x5C, 1},  // keyboard_key_RWin
    {0x41, 0x1E, 0},  // keyboard_key_A
    {0x42, 0x30, 0},  // keyboard_key_B
    {0x43, 0x2E, 0},  // keyboard_key_C
    {0x44, 0x20, 0},  // keyboard_key_D
    {0x45, 0x12, 0},  // keyboard_key_E
    {0x46, 0x21, 0},  // keyboard_key_F
    {0x47, 0x22, 0},  // keyboard_key_G
    {0x48, 0x23, 0},  // keyboard_key_H
    {0x49, 0x17, 0},  // keyboard_key_I
    {0x4A, 0x24, 0},  // keyboard_key_J
    {0x4B, 0x25, 0},  // keyboard_key_K
    {0x4C, 0x26, 0},  // keyboard_key_L
    {0x4D, 0x32, 0},  // keyboard_key_M
    {0x4E, 0x31, 0},  // keyboard_key_N
    {0x4F, 0x18, 0},  // keyboard_key_O
    {0x50, 0x19, 0},  // keyboard_key_P
    {0x51, 0x10, 0},  // keyboard_key_Q
    {0x52, 0x13, 0},  // keyboard_key_R
    {0x53, 0x1F, 0},  // keyboard_key_S
    {0x54, 0x14, 0},  // keyboard_key_T
    {0x55, 0x16, 0},  // keyboard_key_U
    {0x56, 0x2F, 0},  // keyboard_key_V
    {0x57, 0x11, 0},  // keyboard_key_W
    {0x58, 0x2D, 0},  // keyboard_key_X
    {0x59, 0x15, 0},  // keyboard_key_Y
    {0x5A, 0x2C, 0},  // keyboard_key_Z
    {0x31, 0x02, 0},  // keyboard_key_1
    {0x32, 0x03, 0},  // keyboard_key_2
    {0x33, 0x04, 0},  // keyboard_key_3
    {0x34, 0x05, 0},  // keyboard_key_4
    {0x35, 0x06, 0},  // keyboard_key_5
    {0x36, 0x07, 0},  // keyboard_key_6
    {0x37, 0x08, 0},  // keyboard_key_7
    {0x38, 0x09, 0},  // keyboard_key_8
    {0x39, 0x0A, 0},  // keyboard_key_9
    {0x30, 0x0B, 0},  // keyboard_key_0
    {0x0D, 0x1C, 0},  // keyboard_key_Enter
    {0x1B, 0x01, 0},  // keyboard_key_Esc
    {0x08, 0x0E, 0},  // keyboard_key_BackSpace
    {0x09, 0x0F, 0},  // keyboard_key_Tab
    {0x20, 0x39, 0},  // keyboard_key_Space
    {0xBD, 0x0C, 0},  // keyboard_key_-
    {0xBB, 0x0D, 0},  // keyboard_key_=
    {0xDB, 0x1A, 0},  // keyboard_key_[
    {0xDD, 0x1B, 0},  // keyboard_key_]
    {0xDC, 0x2B, 0},  // keyboard_key_xiegang
    {0xBA, 0x27, 0},  // keyboard_key_;
    {0xDE, 0x28, 0},  // keyboard_key_'
    {0xC0, 0x29, 0},  // keyboard_key_`
    {0xBC, 0x33, 0},  // keyboard_key_<
    {0xBE, 0x34, 0},  // keyboard_key_.
    {0xBF, 0x35, 0},  // keyboard_key_/
    {0x14, 0x3A, 0},  // keyboard_key_Caplk
    {0x70, 0x3B, 0},  // keyboard_key_F1
    {0x71, 0x3C, 0},  // keyboard_key_F2
    {0x72, 0x3D, 0},  // keyboard_key_F3
    {0x73, 0x3E, 0},  // keyboard_key_F4
    {0x74, 0x3F, 0},  // keyboard_key_F5
    {0x75, 0x40, 0},  // keyboard_key_F6
    {0x76, 0x41, 0},  // keyboard_key_F7
    {0x77, 0x42, 0},  // keyboard_key_F8
    {0x78, 0x43, 0},  // keyboard_key_F9
    {0x79, 0x44, 0},  // keyboard_key_F10
    {0x7A, 0x57, 0},  // keyboard_key_F11
    {0x7B, 0x58, 0},  // keyboard_key_F12
    {0x2C, 0x37, 1},  // keyboard_key_Print Scr
    {0x91, 0x46, 0},  // keyboard_key_Scroll Lock
    {0x13, 0x45, 0},  // keyboard_key_Pause
    {0x2D, 0x52, 1},  // keyboard_key_Insert
    {0x24, 0x47, 1},  // keyboard_key_Home
    {0x21, 0x49, 1},  // keyboard_key_Page Up
    {0x2E, 0x53, 1},  // keyboard_key_Delete
    {0x23, 0x4F, 1},  // keyboard_key_End
    {0x22, 0x51, 1},  // keyboard_key_Page Down
    {0x27, 0x4D, 1},  // keyboard_key_Right
    {0x25, 0x4B, 1},  // keyboard_key_Left
    {0x28, 0x50, 1},  // keyboard_key_Down
    {0x26, 0x48, 1},  // keyboard_key_Up
    {0x90, 0x45, 1},  // keyboard_key_Num Lock
    {0x6F, 0x35, 1},  // keyboard_key_Num /
    {0x6A, 0x37, 0},  // keyboard_key_Num *
    {0x6D, 0x4A, 0},  // keyboard_key_Num -
    {0x6B, 0x4E, 0},  // keyboard_key_Num +
    {0x101, 0x1C, 1},  // keyboard_key_Num Enter
    {0x61, 0x4F, 0},  // keyboard_key_Num 1
    {0x62, 0x50, 0},  // keyboard_key_Num 2
    {0x63, 0x51, 0},  // keyboard_key_Num 3
    {0x64, 0x4B, 0},  // keyboard_key_Num 4
    {0x65, 0x4C, 0},  // keyboard_key_Num 5
    {0x66, 0x4D, 0},  // keyboard_key_Num 6
    {0x67, 0x47, 0},  // keyboard_key_Num 7
    {0x68, 0x48, 0},  // keyboard_key_Num 8
    {0x69, 0x49, 0},  // keyboard_key_Num 9
    {0x60, 0x52, 0},  // keyboard_key_Num 0
    {0x6E, 0x53, 0},  // keyboard_key_Decimal
    {0x5D, 0x5D, 1},  // keyboard_key_App
    {0xE2, 0x56, 0},  // keyboard_key_K45
    {0xC1, 0x73, 0},  // keyboard_key_K56
    {0xFF, 0x7D, 0},  // keyboard_key_K14
    {0xC2, 0x7E, 0},  // keyboard_key_K107
    {0xEB, 0x7B, 0},  // keyboard_key_K131
    {0xFF, 0x79, 0},  // keyboard_key_K132
    {0xFF, 0x70, 0},  // keyboard_key_K133
    {0xE9, 0x71, 0},  // keyboard_key_K150
    {0xFF, 0x72, 0},  // keyboard_key_K151
};

// Rows 0-7 modifiers (b1 = modifier bit), 8-113 keys (b2 = HID keyboard
// usage), 114-131 consumer keys (usage, low byte first), 132-134 system keys,
// 135-139 device macro keys M1-M5, 140-141 device keys FN and GM.
const KeyCodeRow KeyCodeTable[KeyCodeTableCount] = {
    {0xA2, {0x20, 0x01, 0x00}},  // keyboard_key_LCtrl
    {0xA0, {0x20, 0x02, 0x00}},  // keyboard_key_LShift
    {0xA4, {0x20, 0x04, 0x00}},  // keyboard_key_LAlt
    {0x5B, {0x20, 0x08, 0x00}},  // keyboard_key_LWin
    {0xA3, {0x20, 0x10, 0x00}},  // keyboard_key_RCtrl
    {0xA1, {0x20, 0x20, 0x00}},  // keyboard_key_RShift
    {0xA5, {0x20, 0x40, 0x00}},  // keyboard_key_RAlt
    {0x5C, {0x20, 0x80, 0x00}},  // keyboard_key_RWin
    {0x41, {0x20, 0x00, 0x04}},  // keyboard_key_A
    {0x42, {0x20, 0x00, 0x05}},  // keyboard_key_B
    {0x43, {0x20, 0x00, 0x06}},  // keyboard_key_C
    {0x44, {0x20, 0x00, 0x07}},  // keyboard_key_D
    {0x45, {0x20, 0x00, 0x08}},  // keyboard_key_E
    {0x46, {0x20, 0x00, 0x09}},  // keyboard_key_F
    {0x47, {0x20, 0x00, 0x0A}},  // keyboard_key_G
    {0x48, {0x20, 0x00, 0x0B}},  // keyboard_key_H
    {0x49, {0x20, 0x00, 0x0C}},  // keyboard_key_I
    {0x4A, {0x20, 0x00, 0x0D}},  // keyboard_key_J
    {0x4B, {0x20, 0x00, 0x0E}},  // keyboard_key_K
    {0x4C, {0x20, 0x00, 0x0F}},  // keyboard_key_L
    {0x4D, {0x20, 0x00, 0x10}},  // keyboard_key_M
    {0x4E, {0x20, 0x00, 0x11}},  // keyboard_key_N
    {0x4F, {0x20, 0x00, 0x12}},  // keyboard_key_O
    {0x50, {0x20, 0x00, 0x13}},  // keyboard_key_P
    {0x51, {0x20, 0x00, 0x14}},  // keyboard_key_Q
    {0x52, {0x20, 0x00, 0x15}},  // keyboard_key_R
    {0x53, {0x20, 0x00, 0x16}},  // keyboard_key_S
    {0x54, {0x20, 0x00, 0x17}},  // keyboard_key_T
    {0x55, {0x20, 0x00, 0x18}},  // keyboard_key_U
    {0x56, {0x20, 0x00, 0x19}},  // keyboard_key_V
    {0x57, {0x20, 0x00, 0x1A}},  // keyboard_key_W
    {0x58, {0x20, 0x00, 0x1B}},  // keyboard_key_X
    {0x59, {0x20, 0x00, 0x1C}},  // keyboard_key_Y
    {0x5A, {0x20, 0x00, 0x1D}},  // keyboard_key_Z
    {0x31, {0x20, 0x00, 0x1E}},  // keyboard_key_1
    {0x32, {0x20, 0x00, 0x1F}},  // keyboard_key_2
    {0x33, {0x20, 0x00, 0x20}},  // keyboard_key_3
    {0x34, {0x20, 0x00, 0x21}},  // keyboard_key_4
    {0x35, {0x20, 0x00, 0x22}},  // keyboard_key_5
    {0x36, {0x20, 0x00, 0x23}},  // keyboard_key_6
    {0x37, {0x20, 0x00, 0x24}},  // keyboard_key_7
    {0x38, {0x20, 0x00, 0x25}},  // keyboard_key_8
    {0x39, {0x20, 0x00, 0x26}},  // keyboard_key_9
    {0x30, {0x20, 0x00, 0x27}},  // keyboard_key_0
    {0x0D, {0x20, 0x00, 0x28}},  // keyboard_key_Enter
    {0x1B, {0x20, 0x00, 0x29}},  // keyboard_key_Esc
    {0x08, {0x20, 0x00, 0x2A}},  // keyboard_key_BackSpace
    {0x09, {0x20, 0x00, 0x2B}},  // keyboard_key_Tab
    {0x20, {0x20, 0x00, 0x2C}},  // keyboard_key_Space
    {0xBD, {0x20, 0x00, 0x2D}},  // keyboard_key_-
    {0xBB, {0x20, 0x00, 0x2E}},  // keyboard_key_=
    {0xDB, {0x20, 0x00, 0x2F}},  // keyboard_key_[
    {0xDD, {0x20, 0x00, 0x30}},  // keyboard_key_]
    {0xDC, {0x20, 0x00, 0x31}},  // keyboard_key_xiegang
    {0xBA, {0x20, 0x00, 0x33}},  // keyboard_key_;
    {0xDE, {0x20, 0x00, 0x34}},  // keyboard_key_'
    {0xC0, {0x20, 0x00, 0x35}},  // keyboard_key_`
    {0xBC, {0x20, 0x00, 0x36}},  // keyboard_key_<
    {0xBE, {0x20, 0x00, 0x37}},  // keyboard_key_.
    {0xBF, {0x20, 0x00, 0x38}},  // keyboard_key_/
    {0x14, {0x20, 0x00, 0x39}},  // keyboard_key_Caplk
    {0x70, {0x20, 0x00, 0x3A}},  // keyboard_key_F1
    {0x71, {0x20, 0x00, 0x3B}},  // keyboard_key_F2
    {0x72, {0x20, 0x00, 0x3C}},  // keyboard_key_F3
    {0x73, {0x20, 0x00, 0x3D}},  // keyboard_key_F4
    {0x74, {0x20, 0x00, 0x3E}},  // keyboard_key_F5
    {0x75, {0x20, 0x00, 0x3F}},  // keyboard_key_F6
    {0x76, {0x20, 0x00, 0x40}},  // keyboard_key_F7
    {0x77, {0x20, 0x00, 0x41}},  // keyboard_key_F8
    {0x78, {0x20, 0x00, 0x42}},  // keyboard_key_F9
    {0x79, {0x20, 0x00, 0x43}},  // keyboard_key_F10
    {0x7A, {0x20, 0x00, 0x44}},  // keyboard_key_F11
    {0x7B, {0x20, 0x00, 0x45}},  // keyboard_key_F12
    {0x2C, {0x20, 0x00, 0x46}},  // keyboard_key_Print Scr
    {0x91, {0x20, 0x00, 0x47}},  // keyboard_key_Scroll Lock
    {0x13, {0x20, 0x00, 0x48}},  // keyboard_key_Pause
    {0x2D, {0x20, 0x00, 0x49}},  // keyboard_key_Insert
    {0x24, {0x20, 0x00, 0x4A}},  // keyboard_key_Home
    {0x21, {0x20, 0x00, 0x4B}},  // keyboard_key_Page Up
    {0x2E, {0x20, 0x00, 0x4C}},  // keyboard_key_Delete
    {0x23, {0x20, 0x00, 0x4D}},  // keyboard_key_End
    {0x22, {0x20, 0x00, 0x4E}},  // keyboard_key_Page Down
    {0x27, {0x20, 0x00, 0x4F}},  // keyboard_key_Right
    {0x25, {0x20, 0x00, 0x50}},  // keyboard_key_Left
    {0x28, {0x20, 0x00, 0x51}},  // keyboard_key_Down
    {0x26, {0x20, 0x00, 0x52}},  // keyboard_key_Up
    {0x90, {0x20, 0x00, 0x53}},  // keyboard_key_Num Lock
    {0x6F, {0x20, 0x00, 0x54}},  // keyboard_key_Num /
    {0x6A, {0x20, 0x00, 0x55}},  // keyboard_key_Num *
    {0x6D, {0x20, 0x00, 0x56}},  // keyboard_key_Num -
    {0x6B, {0x20, 0x00, 0x57}},  // keyboard_key_Num +
    {0x101, {0x20, 0x00, 0x58}},  // keyboard_key_Num Enter
    {0x61, {0x20, 0x00, 0x59}},  // keyboard_key_Num 1
    {0x62, {0x20, 0x00, 0x5A}},  // keyboard_key_Num 2
    {0x63, {0x20, 0x00, 0x5B}},  // keyboard_key_Num 3
    {0x64, {0x20, 0x00, 0x5C}},  // keyboard_key_Num 4
    {0x65, {0x20, 0x00, 0x5D}},  // keyboard_key_Num 5
    {0x66, {0x20, 0x00, 0x5E}},  // keyboard_key_Num 6
    {0x67, {0x20, 0x00, 0x5F}},  // keyboard_key_Num 7
    {0x68, {0x20, 0x00, 0x60}},  // keyboard_key_Num 8
    {0x69, {0x20, 0x00, 0x61}},  // keyboard_key_Num 9
    {0x60, {0x20, 0x00, 0x62}},  // keyboard_key_Num 0
    {0x6E, {0x20, 0x00, 0x63}},  // keyboard_key_Decimal
    {0x5D, {0x20, 0x00, 0x65}},  // keyboard_key_App
    {0xE2, {0x20, 0x00, 0x64}},  // keyboard_key_K45
    {0xC1, {0x20, 0x00, 0x87}},  // keyboard_key_K56
    {0xFF, {0x20, 0x00, 0x89}},  // keyboard_key_K14
    {0xC2, {0x20, 0x00, 0x85}},  // keyboard_key_K107
    {0xEB, {0x20, 0x00, 0x8B}},  // keyboard_key_K131
    {0xFF, {0x20, 0x00, 0x8A}},  // keyboard_key_K132
    {0xFF, {0x20, 0x00, 0x88}},  // keyboard_key_K133
    {0xE9, {0x20, 0x00, 0x91}},  // keyboard_key_K150
    {0xFF, {0x20, 0x00, 0x90}},  // keyboard_key_K151
    {0xBF, {0x20, 0x00, 0x32}},  // keyboard_key_K42
    {0xB7, {0x30, 0x92, 0x01}},  // keyboard_key_Launch App2
    {0xAC, {0x30, 0x23, 0x02}},  // keyboard_key_Browaer Home
    {0xB3, {0x30, 0xCD, 0x00}},  // keyboard_key_Media Play Pause
    {0xAA, {0x30, 0x21, 0x02}},  // keyboard_key_Browser Search
    {0xB4, {0x30, 0x8A, 0x01}},  // keyboard_key_Launch Mail
    {0xAF, {0x30, 0xE9, 0x00}},  // keyboard_key_Volume Up
    {0xAD, {0x30, 0xE2, 0x00}},  // keyboard_key_Volume Mute
    {0xB2, {0x30, 0xB7, 0x00}},  // keyboard_key_Media Stop
    {0xAE, {0x30, 0xEA, 0x00}},  // keyboard_key_Volume Down
    {0xAB, {0x30, 0x2A, 0x02}},  // keyboard_key_Browser Favorites
    {0xA7, {0x30, 0x25, 0x02}},  // keyboard_key_Browser ForWard
    {0xA6, {0x30, 0x24, 0x02}},  // keyboard_key_Browser Back
    {0xB1, {0x30, 0xB6, 0x00}},  // keyboard_key_Media Prev Track
    {0xB0, {0x30, 0xB5, 0x00}},  // keyboard_key_Media Next Track
    {0xB6, {0x30, 0x94, 0x01}},  // keyboard_key_Computer
    {0xA8, {0x30, 0x27, 0x02}},  // keyboard_key_Browser Refresh
    {0xA9, {0x30, 0x26, 0x02}},  // wed_stop
    {0xB5, {0x30, 0x83, 0x01}},  // keyboard_key_Launch Media Select
    {0x103, {0x40, 0x01, 0x00}},  // keyboard_key_Power
    {0x104, {0x40, 0x02, 0x00}},  // keyboard_key_Sleep
    {0x105, {0x40, 0x04, 0x00}},  // keyboard_key_Wakeup
    {0x00, {0xD0, 0xA2, 0x01}},  // keyboard_key_M1
    {0x00, {0xD0, 0xA2, 0x02}},  // keyboard_key_M2
    {0x00, {0xD0, 0xA2, 0x03}},  // keyboard_key_M3
    {0x00, {0xD0, 0xA2, 0x04}},  // keyboard_key_M4
    {0x00, {0xD0, 0xA2, 0x05}},  // keyboard_key_M5
    {0x00, {0xA0, 0x01, 0x00}},  // keyboard_key_FN
    {0x00, {0xA0, 0x1B, 0x00}},  // keyboard_key_GM
};
