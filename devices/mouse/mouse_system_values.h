#pragma once
// The mouse's six system settings by name, over the three system words the
// profile holds them in (word 0 pointer speed:double-click time, word 1
// scrolls-a-page:pointer precision, word 2 report rate:scroll lines;
// high:low).

#include "device_link/system_words.h"

// Two to a word, low half first.
enum class MouseSetting { DoubleClick, PointerSpeed, PointerPrecision, ScrollsPage, ScrollSpeed, PollingRate };

inline int MouseSettingValue(const SystemWords& words, MouseSetting setting)
{
    return SystemWordValue(words, static_cast<int>(setting));
}

inline SystemWords WithMouseSetting(SystemWords words, MouseSetting setting, int value)
{
    return WithSystemWordValue(words, static_cast<int>(setting), value);
}
