#pragma once
// The settings record a mouse pad or a headset keeps per on-device profile:
// 21 bytes at profile x 25 in its settings memory, whose byte 0 is the
// current on-device profile. The host reads a 26-byte window and keeps the
// first 21 bytes; it owns the light bytes and carries the others as read.
//
// byte 0      on-device profile number
// byte 1      light mode (0-8 on these devices)
// byte 2      brightness level 0-4
// byte 3      speed 0-4 as the host counts it; the device stores 4 - speed
// byte 4      the device's, kept as read
// byte 5      colourful flag
// bytes 6-8   red, green, blue
// bytes 9-20  the device's, kept as read

#include <cstddef>
#include <cstdint>

#include "device_link/light_info_record.h"

constexpr size_t LIGHT_SETTINGS_BLOCK_SIZE = 21;
constexpr size_t LIGHT_SETTINGS_READ_WINDOW = 26;
constexpr int LIGHT_SETTINGS_STRIDE = 25;
// Modes above this are the host's own; the device is sent mode 0 for them.
constexpr uint8_t LIGHT_SETTINGS_TOP_DEVICE_MODE = 8;

enum LightSettingsByte : size_t {
    BLOCK_BYTE_PROFILE = 0,
    BLOCK_BYTE_MODE = 1,
    BLOCK_BYTE_BRIGHTNESS = 2,
    BLOCK_BYTE_SPEED = 3,
    BLOCK_BYTE_COLORFUL = 5,
    BLOCK_BYTE_RED = 6,
    BLOCK_BYTE_GREEN = 7,
    BLOCK_BYTE_BLUE = 8,
};

struct LightSettingsBlock {
    uint8_t bytes[LIGHT_SETTINGS_BLOCK_SIZE] = {};

    uint8_t Mode() const { return bytes[BLOCK_BYTE_MODE]; }
    uint8_t Speed() const { return bytes[BLOCK_BYTE_SPEED]; }
    uint8_t Profile() const { return bytes[BLOCK_BYTE_PROFILE]; }
};

// Where profile p's record lies in the settings memory.
inline int LightSettingsOffset(int profile)
{
    return profile * LIGHT_SETTINGS_STRIDE;
}

// The block of on-device profile `profile` from the window read at its offset.
LightSettingsBlock DecodeLightSettingsBlock(uint8_t profile,
                                            const uint8_t (&window)[LIGHT_SETTINGS_READ_WINDOW]);

// The light bytes from the live light state; the device's bytes stay.
void PutLightIntoBlock(const LightInfoRecord& light, LightSettingsBlock& block);

// The 21 bytes the device is sent: speed turned back into the device's
// count, and mode 0 for a mode the device does not have.
void EncodeLightSettingsBlock(const LightSettingsBlock& block,
                              uint8_t (&wire)[LIGHT_SETTINGS_BLOCK_SIZE]);
