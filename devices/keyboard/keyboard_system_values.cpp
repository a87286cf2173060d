/*
 * Finds a setting by its enum number: half the number selects the word, an odd number the high
 * half. PollingRate, number 3, is the high half of word 1.
 */
#include "devices/keyboard/keyboard_system_values.h"

namespace {

size_t WordOf(KeyboardSetting setting)
{
    return static_cast<size_t>(setting) / 2;
}

bool IsHighHalf(KeyboardSetting setting)
{
    return static_cast<int>(setting) % 2 == 1;
}

}  // namespace

int KeyboardSettingValue(const SystemWords& words, KeyboardSetting setting)
{
    const std::uint32_t word = words[WordOf(setting)];
    return IsHighHalf(setting) ? HighHalf(word) : LowHalf(word);
}

// Works on a copy of the words and repacks the neighbouring half unchanged.
SystemWords WithKeyboardSetting(SystemWords words, KeyboardSetting setting, int value)
{
    std::uint32_t& word = words[WordOf(setting)];
    word = IsHighHalf(setting) ? PackSystemWord(value, LowHalf(word)) : PackSystemWord(HighHalf(word), value);
    return words;
}
