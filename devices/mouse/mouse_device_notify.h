#pragma once
// A profile (and DPI stage) switched on the mouse itself: the usage its
// notification interface reports, applied to the settings mirror.

#include <cstdint>

#include "device_link/light_info_record.h"

// The mouse's state as the device has it: on-device profile, active DPI
// stage and the light fields of its settings record (mode, brightness,
// speed, colourful flag, colour). The light thread paces by its mode and speed.
struct MouseSettingsMirror {
    std::uint8_t profile = 0;
    std::uint8_t activeStage = 0;
    LightInfoRecord light = {};
};

// Usages 0x10p0 and 0x11sp make on-device profile p current, 0x11sp also
// DPI stage s. True when the mirror took the usage (the page is to show the
// profile); false, with the mirror unchanged, for any other usage or while
// the command channel is closed.
bool ApplyMouseDeviceNotify(int usage, bool channelOpen, MouseSettingsMirror& mirror);
