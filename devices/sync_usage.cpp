#include "devices/sync_usage.h"

#include "device_link/device_identity.h"
#include "devices/device_kind.h"

namespace {

constexpr UINT KEYBOARD_MOUSE_READ_BACK_MS = 50;
constexpr UINT PAD_HEADSET_READ_BACK_MS = 500;
constexpr UINT READ_BACK_AFTER_RESET_MS = 100;

// A kind's own notification interface is on the second channel's first
// link, its receiver's on the second.
std::vector<SyncInterfaceRow> SyncInterfacesOfKinds()
{
    std::vector<SyncInterfaceRow> rows;
    for (const DeviceKind* kind = DeviceKindsBegin(); kind != DeviceKindsEnd(); ++kind) {
        rows.push_back({kind->DeviceType, kind->DeviceType, 0, kind->SyncStopWaitMs});
        if (kind->ReceiverType != 0) {
            rows.push_back({kind->DeviceType, kind->ReceiverType, 1, kind->SyncStopWaitMs});
        }
    }
    return rows;
}

SyncAction KeyboardAction(int interfaceType, int usage)
{
    if (usage == SYNC_USAGE_READ_BACK) {
        return {SyncActionKind::ReadBack, KEYBOARD_MOUSE_READ_BACK_MS};
    }
    if (usage == SYNC_USAGE_PROFILE_RESET && interfaceType == DEVICE_TYPE_KEYBOARD) {
        return {SyncActionKind::ResetAndReload, READ_BACK_AFTER_RESET_MS};
    }
    return {SyncActionKind::ProfileSwitched, 0};
}

SyncAction MouseAction(int usage)
{
    if (usage == SYNC_USAGE_READ_BACK) {
        return {SyncActionKind::ReadBack, KEYBOARD_MOUSE_READ_BACK_MS};
    }
    return {SyncActionKind::DeviceNotify, 0};
}

}  // namespace

SyncAction SyncActionFor(int deviceType, int interfaceType, int usage)
{
    if (usage < SYNC_USAGE_READ_BACK) {
        return {};
    }
    switch (deviceType) {
    case DEVICE_TYPE_KEYBOARD:
        return KeyboardAction(interfaceType, usage);
    case DEVICE_TYPE_MOUSE:
        return MouseAction(usage);
    case DEVICE_TYPE_MOUSE_PAD:
    case DEVICE_TYPE_HEADSET:
        if (usage == SYNC_USAGE_READ_BACK) {
            return {SyncActionKind::ReadBack, PAD_HEADSET_READ_BACK_MS};
        }
        return {};
    default:
        return {};
    }
}

int SyncUsageOf(const std::vector<HidData>& decoded)
{
    if (decoded.empty()) {
        return 0;
    }
    const HidData& first = decoded.front();
    if (!first.IsButton) {
        return static_cast<int>(first.ValueData.Value & 0xFFFF);
    }
    return first.ButtonData.Usages.empty() ? 0 : first.ButtonData.Usages.front();
}

const SyncInterfaceRow* FindSyncInterface(int deviceType, int interfaceType)
{
    static const std::vector<SyncInterfaceRow> rows = SyncInterfacesOfKinds();
    for (const SyncInterfaceRow& row : rows) {
        if (row.DeviceType == deviceType && row.InterfaceType == interfaceType) {
            return &row;
        }
    }
    return nullptr;
}
