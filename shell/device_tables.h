#pragma once
// What the program serves, decided by data: the kinds of device with their
// selector entry and page, the HID interfaces claimed for them and the items
// the update check asks about. A test may put other tables in place (more
// kinds brought into play with fake ids); the shipped build uses its own.

#include <cstddef>
#include <cstdint>

#include "device_link/device_identity.h"
#include "platform/duilib/dui_string.h"

struct DeviceKindEntry {
    CDuiString OptionLayout;
    CDuiString TabHeaderControl;
    CDuiString PowerSwitchControl;
    CDuiString KindName;  // also the kind's data folder
    int32_t DefaultLightIndex = 0;
    int32_t VendorId = 0;
    int32_t ProductId = 0;
    int32_t DeviceType = 0;
    int32_t SubType = 0;
};

struct DeviceLayoutEntry {
    int32_t LedCount = 0;
    int32_t KeyCount = 0;
    int32_t PowerDisplay = 0;
    int32_t LogoLedIndex = -1;
    CDuiString PageLayout;
    CDuiString LightListBaseName;
};

struct UpdateDescriptor {
    int32_t Kind = 0;  // 0 the application, else a device row
    int32_t KeyNumber = 0;
    int32_t Version = 0;  // filled at run time; 0 is not offered
    CDuiString Brand;
    CDuiString FirmwareCode;
    CDuiString Model;
    CDuiString ModelName;
    CDuiString VersionText;
};

// The four tables as one set. Kind and layout rows share their numbers, so
// both have KindCount rows.
struct DeviceTableSet {
    const DeviceKindEntry* Kinds = nullptr;
    const DeviceLayoutEntry* Layouts = nullptr;
    size_t KindCount = 0;
    const DeviceIdentity* Interfaces = nullptr;
    size_t InterfaceCount = 0;
    const UpdateDescriptor* Updates = nullptr;
    size_t UpdateCount = 0;
};

extern const DeviceKindEntry DeviceKindTable[4];
extern const DeviceLayoutEntry DeviceLayoutTable[4];
extern const DeviceIdentity HidInterfaceMatchTable[2];
extern const UpdateDescriptor UpdateDescriptorTable[4];

const DeviceTableSet& ShippedDeviceTables();

// The first kind row with these four key values, else -1.
int FindDeviceOptionRow(const DeviceTableSet& tables, int vendorId, int productId, int deviceType,
                        int subType);
// The first interface row with these four values, else -1.
int FindSupportedDeviceRow(const DeviceTableSet& tables, int vendorId, int productId,
                           int deviceType, int subType);
