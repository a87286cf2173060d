/*
 * Constant tables that tie key functions and list positions to language keys, the names under
 * which the displayed text is looked up. The first two tables carry the three-byte code beside
 * each name, so a row can be matched by its code. The remaining arrays hold bare names, so an
 * entry's position is its whole meaning and reordering one changes which caption appears.
 */
#include "panels/key_tables/caption_tables.h"

// Type 0x22, parameter 0, code 0-8; "custem" is the language files' spelling.
const CaptionRow CustomKeyFunctionTable[CustomKeyFunctionCount] = {
    {{0x22, 0, 0}, L"custem_cut"},        {{0x22, 0, 1}, L"custem_copy"}, {{0x22, 0, 2}, L"custem_paste"},
    {{0x22, 0, 3}, L"custem_undo"},       {{0x22, 0, 4}, L"custem_select_all"},
    {{0x22, 0, 5}, L"custem_find"},       {{0x22, 0, 6}, L"custem_new"},  {{0x22, 0, 7}, L"custem_save"},
    {{0x22, 0, 8}, L"custem_open"},
};

// Only the rows of types 0x16, 0x23 and 0xA0 reach a caption; the others
// name functions the key and function lists already name.
const CaptionRow CaptionFunctionTable[CaptionFunctionCount] = {
    {{0x10, 0x01, 0}, L"mouse_key_left"},
    {{0x10, 0x02, 0}, L"mouse_key_middle"},
    {{0x10, 0x04, 0}, L"mouse_key_right"},
    {{0x10, 0x10, 0}, L"mouse_key_forward"},
    {{0x10, 0x08, 0}, L"mouse_key_back"},
    {{0x14, 0x50, 2}, L"mouse_key_fire_key"},
    {{0x20, 0, 0}, L"mouse_key_shortcut_key"},
    {{0x20, 0x80, 0}, L"win_key_text"},
    {{0xA0, 0x02, 0}, L"mouse_key_smart_key"},
    {{0xA0, 0, 0}, L"close_text"},
    {{0x13, 3, 0}, L"mouse_key_DPI_loop"},
    {{0x13, 1, 0}, L"mouse_key_DPI_add"},
    {{0x13, 2, 0}, L"mouse_key_DPI_sub"},
    {{0x16, 0, 0}, L"mouse_key_DPI_shift"},
    {{0x23, 0, 0}, L"show_window"},
};

// Logical buttons 0-9 of the mouse.
const wchar_t* const MouseKeyPositionNames[MouseKeyPositionCount] = {
    L"mouse_key_left",    L"mouse_key_right",   L"mouse_key_middle",  L"mouse_key_forward", L"mouse_key_back",
    L"mouse_key_DPI_add", L"mouse_key_DPI_sub", L"mouse_key_DPI_loop", L"keyboard_key_GM",  L"mouse_key_M8_key",
};

// Indexed from 0, so entry 0 is gun_1_txt.
const wchar_t* const GunKeyNames[GunKeyCount] = {L"gun_1_txt", L"gun_2_txt", L"gun_3_txt", L"gun_4_txt"};

// The order differs from MouseKeyPositionNames: index 1 is the middle button here but the right
// button there, so an index into one must not be used on the other.
const wchar_t* const MouseButtonFunctionNames[MouseButtonFunctionCount] = {
    L"mouse_key_left", L"mouse_key_middle", L"mouse_key_right", L"mouse_key_forward", L"mouse_key_back"};
// A list shorter than its count still compiles and leaves null pointers at the end.
const wchar_t* const DpiFunctionNames[DpiFunctionCount] = {L"mouse_key_DPI_add", L"mouse_key_DPI_sub",
                                                           L"mouse_key_DPI_loop"};
const wchar_t* const SystemFunctionNames[SystemFunctionCount] = {L"system_power", L"system_sleep",
                                                                 L"system_wake_up"};

// Index 0 is bit 7 clear, index 1 bit 7 set: a code of 0x85 picks the right swing, 0x05 the left.
const wchar_t* const SwingDirectionNames[2] = {L"mouse_key_left_Swing", L"mouse_key_right_Swing"};
const wchar_t* const WheelDirectionNames[2] = {L"mouse_key_up_Swing", L"mouse_key_down_Swing"};
