#pragma once
// The documents in a device's data folder that the device images carry,
// each read once per upload, so that the image's size and its content come
// from the same text even when a file changes meanwhile.

#include <vector>

#include "devices/images/macro_image.h"
#include "platform/duilib/dui_string.h"

// The macros of "macro.config" in list order, from each "<Guid>.mac". A
// macro whose file is missing or unreadable, or whose id could name a file
// outside the folder, has no events; no list, or an empty one, gives none.
std::vector<MacroImageEntry> ReadMacroEntries(const CDuiString& dataFolder);

// The shooting patterns of the four guns, "ShootData_0.Shoot" to
// "ShootData_3.Shoot"; a missing or unreadable file gives a gun of no events.
std::vector<MacroImageEntry> ReadShootEntries(const CDuiString& dataFolder);
