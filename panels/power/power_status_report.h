#pragma once
// The answer of a device's status command, as the power indicator reads it:
// byte 0 the battery level in percent, byte 1 the charge state, byte 3 the
// wireless flag (set by the host from its own link), byte 5 the kind of
// phone lying on a mouse pad; bytes 2 and 4 are not shown.

#include <cstdint>

constexpr int POWER_REPORT_BUFFER_SIZE = 64;

// Byte 1.
constexpr uint8_t POWER_CHARGED = 0;
constexpr uint8_t POWER_CHARGING = 1;
constexpr uint8_t POWER_ON_BATTERY = 2;

// Byte 5.
constexpr uint8_t PHONE_IPHONE = 1;
constexpr uint8_t PHONE_SAMSUNG = 2;
constexpr uint8_t PHONE_OTHER = 3;

struct PowerStatusReport {
    uint8_t level = 0;
    uint8_t charge = 0;
    bool wireless = false;
    uint8_t phoneType = 0;
};

// The first min(length, 64) bytes; the bytes a short report lacks read as 0.
PowerStatusReport ReadPowerStatusReport(const uint8_t* bytes, int length);
