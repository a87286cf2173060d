#pragma once
// Builds, once at start, a device page with its selector entry and power
// control for every kind of device the tables serve; all start hidden. The
// device object is the page. The three containers ("device_switch",
// "device_power_switch", "device_select_layout") must start empty: a page's
// index, its power control's index and its entry's position then agree.

#include <windows.h>

#include <functional>
#include <vector>

#include "panels/power/device_power_view.h"
#include "platform/duilib/duilib.h"
#include "shell/device_lists.h"
#include "shell/device_slot_table.h"
#include "shell/device_tables.h"

extern const wchar_t* const DEVICE_POWER_LAYOUT;

struct DevicePageSetup {
    const DeviceTableSet* Tables = nullptr;
    const CDeviceSlotTable* Slots = nullptr;
    DeviceLists* Devices = nullptr;
    // The main window's power controls, in page order; may be null.
    std::vector<IDevicePowerView*>* PowerControls = nullptr;
    CPaintManagerUI* Manager = nullptr;
    HWND MainWindow = nullptr;
    CDuiString ProfileBaseName;
    // Builds the controls of one layout file; null when it cannot.
    std::function<CControlUI*(const CDuiString& layout)> BuildLayout;
};

void CreateAllDevicePages(const DevicePageSetup& setup);
