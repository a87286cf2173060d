#pragma once
// Where a device's documents live: the per-user data folder under the local
// application-data folder, one sub-folder per device kind, and the read-only
// default documents beside the program. The folder strings end with a
// backslash; file names are appended directly.

#include "platform/duilib/dui_string.h"

// "<local application data>\QORANT\", created when missing.
CDuiString UserDataFolder();
// UserDataFolder() + model folder + "\", both levels created when missing.
CDuiString DeviceDataFolder(const CDuiString& modelFolder);
// The program folder + "DefaultData\".
CDuiString DefaultDataFolder();
// The profile template of a device kind: DefaultDataFolder() + model + ".Json".
CDuiString DefaultProfilePath(const CDuiString& modelFolder);

// Replaces the local application-data folder and the program folder (each
// given with its trailing backslash), so tests keep their files in a
// temporary folder; empty strings restore the system's folders.
void SetDataFolderRoots(const CDuiString& localAppData, const CDuiString& programFolder);
