#pragma once
// The keyboard's six system settings by name, over the three system words
// the profile holds them in (word 0 RepeatDelay:Repeat, word 1
// PollingRate:Key6Flag, word 2 WinFlag:WFlag; high:low).

#include "device_link/system_words.h"

// In the order of the profile's keys, two to a word, low half first.
enum class KeyboardSetting { Repeat, RepeatDelay, Key6Flag, PollingRate, WFlag, WinFlag };

inline int KeyboardSettingValue(const SystemWords& words, KeyboardSetting setting)
{
    return SystemWordValue(words, static_cast<int>(setting));
}

inline SystemWords WithKeyboardSetting(SystemWords words, KeyboardSetting setting, int value)
{
    return WithSystemWordValue(words, static_cast<int>(setting), value);
}
