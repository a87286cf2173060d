/*
 * Converts the settings record between the device's count of speed and the host's. Decoding turns
 * speed on the way in and encoding turns it on the way out, so a block holds host speed and only
 * the wire array holds device speed.
 */
#include "devices/pad/light_settings_block.h"

#include <cstring>

namespace {

// The device counts speed down from 4; the same turn maps either way.
uint8_t TurnSpeed(uint8_t speed)
{
    // Host 1 becomes 3 and 3 becomes 1 again. A byte above 4 wraps, 5 to 255, and still turns back
    // to 5.
    return static_cast<uint8_t>(4 - speed);
}

}  // namespace

LightSettingsBlock DecodeLightSettingsBlock(uint8_t profile,
                                            const uint8_t (&window)[LIGHT_SETTINGS_READ_WINDOW])
{
    LightSettingsBlock block;
    std::memcpy(block.bytes, window, LIGHT_SETTINGS_BLOCK_SIZE);
    block.bytes[BLOCK_BYTE_PROFILE] = profile;
    block.bytes[BLOCK_BYTE_SPEED] = TurnSpeed(block.bytes[BLOCK_BYTE_SPEED]);
    return block;
}

void PutLightIntoBlock(const LightInfoRecord& light, LightSettingsBlock& block)
{
    block.bytes[BLOCK_BYTE_MODE] = light.mode;
    block.bytes[BLOCK_BYTE_BRIGHTNESS] = light.brightness;
    block.bytes[BLOCK_BYTE_SPEED] = light.speed;
    block.bytes[BLOCK_BYTE_COLORFUL] = light.colorful;
    block.bytes[BLOCK_BYTE_RED] = light.red;
    block.bytes[BLOCK_BYTE_GREEN] = light.green;
    block.bytes[BLOCK_BYTE_BLUE] = light.blue;
}

void EncodeLightSettingsBlock(const LightSettingsBlock& block,
                              uint8_t (&wire)[LIGHT_SETTINGS_BLOCK_SIZE])
{
    std::memcpy(wire, block.bytes, LIGHT_SETTINGS_BLOCK_SIZE);
    wire[BLOCK_BYTE_SPEED] = TurnSpeed(block.bytes[BLOCK_BYTE_SPEED]);
    // Only the wire copy changes: mode 8 is sent as 8 and mode 9 as 0, while the block still says
    // 9.
    if (block.bytes[BLOCK_BYTE_MODE] > LIGHT_SETTINGS_TOP_DEVICE_MODE) {
        wire[BLOCK_BYTE_MODE] = 0;
    }
}
