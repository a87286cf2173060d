#pragma once
// The power indicator beside a device's page: battery level as a bar and a
// percentage, the charging image, the wireless logo of a mouse and the kind
// of phone lying on a mouse pad. The device hands it each status report;
// it keeps nothing but what its controls show.
//
// A report that finds any of its five display controls missing shows
// nothing, so a skin that leaves out the phone control shows no battery
// either.

#include <cstdint>

#include "panels/power/device_power_view.h"
#include "platform/duilib/layouts.h"

class CProgressUI;

class CMpDevicePowerUI : public CHorizontalLayoutUI, public IDevicePowerView {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    // An activation is told to the window as "selectchanged".
    bool Activate() override;

    // The second value is the kind row's sub-type, which the indicator does
    // not use.
    void SetDeviceType(int type, int subType) override;
    int GetDeviceType() const { return m_deviceType; }
    void SetPowerVisible(bool visible) override;
    // A status report of `length` bytes (a short one reads as padded with
    // zeros). A level above 100 shows as 100.
    void ShowPowerReport(const uint8_t* bytes, int length) override;

private:
    struct Display {
        CControlUI* value = nullptr;
        CProgressUI* progress = nullptr;
        CControlUI* status = nullptr;
        CControlUI* wirelessLogo = nullptr;
        CControlUI* phone = nullptr;
    };
    // False when any of the five is missing.
    bool FindDisplay();

    int m_deviceType = 0;
    CControlUI* m_powerLayout = nullptr;
    Display m_display;
};

CControlUI* CreateMpDevicePowerUI();
