#pragma once
// The headset's light frame: twelve 17-byte HID output reports, one per
// (target, channel) pair, each carrying one colour channel of LEDs 0-6 or of
// LEDs 7-12.
//
// byte 0       report id 0xFF
// byte 1       target 0x22 or 0x44
// byte 2       0xAA/0xAB/0xAC red/green/blue of LEDs 0-6,
//              0xAD/0xAE/0xAF red/green/blue of LEDs 7-12
// byte 3       0
// bytes 4-10   LEDs 0-6, or bytes 4-9 LEDs 7-12 with byte 10 0
// bytes 11-16  0
//
// A value is the channel scaled by the LED's brightness (x / 256,
// truncated), at most 247.

#include <array>
#include <cstddef>
#include <cstdint>

#include "devices/led_color.h"

constexpr size_t HEADSET_LED_REPORT_SIZE = 17;
constexpr size_t HEADSET_FRAME_REPORT_COUNT = 12;
constexpr size_t HEADSET_FRAME_LED_COUNT = 13;
constexpr uint8_t HEADSET_LED_REPORT_ID = 0xFF;
constexpr uint8_t HEADSET_CHANNEL_CAP = 247;
constexpr size_t HEADSET_REPORT_BYTE_TARGET = 1;
constexpr size_t HEADSET_REPORT_BYTE_CODE = 2;
constexpr size_t HEADSET_REPORT_BYTE_VALUES = 4;
// LEDs 0-6 in the first-half codes, 7-12 in the second-half codes.
constexpr size_t HEADSET_FIRST_HALF_LEDS = 7;

using HeadsetLedReport = std::array<uint8_t, HEADSET_LED_REPORT_SIZE>;
using HeadsetLedFrame = std::array<HeadsetLedReport, HEADSET_FRAME_REPORT_COUNT>;

struct HeadsetReportSlot {
    uint8_t target;
    uint8_t code;
};

// The (target, code) pair of each report, in the order they are sent.
extern const HeadsetReportSlot HEADSET_FRAME_ORDER[HEADSET_FRAME_REPORT_COUNT];

// An LED's channel as the headset takes it.
uint8_t HeadsetChannelValue(uint8_t channel, uint8_t brightness);

// The frame of the LED colours; LEDs the frame does not hold give 0.
void BuildHeadsetLedFrame(const LedColorFrame& leds, HeadsetLedFrame& frame);
