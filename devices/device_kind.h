#pragma once
// One row per kind of device: what the program does differently for a
// mouse, a keyboard, a mouse pad or a headset is read from its row, so a new
// kind is one more row.

#include <windows.h>

#include "devices/light_pacing.h"

struct DeviceKind {
    int DeviceType;    // the device object's type
    int ReceiverType;  // the type of its slots through the 2.4 GHz receiver; 0 none
    // The light thread's tick counting and the line it writes when it ends.
    LightTickRule TickRule;
    const wchar_t* LightThreadEndText;
    // How long a stop of a sync thread may take, and the line it writes.
    DWORD SyncStopWaitMs;
    const wchar_t* SyncThreadEndText;
};

// Null for a type that is no kind's own (a receiver type included).
const DeviceKind* FindDeviceKind(int deviceType);

// Every kind, for code that derives its own tables from them.
const DeviceKind* DeviceKindsBegin();
const DeviceKind* DeviceKindsEnd();
