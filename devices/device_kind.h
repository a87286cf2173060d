#pragma once
// One row per kind of device: what the program does differently for a
// mouse, a keyboard, a mouse pad or a headset is read from its row, so a new
// kind is one more row.
//
// The kind's page layout, key and LED counts, data folder and selector entry
// layout are the device tables' (shell/device_tables.h): their kind and
// layout rows of the row's DeviceType.

#include <windows.h>

#include <vector>

#include "devices/light_pacing.h"
#include "devices/sync_usage.h"
#include "panels/light_layout_rules.h"

// What a profile reset writes besides the settings, and when the key
// assignment panel of the page is hidden: before the writes or after them.
enum class ResetKeyWrite { None, HidePanelThenWrite, WriteThenHidePanel };

struct DeviceKind {
    // Its interfaces: the type of its slots by cable, which is also the
    // device object's type, and through its 2.4 GHz receiver (0: by cable only).
    int DeviceType;
    int ReceiverType;

    // The lines its attach writes when a slot of it comes, goes or is lost;
    // null writes nothing.
    const wchar_t* ArrivedLine;
    const wchar_t* RemovedLine;
    const wchar_t* LostLine;

    // Its page: whether a receiver slot finds its kind row as the cable type,
    // by its cable partner's ids; whether its device index is its kind row
    // (else it keeps -1); whether function page 4 is its key page (else its
    // light page).
    bool ReceiverSlotFindsCableRow;
    bool IndexedByKindRow;
    bool HasKeyPage;

    // Its light: whether switching the light output on gives the device the
    // direct-lighting command; the light thread's tick counting and the line
    // it writes when it ends.
    bool DirectLightingOnOutput;
    LightTickRule TickRule;
    const wchar_t* LightThreadEndText;

    // Its notifications: the delay of the read-back a read-back usage arms;
    // whether a profile-reset usage on its cable interface resets and reloads
    // the selected profile; what every other usage does. How long a stop of a
    // sync thread may take, and the line it writes.
    UINT ReadBackDelayMs;
    bool ResetsOnProfileReset;
    SyncActionKind OtherUsageAction;
    DWORD SyncStopWaitMs;
    const wchar_t* SyncThreadEndText;

    // Its selector entry's icons: the prefix of their file names, the same
    // for every sub-kind; or, where it is null, by sub-kind 0 and 1, any other
    // sub-kind keeping the icons the entry has.
    const wchar_t* IconPrefix;
    const wchar_t* IconPrefixBySubKind[2];

    // Whether the program lights it: its light output follows the
    // light-control switch. A kind that lights itself is left alone.
    bool FollowsLightControl = true;
    // Whether it has the custom light mode: custom colour groups, QUVA modes,
    // fill buttons and the per-key light pick (its class is the keyboard's).
    bool HasCustomLightMode = false;
    // What a profile reset writes (the macros and the key table) and when
    // the key panel is hidden.
    ResetKeyWrite ResetKeys = ResetKeyWrite::None;
    // Which groups of its lighting panel each light mode uses.
    LightLayoutRuleId LightLayout = LightLayoutRuleId::None;
    // Whether one of its keys must keep the left button: a key holding the
    // only left button cannot be picked for another function.
    bool KeepsLeftButtonKey = false;

    // It holds a key table and macros exactly when a profile reset writes
    // them.
    bool HasKeyTable() const { return ResetKeys != ResetKeyWrite::None; }
    bool HasReceiver() const { return ReceiverType != 0; }
    bool IsReceiverType(int type) const { return HasReceiver() && type == ReceiverType; }
};

// Null for a type that is no kind's own (a receiver type included).
const DeviceKind* FindDeviceKind(int deviceType);
// The kind a slot's type belongs to, its cable or its receiver type; null
// for none.
const DeviceKind* FindDeviceKindOfSlot(int slotType);
// A device object of no kind (a bare base object) behaves as a mouse pad.
const DeviceKind& DeviceKindOrDefault(int deviceType);

// Every kind, the shipped ones first.
std::vector<const DeviceKind*> AllDeviceKinds();

// Brings one more kind into play for the object's life (a kind not yet
// shipped, tried out with fake ids). The row is copied; its type must be no
// other kind's. Made and ended while no device thread runs.
class DeviceKindRegistration {
public:
    explicit DeviceKindRegistration(const DeviceKind& kind);
    ~DeviceKindRegistration();
    DeviceKindRegistration(const DeviceKindRegistration&) = delete;
    DeviceKindRegistration& operator=(const DeviceKindRegistration&) = delete;

private:
    DeviceKind m_kind;
};
