#pragma once
// The registered window messages of the input hooks and the game messages of
// companion programs, registered before the program's entry runs.

#include <windows.h>

#include <array>

#include "device_link/hook_message_names.h"

extern const UINT WM_HOOK_KEY_SINGLEKEY_MSG;
extern const UINT WM_HOOK_KEY_HITKEY_MSG;
extern const UINT WM_HOOK_KEY_KBMACRO_MSG;
extern const UINT WM_HOOK_KEY_KBMACROPREVIOUS_MSG;
extern const UINT WM_HOOK_KEY_KBMACROLATER_MSG;
extern const UINT WM_HOOK_KEY_KBMACROSINGLE_MSG;
extern const UINT WM_HOOK_KEY_MSMACRO_MSG;
extern const UINT WM_HOOK_KEY_MSMACROPREVIOUS_MSG;
extern const UINT WM_HOOK_KEY_MSMACROLATER_MSG;
extern const UINT WM_HOOK_KEY_MSMACROSINGLE_MSG;
extern const UINT WM_HOOK_MOU_SINGLEKEY_MSG;
extern const UINT WM_HOOK_MOU_HITKEY_MSG;
extern const UINT WM_HOOK_MOU_KBMACRO_MSG;
extern const UINT WM_HOOK_MOU_MSMACRO_MSG;
extern const UINT UWM_MOUSELBUTTONDOWN_USER_MSG;
extern const UINT UWM_MOUSELBUTTONUP_USER_MSG;
extern const UINT UWM_MOUSERBUTTONDOWN_USER_MSG;
extern const UINT UWM_MOUSERBUTTONUP_USER_MSG;
extern const UINT UWM_MOUSEMOVE_USER_MSG;

extern const UINT MSG_GAME_START;
extern const UINT MSG_GAME_END;
extern const UINT MSG_GAME_KILL;
extern const UINT MSG_GAME_DEATH;

// Every hook message above (not the game messages): the main window admits
// these through its message filter.
std::array<UINT, 19> HookMessagesForMessageFilter();

// The message the keyboard hook reports a key with in this mode; 0 for none.
UINT KeyboardHookMessage(RecordHookMode mode);
