/*
 * Converts between the host's light, DPI and system values and the byte layout of the mouse's
 * settings record. BuildMouseSettingsBlock starts from a zeroed block and fills in the named
 * offsets, so bytes without a name go out as 0. ReadMouseSettingsBlock takes back just the light
 * fields and the active stage. Both hold brightness and speed in range and turn speed into
 * slowness or back, so the two must change together.
 */
#include "devices/mouse/mouse_settings_block.h"

#include "devices/light_pacing.h"
#include "devices/mouse/mouse_system_values.h"

namespace {

// Modes from here on are the host's light-step lists; the mouse shows its
// first mode meanwhile.
constexpr uint8_t FIRST_HOST_MODE = 9;

// Offsets within one profile's record. Stages start at 14 and PutStage writes nine bytes for each,
// so five of them end at byte 58, right before BYTE_FLAG.
enum MouseSettingsByte : size_t {
    BYTE_FIRST = 0,
    BYTE_MODE = 1,
    BYTE_BRIGHTNESS = 2,
    BYTE_SLOWNESS = 3,
    BYTE_DIRECTION = 4,
    BYTE_COLORFUL = 5,
    BYTE_RED = 6,
    BYTE_GREEN = 7,
    BYTE_BLUE = 8,
    BYTE_REPORT_RATE = 11,
    BYTE_ACTIVE_STAGE = 12,
    BYTE_STAGES = 14,
    BYTE_FLAG = 59,
    BYTE_SCREEN_WIDTH = 60,
    BYTE_SCREEN_HEIGHT = 62,
    BYTE_CORRECT_MIN_SQUARE = 64,
    BYTE_CORRECT_PIXEL_THRESHOLD = 65,
};

// Low byte first: 1920 (0x0780) is stored as 0x80, 0x07.
void PutWord(uint8_t* bytes, int value)
{
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The order of this array is the stage's byte order in the record.
void PutStage(uint8_t* bytes, const DpiStageRecord& stage)
{
    const uint8_t fields[] = {stage.enabled, stage.separateXY, stage.dpiXLow, stage.dpiXHigh,
                              stage.dpiYLow, stage.dpiYHigh,   stage.red,     stage.green,
                              stage.blue};
    for (size_t index = 0; index < sizeof(fields); ++index) {
        bytes[index] = fields[index];
    }
}

}  // namespace

MouseSettingsBlock BuildMouseSettingsBlock(const MouseSettingsSource& source)
{
    MouseSettingsBlock block;
    uint8_t* bytes = block.Bytes;
    const LightInfoRecord& light = source.light;
    bytes[BYTE_FIRST] = source.first;
    // A host mode such as 9 is stored as 0, so reading the block back does not return the host's
    // mode.
    bytes[BYTE_MODE] = light.mode >= FIRST_HOST_MODE ? 0 : light.mode;
    bytes[BYTE_BRIGHTNESS] = ClampLightLevel(light.brightness);
    // The byte counts the other way: speed 3 is stored as 1. Clamping first keeps the subtraction
    // from going below 0 and wrapping in the byte.
    bytes[BYTE_SLOWNESS] = static_cast<uint8_t>(LIGHT_MAX_SPEED - ClampLightLevel(light.speed));
    bytes[BYTE_DIRECTION] = light.direction;
    bytes[BYTE_COLORFUL] = light.colorful;
    bytes[BYTE_RED] = light.red;
    bytes[BYTE_GREEN] = light.green;
    bytes[BYTE_BLUE] = light.blue;
    bytes[BYTE_REPORT_RATE] = static_cast<uint8_t>(MouseSettingValue(source.system, MouseSetting::PollingRate));
    bytes[BYTE_ACTIVE_STAGE] = static_cast<uint8_t>(source.activeStage);
    // Stages past the fifth are ignored, as they would run into the flag and screen size; absent
    // ones stay zero.
    for (size_t stage = 0; stage < source.stages.size() && stage < MOUSE_SETTINGS_STAGE_COUNT; ++stage) {
        PutStage(bytes + BYTE_STAGES + stage * sizeof(DpiStageRecord), source.stages[stage]);
    }
    bytes[BYTE_FLAG] = source.flag;
    PutWord(bytes + BYTE_SCREEN_WIDTH, source.screenWidth);
    PutWord(bytes + BYTE_SCREEN_HEIGHT, source.screenHeight);
    // The first selected entry supplies the correction; with none selected both bytes stay 0.
    for (const CorrectInfoEntry& entry : source.correction) {
        if (entry.selected != 0) {
            bytes[BYTE_CORRECT_MIN_SQUARE] = entry.minimumSquare;
            bytes[BYTE_CORRECT_PIXEL_THRESHOLD] = entry.pixelThreshold;
            break;
        }
    }
    return block;
}

// Direction is not taken from the block and keeps its starting value in the result.
MouseSettingsReadBack ReadMouseSettingsBlock(const MouseSettingsBlock& block)
{
    const uint8_t* bytes = block.Bytes;
    MouseSettingsReadBack readBack;
    LightInfoRecord& light = readBack.light;
    light.mode = bytes[BYTE_MODE];
    light.brightness = ClampLightLevel(bytes[BYTE_BRIGHTNESS]);
    light.speed = static_cast<uint8_t>(LIGHT_MAX_SPEED - ClampLightLevel(bytes[BYTE_SLOWNESS]));
    light.colorful = bytes[BYTE_COLORFUL];
    light.red = bytes[BYTE_RED];
    light.green = bytes[BYTE_GREEN];
    light.blue = bytes[BYTE_BLUE];
    readBack.activeStage = bytes[BYTE_ACTIVE_STAGE];
    return readBack;
}
