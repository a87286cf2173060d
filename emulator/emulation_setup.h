#pragma once
// Puts emulated devices on the HID seam for the whole run, for the demo and
// for runs without hardware: kinds is a list such as "keyboard" (the value of
// QORANT_EMULATE). False, with the Windows table left in place, when a kind
// is unknown. Call before any link opens.

#include <string>

bool InstallEmulatedDevices(const std::wstring& kinds);
