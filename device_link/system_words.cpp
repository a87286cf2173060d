/*
 * Converts between pairs of stored values and the 32-bit words that carry them, with the
 * place-based access and the JSON access both built on the same pack and half functions.
 */
#include "device_link/system_words.h"

#include "device_link/json_edit.h"
#include "device_link/json_read.h"

std::uint32_t PackSystemWord(int high, int low)
{
    // The mask keeps a negative low value out of the high half: high 2 and low -1 give 0x0002FFFF,
    // whose low half then reads back as 65535.
    return (static_cast<std::uint32_t>(high) << 16) + (static_cast<std::uint32_t>(low) & 0xFFFFu);
}

int HighHalf(std::uint32_t word)
{
    return static_cast<int>(word >> 16);
}

int LowHalf(std::uint32_t word)
{
    return static_cast<int>(word & 0xFFFFu);
}

int SystemWordValue(const SystemWords& words, int place)
{
    const std::uint32_t word = words[static_cast<size_t>(place / 2)];
    return place % 2 == 1 ? HighHalf(word) : LowHalf(word);
}

SystemWords WithSystemWordValue(SystemWords words, int place, int value)
{
    std::uint32_t& word = words[static_cast<size_t>(place / 2)];
    // Place 3 is the high half of word 1; the other half is packed back unchanged.
    word = place % 2 == 1 ? PackSystemWord(value, LowHalf(word)) : PackSystemWord(HighHalf(word), value);
    return words;
}

std::uint32_t ReadSystemWord(const Json::Value& object, const SystemWordKeys& keys)
{
    return PackSystemWord(JsonInt(object, keys.highKey), JsonInt(object, keys.lowKey));
}

void WriteSystemWord(Json::Value& object, const SystemWordKeys& keys, std::uint32_t word)
{
    EditMember(object, keys.highKey) = HighHalf(word);
    EditMember(object, keys.lowKey) = LowHalf(word);
}
