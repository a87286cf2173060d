/*
 * Translates between the profile's light record and system words and the byte record kept in the
 * keyboard's settings memory. Building and reading use the same offsets and the same corrections
 * for mode, brightness and speed, so a change to one has to be mirrored in the other. Reading
 * yields the light and three flags, which WithReadBackFlags then merges into the existing system
 * words.
 */
#include "devices/keyboard/keyboard_settings_window.h"

#include <cstring>

#include "devices/keyboard/keyboard_system_values.h"
#include "devices/light_pacing.h"

namespace {

enum SettingsByte : size_t {
    BYTE_PROFILE = 0,
    BYTE_MODE = 1,
    BYTE_BRIGHTNESS = 2,
    BYTE_SPEED = 3,  // 4 - speed
    BYTE_DIRECTION = 4,
    BYTE_COLORFUL = 5,
    BYTE_RED = 6,
    BYTE_GREEN = 7,
    BYTE_BLUE = 8,
    BYTE_QUVA_MODE = 18,
    BYTE_W_FLAG = 19,
    BYTE_KEY6_FLAG = 20,
    BYTE_WIN_FLAG = 21,
    BYTE_POLLING_RATE = 22,
    // The last byte of the record. With a stride of 25 it shares its place with byte 0 of the next
    // profile's record: byte 25 of profile 0 is byte 0 of profile 1.
    BYTE_CUSTOM_GROUP = 25,
};

// The host's own modes mean nothing to the keyboard, in either direction.
uint8_t KeyboardMode(uint8_t mode)
{
    return mode >= KEYBOARD_FIRST_HOST_MODE ? static_cast<uint8_t>(KEYBOARD_NO_EFFECT_MODE) : mode;
}

uint8_t LowByte(int value)
{
    return static_cast<uint8_t>(value);
}

}  // namespace

void BuildKeyboardSettingsWindow(uint8_t profileByte, const LightInfoRecord& light,
                                 const SystemWords& system, KeyboardSettingsWindow& record)
{
    // Bytes 9 to 17, 23 and 24 have no field here and stay 0. sizeof gives all 26 bytes because
    // record is a reference to the array, not a pointer.
    std::memset(record, 0, sizeof(record));
    record[BYTE_PROFILE] = profileByte;
    record[BYTE_MODE] = KeyboardMode(light.mode);
    record[BYTE_BRIGHTNESS] = ClampLightLevel(light.brightness);
    // The level is clamped before the subtraction; otherwise a speed of 7 would give -3 and be
    // stored as 253. Speed 3 is stored as 1.
    record[BYTE_SPEED] = static_cast<uint8_t>(LIGHT_MAX_SPEED - ClampLightLevel(light.speed));
    record[BYTE_DIRECTION] = light.direction;
    record[BYTE_COLORFUL] = light.colorful;
    record[BYTE_RED] = light.red;
    record[BYTE_GREEN] = light.green;
    record[BYTE_BLUE] = light.blue;
    record[BYTE_QUVA_MODE] = light.quvaMode;
    record[BYTE_W_FLAG] = LowByte(KeyboardSettingValue(system, KeyboardSetting::WFlag));
    record[BYTE_KEY6_FLAG] = LowByte(KeyboardSettingValue(system, KeyboardSetting::Key6Flag));
    record[BYTE_WIN_FLAG] = LowByte(KeyboardSettingValue(system, KeyboardSetting::WinFlag));
    record[BYTE_POLLING_RATE] = LowByte(KeyboardSettingValue(system, KeyboardSetting::PollingRate));
    record[BYTE_CUSTOM_GROUP] = light.customGroup;
}

KeyboardSettingsReadBack ReadKeyboardSettingsWindow(const KeyboardSettingsWindow& record)
{
    // Light fields that have no byte in the record, such as present, keep what this initialisation
    // gives them.
    KeyboardSettingsReadBack readBack = {};
    LightInfoRecord& light = readBack.light;
    light.mode = KeyboardMode(record[BYTE_MODE]);
    light.brightness = ClampLightLevel(record[BYTE_BRIGHTNESS]);
    // The same reversal as in building: byte 1 reads as speed 3, and byte 9 is clamped to 4 and
    // reads as speed 0.
    light.speed = static_cast<uint8_t>(LIGHT_MAX_SPEED - ClampLightLevel(record[BYTE_SPEED]));
    light.direction = record[BYTE_DIRECTION];
    light.colorful = record[BYTE_COLORFUL];
    light.red = record[BYTE_RED];
    light.green = record[BYTE_GREEN];
    light.blue = record[BYTE_BLUE];
    light.quvaMode = record[BYTE_QUVA_MODE];
    light.customGroup = record[BYTE_CUSTOM_GROUP];
    readBack.wFlag = record[BYTE_W_FLAG];
    readBack.key6Flag = record[BYTE_KEY6_FLAG];
    readBack.winFlag = record[BYTE_WIN_FLAG];
    return readBack;
}

// Each step replaces one half of a word, so the polling rate beside the six-key flag survives, as
// does word 0 with the repeat rate and delay. The caller's words are not changed.
SystemWords WithReadBackFlags(const SystemWords& system, const KeyboardSettingsReadBack& readBack)
{
    SystemWords words = WithKeyboardSetting(system, KeyboardSetting::Key6Flag, readBack.key6Flag);
    words = WithKeyboardSetting(words, KeyboardSetting::WFlag, readBack.wFlag);
    return WithKeyboardSetting(words, KeyboardSetting::WinFlag, readBack.winFlag);
}
