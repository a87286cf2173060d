/*
 * Turns the shared message names into numbers while static objects are initialised, then offers
 * them in two forms: a list for the message filter and a choice by recording mode. Windows gives
 * equal names the same number in every program of a session, which is what lets separate modules
 * understand each other.
 */
#include "device_link/hook_messages.h"

// The numbers are known only at run time, so they cannot be case labels. Within this file they are
// set from top to bottom, but the order between source files is not fixed: a static initialiser
// elsewhere may still read 0 here.
const UINT WM_HOOK_KEY_SINGLEKEY_MSG = ::RegisterWindowMessageW(HookMessageName::KeySingleKey);
const UINT WM_HOOK_KEY_HITKEY_MSG = ::RegisterWindowMessageW(HookMessageName::KeyHitKey);
const UINT WM_HOOK_KEY_KBMACRO_MSG = ::RegisterWindowMessageW(HookMessageName::KeyKbMacro);
const UINT WM_HOOK_KEY_KBMACROPREVIOUS_MSG = ::RegisterWindowMessageW(HookMessageName::KeyKbMacroPrevious);
const UINT WM_HOOK_KEY_KBMACROLATER_MSG = ::RegisterWindowMessageW(HookMessageName::KeyKbMacroLater);
const UINT WM_HOOK_KEY_KBMACROSINGLE_MSG = ::RegisterWindowMessageW(HookMessageName::KeyKbMacroSingle);
const UINT WM_HOOK_KEY_MSMACRO_MSG = ::RegisterWindowMessageW(HookMessageName::KeyMsMacro);
const UINT WM_HOOK_KEY_MSMACROPREVIOUS_MSG = ::RegisterWindowMessageW(HookMessageName::KeyMsMacroPrevious);
const UINT WM_HOOK_KEY_MSMACROLATER_MSG = ::RegisterWindowMessageW(HookMessageName::KeyMsMacroLater);
const UINT WM_HOOK_KEY_MSMACROSINGLE_MSG = ::RegisterWindowMessageW(HookMessageName::KeyMsMacroSingle);
const UINT WM_HOOK_MOU_SINGLEKEY_MSG = ::RegisterWindowMessageW(HookMessageName::MouSingleKey);
const UINT WM_HOOK_MOU_HITKEY_MSG = ::RegisterWindowMessageW(HookMessageName::MouHitKey);
const UINT WM_HOOK_MOU_KBMACRO_MSG = ::RegisterWindowMessageW(HookMessageName::MouKbMacro);
const UINT WM_HOOK_MOU_MSMACRO_MSG = ::RegisterWindowMessageW(HookMessageName::MouMsMacro);
const UINT UWM_MOUSELBUTTONDOWN_USER_MSG = ::RegisterWindowMessageW(HookMessageName::MouseLeftDown);
const UINT UWM_MOUSELBUTTONUP_USER_MSG = ::RegisterWindowMessageW(HookMessageName::MouseLeftUp);
const UINT UWM_MOUSERBUTTONDOWN_USER_MSG = ::RegisterWindowMessageW(HookMessageName::MouseRightDown);
const UINT UWM_MOUSERBUTTONUP_USER_MSG = ::RegisterWindowMessageW(HookMessageName::MouseRightUp);
const UINT UWM_MOUSEMOVE_USER_MSG = ::RegisterWindowMessageW(HookMessageName::MouseMove);

const UINT MSG_GAME_START = ::RegisterWindowMessageW(HookMessageName::GameStart);
const UINT MSG_GAME_END = ::RegisterWindowMessageW(HookMessageName::GameEnd);
const UINT MSG_GAME_KILL = ::RegisterWindowMessageW(HookMessageName::GameKill);
const UINT MSG_GAME_DEATH = ::RegisterWindowMessageW(HookMessageName::GameDeath);

// The size is part of the type: 10 keyboard, 4 mouse hook and 5 mouse button or movement messages
// make 19. A value too many fails to compile, but one too few silently leaves a 0 at the end, so
// change the size here and in the header together with the list.
std::array<UINT, 19> HookMessagesForMessageFilter()
{
    return {WM_HOOK_KEY_SINGLEKEY_MSG, WM_HOOK_KEY_HITKEY_MSG, WM_HOOK_KEY_KBMACRO_MSG,
        WM_HOOK_KEY_KBMACROPREVIOUS_MSG, WM_HOOK_KEY_KBMACROLATER_MSG, WM_HOOK_KEY_KBMACROSINGLE_MSG,
        WM_HOOK_KEY_MSMACRO_MSG, WM_HOOK_KEY_MSMACROPREVIOUS_MSG, WM_HOOK_KEY_MSMACROLATER_MSG,
        WM_HOOK_KEY_MSMACROSINGLE_MSG, WM_HOOK_MOU_SINGLEKEY_MSG, WM_HOOK_MOU_HITKEY_MSG,
        WM_HOOK_MOU_KBMACRO_MSG, WM_HOOK_MOU_MSMACRO_MSG, UWM_MOUSELBUTTONDOWN_USER_MSG,
        UWM_MOUSELBUTTONUP_USER_MSG, UWM_MOUSERBUTTONDOWN_USER_MSG, UWM_MOUSERBUTTONUP_USER_MSG,
        UWM_MOUSEMOVE_USER_MSG};
}

// The mode is compared as a whole, not bit by bit: RecordHookMacroAppend gives
// WM_HOOK_KEY_KBMACRO_MSG, but 4 and 8 combined to 12 match no case and give 0. No mode leads to
// the MSMACRO messages.
UINT KeyboardHookMessage(RecordHookMode mode)
{
    switch (mode) {
    case RecordHookSingleKey: return WM_HOOK_KEY_SINGLEKEY_MSG;
    case RecordHookHitKey: return WM_HOOK_KEY_HITKEY_MSG;
    case RecordHookMacroAppend: return WM_HOOK_KEY_KBMACRO_MSG;
    case RecordHookMacroBefore: return WM_HOOK_KEY_KBMACROPREVIOUS_MSG;
    case RecordHookMacroAfter: return WM_HOOK_KEY_KBMACROLATER_MSG;
    case RecordHookMacroReplace: return WM_HOOK_KEY_KBMACROSINGLE_MSG;
    case RecordHookMouseSingleKey: return WM_HOOK_MOU_SINGLEKEY_MSG;
    case RecordHookMouseHitKey: return WM_HOOK_MOU_HITKEY_MSG;
    case RecordHookMouseKbMacro: return WM_HOOK_MOU_KBMACRO_MSG;
    // A successful registration never yields 0, so LowLevelKeyboardProc can take it to mean that
    // there is nothing to send.
    default: return 0;
    }
}
