#pragma once
// Names that documents in the user-writable data folder give for other files
// beside them. Such a name must stay a plain file in that folder: no folder
// part, no drive, no way up, and no DOS device name, which Windows opens as
// the device (a serial port, the console, the null device) whatever folder
// or extension is put around it.

#include "platform/duilib/dui_string.h"

bool IsBareFileName(const CDuiString& name);
