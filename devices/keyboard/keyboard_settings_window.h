#pragma once
// The keyboard's settings record of one on-device profile: 26 bytes at
// profile x 25 in the settings memory, so that neighbouring records share a
// byte. Byte 0 of the memory is the profile active on the keyboard.

#include <cstddef>
#include <cstdint>

#include "device_link/light_info_record.h"
#include "device_link/light_mode.h"
#include "device_link/system_words.h"

constexpr size_t KEYBOARD_SETTINGS_WINDOW_SIZE = 26;
constexpr int KEYBOARD_SETTINGS_WINDOW_STRIDE = 25;
constexpr int KEYBOARD_PROFILE_COUNT = 16;

using KeyboardSettingsWindow = uint8_t[KEYBOARD_SETTINGS_WINDOW_SIZE];

// What a settings record gives back. Out-of-range bytes are brought into
// range here, where they enter: a mode from KEYBOARD_FIRST_HOST_MODE on
// reads as KEYBOARD_NO_EFFECT_MODE, a brightness or speed byte above the
// top level 4 as 4.
struct KeyboardSettingsReadBack {
    LightInfoRecord light;  // speed in the profile's form
    uint8_t wFlag;
    uint8_t key6Flag;
    uint8_t winFlag;
};

// System words as the profile holds them: word 0 RepeatDelay:Repeat,
// word 1 PollingRate:Key6Flag, word 2 WinFlag:WFlag (high:low).
void BuildKeyboardSettingsWindow(uint8_t profileByte, const LightInfoRecord& light,
                                 const SystemWords& system, KeyboardSettingsWindow& record);
KeyboardSettingsReadBack ReadKeyboardSettingsWindow(const KeyboardSettingsWindow& record);
// The system words with the three flags the record carries replaced.
SystemWords WithReadBackFlags(const SystemWords& system, const KeyboardSettingsReadBack& readBack);
