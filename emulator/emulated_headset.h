#pragma once
// The emulated headset: the shared light-device firmware (no device
// information, no light frames) and its LED output: 17-byte output reports
// with report id 0xFF, twelve to a frame in a fixed (target, code) order,
// each carrying one colour channel of LEDs 0-6 or 7-12. The headset checks
// every report (order, zero padding, values at most 247), assembles the
// frame after the twelfth and can refuse a chosen report of each frame.

#include <vector>

#include "emulator/emulated_light_device.h"
#include "emulator/emulated_pad.h"

constexpr size_t HEADSET_LED_COUNT = 13;
constexpr int NO_REFUSED_REPORT = -1;

struct HeadsetOutputCounters {
    int Reports = 0;         // output reports set, refused ones included
    int Frames = 0;          // twelve reports in a row
    int Malformed = 0;       // wrong length or report id (refused)
    int OrderFaults = 0;     // (target, code) not the one due
    int PaddingFaults = 0;   // a byte that must be 0 is not
    int CapFaults = 0;       // a value above 247
    int Refused = 0;
};

class EmulatedHeadset : public EmulatedLightDevice {
public:
    EmulatedHeadset(DeviceEmulator& bus, const LightDeviceIds& ids);

    // The report at this position of every frame is refused (-1: none).
    void RefuseReport(int position);
    HeadsetOutputCounters OutputCounters() const;
    // The last whole frame as LED colours.
    std::vector<RgbTriple> FrameColors() const;

private:
    bool TakeReport(const uint8_t* report, size_t length);
    void CheckAndStore(const uint8_t* report);

    HeadsetOutputCounters m_counters;
    int m_refusedPosition = NO_REFUSED_REPORT;
    size_t m_position = 0;
    std::vector<RgbTriple> m_assembling = std::vector<RgbTriple>(HEADSET_LED_COUNT);
    std::vector<RgbTriple> m_lastFrame = std::vector<RgbTriple>(HEADSET_LED_COUNT);
};
