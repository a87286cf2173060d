#pragma once
// The mouse's record in its settings memory: the light state, the report
// rate, the DPI stages, the screen size and the sensor correction. Profile
// p's record starts at p x 128; the host writes its first 66 bytes and reads
// 71. Byte 0 of the memory, read alone, is the current on-device profile.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device_link/light_info_record.h"
#include "device_link/mouse_profile_data.h"
#include "device_link/system_words.h"

constexpr size_t MOUSE_SETTINGS_READ_SIZE = 71;
constexpr size_t MOUSE_SETTINGS_WRITE_SIZE = 66;
constexpr int MOUSE_SETTINGS_STRIDE = 128;
constexpr size_t MOUSE_SETTINGS_STAGE_COUNT = 5;

struct MouseSettingsBlock {
    uint8_t Bytes[MOUSE_SETTINGS_READ_SIZE] = {};
};

// What a settings write is made of: the profile's parts and the caller's.
struct MouseSettingsSource {
    LightInfoRecord light = {};
    std::vector<DpiStageRecord> stages;
    int activeStage = 0;
    SystemWords system = {};
    std::vector<CorrectInfoEntry> correction;
    uint8_t first = 0;
    uint8_t flag = 1;
    int screenWidth = 0;
    int screenHeight = 0;
};

// What a read gives back: the light fields the block carries and the active
// DPI stage.
struct MouseSettingsReadBack {
    LightInfoRecord light = {};
    uint8_t activeStage = 0;
};

// Speed and brightness travel within 0-4 both ways: a profile's or the
// device's value above 4 counts as 4 (the device's byte 3 above 4 as speed 0).
MouseSettingsBlock BuildMouseSettingsBlock(const MouseSettingsSource& source);
MouseSettingsReadBack ReadMouseSettingsBlock(const MouseSettingsBlock& block);
