/*
 * Reads and replaces one 16-bit half of a system word, finding word and half from the setting's
 * position in the enum.
 */
#include "shell/mouse_system_values.h"

namespace {

size_t WordOf(MouseSetting setting)
{
    // PollingRate is 5: 5 / 2 is word 2, and the odd remainder means its high half.
    return static_cast<size_t>(setting) / 2;
}

bool IsHighHalf(MouseSetting setting)
{
    return static_cast<int>(setting) % 2 == 1;
}

}  // namespace

int MouseSettingValue(const SystemWords& words, MouseSetting setting)
{
    const std::uint32_t word = words[WordOf(setting)];
    return IsHighHalf(setting) ? HighHalf(word) : LowHalf(word);
}

SystemWords WithMouseSetting(SystemWords words, MouseSetting setting, int value)
{
    std::uint32_t& word = words[WordOf(setting)];
    // Repacks the word with its other half unchanged. The words came by value, so the caller's own
    // copy stays as it was.
    word = IsHighHalf(setting) ? PackSystemWord(value, LowHalf(word)) : PackSystemWord(HighHalf(word), value);
    return words;
}
