/*
 * Tells profile switches by the second byte alone: 0x1023 is a switch without a stage, 0x1123 one
 * with a stage.
 */
#include "devices/profile_switch_usage.h"

namespace {

constexpr int PROFILE_SWITCH = 0x10;
constexpr int PROFILE_AND_STAGE_SWITCH = 0x11;

int HighByte(int usage)
{
    return (usage >> 8) & 0xFF;
}

}  // namespace

bool IsProfileSwitchUsage(int usage)
{
    return HighByte(usage) == PROFILE_SWITCH || HighByte(usage) == PROFILE_AND_STAGE_SWITCH;
}

bool ProfileSwitchCarriesStage(int usage)
{
    return HighByte(usage) == PROFILE_AND_STAGE_SWITCH;
}
