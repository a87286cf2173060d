#include "panels/key_tables/mouse_tables.h"

#include <windows.h>

// The forward and back buttons share the X-button messages; the row is told
// by the X-button number (FindMouseRowByMessage).
const MouseActionRow MouseActionTable[MouseActionTableCount] = {
    {WM_LBUTTONDOWN, MouseCategoryButton, 0x01, 0x81},
    {WM_LBUTTONUP, MouseCategoryButton, 0x01, 0x01},
    {WM_RBUTTONDOWN, MouseCategoryButton, 0x02, 0x81},
    {WM_RBUTTONUP, MouseCategoryButton, 0x02, 0x01},
    {WM_MBUTTONDOWN, MouseCategoryButton, 0x04, 0x81},
    {WM_MBUTTONUP, MouseCategoryButton, 0x04, 0x01},
    {WM_XBUTTONDOWN, MouseCategoryButton, 0x10, 0x81},  // forward
    {WM_XBUTTONUP, MouseCategoryButton, 0x10, 0x01},
    {WM_XBUTTONDOWN, MouseCategoryButton, 0x08, 0x81},  // back
    {WM_XBUTTONUP, MouseCategoryButton, 0x08, 0x01},
    {MacroTypeMoveHorizontal, MouseCategoryMovement, 0, 0x84},  // left
    {MacroTypeMoveHorizontal, MouseCategoryMovement, 0, 0x04},  // right
    {MacroTypeMoveVertical, MouseCategoryMovement, 0, 0x85},    // up
    {MacroTypeMoveVertical, MouseCategoryMovement, 0, 0x05},    // down
    {WM_MOUSEWHEEL, MouseCategoryWheel, 0, 0x00},
};

// Entries 0-13 name the action rows of the same number.
const wchar_t* const MouseNameTable[MouseNameTableCount] = {
    L"mouse_key_left",
    L"mouse_key_left",
    L"mouse_key_right",
    L"mouse_key_right",
    L"mouse_key_middle",
    L"mouse_key_middle",
    L"mouse_key_forward",
    L"mouse_key_forward",
    L"mouse_key_back",
    L"mouse_key_back",
    L"mouse_move_to_left_text",
    L"mouse_move_to_right_text",
    L"mouse_move_to_up_text",
    L"mouse_move_to_down_text",
    L"mouse_cursor_text",
    L"mouse_text",
};

// One entry per row of the media function table, in its order.
const wchar_t* const MediaNameTable[MediaNameTableCount] = {
    L"media_text",
    L"media_play",
    L"media_stop",
    L"media_prev",
    L"media_next",
    L"media_vol_sub",
    L"media_vol_add",
    L"media_mute",
    L"web_text",
    L"web_refresh",
    L"wed_stop",
    L"wed_back",
    L"wed_forward",
    L"wed_favorite",
    L"web_search",
    L"media_mypc",
    L"media_calc",
    L"media_mail",
};
