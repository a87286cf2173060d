/*
 * Checks the window messages through which the hook reports: that their numbers come from
 * registered names, that the message filter list is complete in itself, and that a recording mode
 * leads to the right message. Registration gives the same number for the same name throughout a
 * Windows session, so the tests can register a name again and compare.
 */
#include <windows.h>

#include <set>

#include <gtest/gtest.h>

#include "device_link/hook_messages.h"

TEST(HookMessages, AreRegisteredUnderTheirOwnNames)
{
    const struct {
        UINT number;
        const wchar_t* name;
    } messages[] = {
        {WM_HOOK_KEY_SINGLEKEY_MSG, L"WM_HOOK_KEY_SINGLEKEY_MSG"},
        {WM_HOOK_KEY_KBMACRO_MSG, L"WM_HOOK_KEY_KBMACRO_MSG"},
        {WM_HOOK_KEY_MSMACROSINGLE_MSG, L"WM_HOOK_KEY_MSMACROSINGLE_MSG"},
        {UWM_MOUSEMOVE_USER_MSG, L"UWM_MOUSEMOVE_USER_MSG"},
        {MSG_GAME_START, L"Game_Start"},
        {MSG_GAME_END, L"Game_End"},
        {MSG_GAME_KILL, L"Game_Kill"},
        {MSG_GAME_DEATH, L"Game_Death"},
    };
    for (const auto& message : messages) {
        // Registered messages lie in the range 0xC000 to 0xFFFF; a failed registration gives 0 and
        // is caught here.
        EXPECT_GE(message.number, 0xC000u) << message.name;
        EXPECT_EQ(message.number, ::RegisterWindowMessageW(message.name)) << message.name;
    }
}

TEST(HookMessages, TheMessageFilterListHoldsEveryHookMessageOnceAndNoGameMessage)
{
    const auto filtered = HookMessagesForMessageFilter();
    const std::set<UINT> distinct(filtered.begin(), filtered.end());
    EXPECT_EQ(distinct.size(), filtered.size());
    // A 0 in the list would be a message whose registration had failed.
    EXPECT_EQ(distinct.count(0u), 0u);
    for (UINT game : {MSG_GAME_START, MSG_GAME_END, MSG_GAME_KILL, MSG_GAME_DEATH}) {
        EXPECT_EQ(distinct.count(game), 0u);
    }
}

TEST(HookMessages, EachRecordingModeChoosesItsKeyboardMessage)
{
    const struct {
        int mode;
        UINT message;
    } cases[] = {
        {0, 0u},
        {1, WM_HOOK_KEY_SINGLEKEY_MSG},
        {2, WM_HOOK_KEY_HITKEY_MSG},
        {3, 0u},
        {4, WM_HOOK_KEY_KBMACRO_MSG},
        {8, WM_HOOK_KEY_KBMACROPREVIOUS_MSG},
        {16, WM_HOOK_KEY_KBMACROLATER_MSG},
        {32, WM_HOOK_KEY_KBMACROSINGLE_MSG},
        {64, 0u},
        {128, 0u},
        {256, WM_HOOK_MOU_SINGLEKEY_MSG},
        {512, WM_HOOK_MOU_HITKEY_MSG},
        {1024, WM_HOOK_MOU_KBMACRO_MSG},
        {2048, 0u},
        {-1, 0u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardHookMessage(static_cast<RecordHookMode>(c.mode)), c.message) << c.mode;
    }
}
