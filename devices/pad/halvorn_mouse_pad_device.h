#pragma once
// The lit mouse pad (device type 3): a light-only device whose frames go out
// through the command channel's light-frame command.

#include "device_link/basic_profile_data.h"
#include "devices/pad/halvorn_light_only_device.h"

class CHalvornMousePadDevice : public CHalvornLightOnlyDevice {
public:
    CHalvornMousePadDevice();
    ~CHalvornMousePadDevice() override;

    LPCTSTR GetClass() const override;

    // Device information first, then as every light-only device.
    void OnDeviceAttached() override;
    // Reads the device information in a session; the first failing
    // command's result, or 1. A failed read keeps the previous information.
    int ReadDeviceInfo();

private:
    CBasicProfiledata m_padProfile;
};

CControlUI* CreateHalvornMousePadDevice();
