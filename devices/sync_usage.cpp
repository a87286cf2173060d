/*
 * Turns a notification report into an action for the UI thread. SyncUsageOf reduces the decoded
 * report to one number, and SyncActionFor maps that number to an action and a delay using the
 * device kind's table row. FindSyncInterface uses the same row to say which link to listen on.
 */
#include "devices/sync_usage.h"

#include "devices/device_kind.h"

namespace {

constexpr UINT READ_BACK_AFTER_RESET_MS = 100;

}  // namespace

SyncAction SyncActionFor(int deviceType, int interfaceType, int usage)
{
    const DeviceKind* kind = FindDeviceKind(deviceType);
    // Covers the 0 that SyncUsageOf gives for an empty report, and device types without a row;
    // both yield the None action.
    if (usage < SYNC_USAGE_READ_BACK || kind == nullptr) {
        return {};
    }
    if (usage == SYNC_USAGE_READ_BACK) {
        return {SyncActionKind::ReadBack, kind->ReadBackDelayMs};
    }
    // Only the cable's notification interface asks for a reset.
    if (usage == SYNC_USAGE_PROFILE_RESET && kind->ResetsOnProfileReset &&
        interfaceType == kind->DeviceType) {
        return {SyncActionKind::ResetAndReload, READ_BACK_AFTER_RESET_MS};
    }
    // A profile reset that fails the test above also lands here, so 0x402 from a receiver gets the
    // kind's own action without delay.
    return {kind->OtherUsageAction, 0};
}

int SyncUsageOf(const std::vector<HidData>& decoded)
{
    if (decoded.empty()) {
        return 0;
    }
    const HidData& first = decoded.front();
    if (!first.IsButton) {
        // Keeps the low 16 bits, so a value of 0x10401 is read as usage 0x401.
        return static_cast<int>(first.ValueData.Value & 0xFFFF);
    }
    return first.ButtonData.Usages.empty() ? 0 : first.ButtonData.Usages.front();
}

std::optional<SyncInterfaceRow> FindSyncInterface(int deviceType, int interfaceType)
{
    // A kind's own notification interface is on the second channel's first
    // link, its receiver's on the second.
    const DeviceKind* kind = FindDeviceKind(deviceType);
    if (kind == nullptr) {
        return std::nullopt;
    }
    if (interfaceType == kind->DeviceType) {
        return SyncInterfaceRow{kind->DeviceType, interfaceType, 0, kind->SyncStopWaitMs};
    }
    if (kind->IsReceiverType(interfaceType)) {
        return SyncInterfaceRow{kind->DeviceType, interfaceType, 1, kind->SyncStopWaitMs};
    }
    return std::nullopt;
}
