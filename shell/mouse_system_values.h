#pragma once
// The mouse's six system settings by name, over the three system words the
// profile holds them in (word 0 pointer speed:double-click time, word 1
// scrolls-a-page:pointer precision, word 2 report rate:scroll lines;
// high:low).

#include "device_link/system_words.h"

// Two to a word, low half first.
enum class MouseSetting { DoubleClick, PointerSpeed, PointerPrecision, ScrollsPage, ScrollSpeed, PollingRate };

int MouseSettingValue(const SystemWords& words, MouseSetting setting);
SystemWords WithMouseSetting(SystemWords words, MouseSetting setting, int value);
