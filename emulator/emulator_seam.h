#pragma once
// The HID seam's emulator table: SetupAPI enumeration, files, overlapped
// requests, HidD_ queries and HidP_ parsing, all answered by one
// DeviceEmulator. The link above it is the shipped code.

#include "device_link/hid_seam.h"
#include "emulator/device_emulator.h"

const HidSeam& EmulatorHidSeam();

// Routes the seam to the emulator until RemoveEmulatorSeam; one at a time.
void InstallEmulatorSeam(DeviceEmulator& emulator);
void RemoveEmulatorSeam();

// Installs for one scope (a test's fixture), restoring the Windows table.
class EmulatorSeamScope {
public:
    explicit EmulatorSeamScope(DeviceEmulator& emulator) { InstallEmulatorSeam(emulator); }
    ~EmulatorSeamScope() { RemoveEmulatorSeam(); }
    EmulatorSeamScope(const EmulatorSeamScope&) = delete;
    EmulatorSeamScope& operator=(const EmulatorSeamScope&) = delete;
};
