#pragma once
// What a device tells the power indicator beside its page: the device type
// and whether it shows its power once when the page is made, then each
// status report it reads. The
// indicator control implements it; the device only points to it.

#include <cstdint>

// The status answer: battery %, charge state, -, wireless flag, -, phone type.
constexpr int POWER_STATUS_REPORT_SIZE = 6;
constexpr int POWER_REPORT_BYTE_WIRELESS = 3;

class IDevicePowerView {
public:
    virtual ~IDevicePowerView() = default;
    // The second value is not used.
    virtual void SetDeviceType(int type, int unused) = 0;
    // Whether the device shows battery and link state at all.
    virtual void SetPowerVisible(bool visible) = 0;
    virtual void ShowPowerReport(const uint8_t* bytes, int length) = 0;
};
