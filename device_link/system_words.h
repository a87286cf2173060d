#pragma once
// The keyboard's and the mouse's system settings travel as three 32-bit
// words, each holding two stored values: one in the high and one in the low
// 16 bits.

#include <json/json.h>

#include <array>
#include <cstdint>

using SystemWords = std::array<std::uint32_t, 3>;

// Unsigned arithmetic, so a high half above 32767 cannot overflow.
std::uint32_t PackSystemWord(int high, int low);
int HighHalf(std::uint32_t word);
int LowHalf(std::uint32_t word);

// The six stored values by their place in the three words: two to a word,
// low half first (place 0 the low half of word 0, place 5 the high half of
// word 2). Each device names its places with its own enum.
int SystemWordValue(const SystemWords& words, int place);
SystemWords WithSystemWordValue(SystemWords words, int place, int value);

// Where the two halves of one word live in the device entry.
struct SystemWordKeys {
    const char* highKey;
    const char* lowKey;
};

// Reads the word from an object; a missing half reads as 0.
std::uint32_t ReadSystemWord(const Json::Value& object, const SystemWordKeys& keys);
// Writes the word's halves into an object, made one when it is not.
void WriteSystemWord(Json::Value& object, const SystemWordKeys& keys, std::uint32_t word);
