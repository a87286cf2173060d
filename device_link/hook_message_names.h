#pragma once
// The names of the window messages that the keyboard hook, the mouse hook
// library, the main window and companion programs exchange. Every module
// registers them by these names, so all of them hold the same numbers.

namespace HookMessageName {
constexpr wchar_t KeySingleKey[] = L"WM_HOOK_KEY_SINGLEKEY_MSG";
constexpr wchar_t KeyHitKey[] = L"WM_HOOK_KEY_HITKEY_MSG";
constexpr wchar_t KeyKbMacro[] = L"WM_HOOK_KEY_KBMACRO_MSG";
constexpr wchar_t KeyKbMacroPrevious[] = L"WM_HOOK_KEY_KBMACROPREVIOUS_MSG";
constexpr wchar_t KeyKbMacroLater[] = L"WM_HOOK_KEY_KBMACROLATER_MSG";
constexpr wchar_t KeyKbMacroSingle[] = L"WM_HOOK_KEY_KBMACROSINGLE_MSG";
constexpr wchar_t KeyMsMacro[] = L"WM_HOOK_KEY_MSMACRO_MSG";
constexpr wchar_t KeyMsMacroPrevious[] = L"WM_HOOK_KEY_MSMACROPREVIOUS_MSG";
constexpr wchar_t KeyMsMacroLater[] = L"WM_HOOK_KEY_MSMACROLATER_MSG";
constexpr wchar_t KeyMsMacroSingle[] = L"WM_HOOK_KEY_MSMACROSINGLE_MSG";
constexpr wchar_t MouSingleKey[] = L"WM_HOOK_MOU_SINGLEKEY_MSG";
constexpr wchar_t MouHitKey[] = L"WM_HOOK_MOU_HITKEY_MSG";
constexpr wchar_t MouKbMacro[] = L"WM_HOOK_MOU_KBMACRO_MSG";
constexpr wchar_t MouMsMacro[] = L"WM_HOOK_MOU_MSMACRO_MSG";
constexpr wchar_t MouseLeftDown[] = L"UWM_MOUSELBUTTONDOWN_USER_MSG";
constexpr wchar_t MouseLeftUp[] = L"UWM_MOUSELBUTTONUP_USER_MSG";
constexpr wchar_t MouseRightDown[] = L"UWM_MOUSERBUTTONDOWN_USER_MSG";
constexpr wchar_t MouseRightUp[] = L"UWM_MOUSERBUTTONUP_USER_MSG";
constexpr wchar_t MouseMove[] = L"UWM_MOUSEMOVE_USER_MSG";
constexpr wchar_t GameStart[] = L"Game_Start";
constexpr wchar_t GameEnd[] = L"Game_End";
constexpr wchar_t GameKill[] = L"Game_Kill";
constexpr wchar_t GameDeath[] = L"Game_Death";
}  // namespace HookMessageName

// The recording mode given to the hooks: it chooses the message each hook
// reports its events with. Values outside the named ones are allowed; the
// keyboard hook then reports nothing but still swallows the keys.
enum RecordHookMode : int {
    RecordHookNone = 0,
    RecordHookSingleKey = 1,
    RecordHookHitKey = 2,
    RecordHookMacroAppend = 4,
    RecordHookMacroBefore = 8,
    RecordHookMacroAfter = 16,
    RecordHookMacroReplace = 32,
    RecordHookMouseSingleKey = 256,
    RecordHookMouseHitKey = 512,
    RecordHookMouseKbMacro = 1024,
};
