/*
 * Copies a profile switch made on the mouse into the mirror.
 */
#include "devices/mouse/mouse_device_notify.h"

#include "devices/profile_switch_usage.h"

bool ApplyMouseDeviceNotify(int usage, bool channelOpen, MouseSettingsMirror& mirror)
{
    if (!channelOpen || !IsProfileSwitchUsage(usage)) {
        return false;
    }
    // Usage 0x1123 gives profile 3 here and stage 2 below.
    mirror.profile = static_cast<std::uint8_t>(usage & 0x0F);
    if (ProfileSwitchCarriesStage(usage)) {
        mirror.activeStage = static_cast<std::uint8_t>((usage >> 4) & 0x0F);
    }
    return true;
}
