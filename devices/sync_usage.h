#pragma once
// What a device asks for on its notification interface (its SyncUsage) and
// what the UI thread does about it, by device kind and interface.

#include <windows.h>

#include <optional>
#include <vector>

#include "device_link/hid_link.h"

constexpr int SYNC_USAGE_READ_BACK = 0x401;
constexpr int SYNC_USAGE_PROFILE_RESET = 0x402;

enum class SyncActionKind {
    None,
    ReadBack,          // arm the read-back timer after DelayMs
    ResetAndReload,    // reset the selected profile, load it, read back after DelayMs
    ProfileSwitched,   // the keyboard's profile-switch handler
    DeviceNotify       // the mouse's profile-switch handler
};

struct SyncAction {
    SyncActionKind Kind = SyncActionKind::None;
    UINT DelayMs = 0;

    bool operator==(const SyncAction& other) const
    {
        return Kind == other.Kind && DelayMs == other.DelayMs;
    }
};

// deviceType is the device object's type (1 keyboard, 2 mouse, 3 mouse pad,
// 7 headset); interfaceType the notification interface's row type.
SyncAction SyncActionFor(int deviceType, int interfaceType, int usage);

// The first usage of the first decoded control of a report; 0 without one.
int SyncUsageOf(const std::vector<HidData>& decoded);

// The notification interfaces a device kind has, each on one link of the
// device's second channel, and how long a stop of its sync thread may take.
struct SyncInterfaceRow {
    int DeviceType;
    int InterfaceType;
    int LinkIndex;  // 0 the channel's first link (cable), 1 its second (receiver)
    DWORD StopWaitMs;
};

// None when the device kind has no such notification interface.
std::optional<SyncInterfaceRow> FindSyncInterface(int deviceType, int interfaceType);
