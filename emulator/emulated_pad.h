#pragma once
// The emulated lit mouse pad: the shared light-device firmware plus device
// information (read when the pad comes online) and light frames of 15 RGB
// triples (45 bytes from offset 0), kept for inspection.

#include <array>
#include <vector>

#include "emulator/emulated_light_device.h"

extern const char* const PAD_DEVICE_INFO;
extern const char* const PAD_FRAME;

constexpr size_t PAD_LED_COUNT = 15;

struct RgbTriple {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
};

class EmulatedPad : public EmulatedLightDevice {
public:
    EmulatedPad(DeviceEmulator& bus, const LightDeviceIds& ids);

    // Frames begun (a chunk at offset 0) and the last frame as LED colours.
    int Frames() const;
    std::vector<RgbTriple> FrameColors() const;

private:
    int m_frames = 0;
};
