/*
 * Decodes a raw status answer into named fields by way of a zeroed buffer, so the fixed byte
 * positions can be read whatever length was passed.
 */
#include "panels/power/power_status_report.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "panels/power/device_power_view.h"

namespace {

constexpr int LEVEL_BYTE = 0;
constexpr int CHARGE_BYTE = 1;
constexpr int PHONE_BYTE = 5;

}  // namespace

PowerStatusReport ReadPowerStatusReport(const uint8_t* bytes, int length)
{
    std::array<uint8_t, POWER_REPORT_BUFFER_SIZE> buffer{};
    // A null pointer or a negative length copies nothing; a length of 200 is cut to 64, the
    // buffer's size.
    const int copied = bytes != nullptr ? std::clamp(length, 0, POWER_REPORT_BUFFER_SIZE) : 0;
    if (copied > 0) {
        std::memcpy(buffer.data(), bytes, static_cast<size_t>(copied));
    }
    PowerStatusReport report;
    report.level = buffer[LEVEL_BYTE];
    report.charge = buffer[CHARGE_BYTE];
    report.wireless = buffer[POWER_REPORT_BYTE_WIRELESS] != 0;
    report.phoneType = buffer[PHONE_BYTE];
    return report;
}
