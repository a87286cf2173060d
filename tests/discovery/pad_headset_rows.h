#pragma once
// Table rows with obviously fake ids that serve the emulated mouse pad and
// headset: each one's command and notification interfaces on its cable. The
// shipped tables stay as they are.

#include <vector>

#include "device_link/device_identity.h"
#include "emulator/emulated_light_device.h"
#include "tests/discovery/fake_device_tables.h"

constexpr uint16_t FAKE_LIGHT_DEVICE_VENDOR_ID = 0xFADE;
constexpr uint16_t FAKE_PAD_PRODUCT_ID = 0x0D03;
constexpr uint16_t FAKE_HEADSET_PRODUCT_ID = 0x0D07;

inline LightDeviceIds FakeLightDeviceIds(uint16_t productId, const wchar_t* instance)
{
    LightDeviceIds ids;
    ids.VendorId = FAKE_LIGHT_DEVICE_VENDOR_ID;
    ids.ProductId = productId;
    ids.InterfaceNumber = 2;
    ids.CommandUsagePage = 0xFF1C;
    ids.CommandUsage = 0x92;
    ids.Instance = instance;
    return ids;
}

inline DeviceIdentity LightDeviceRow(const LightDeviceIds& ids, int deviceType, int subType)
{
    const bool command = subType == DEVICE_SUBTYPE_COMMAND;
    DeviceIdentity row;
    row.VendorId = ids.VendorId;
    row.ProductId = ids.ProductId;
    row.InterfaceNumber = static_cast<uint16_t>(ids.InterfaceNumber);
    row.CollectionNumber = static_cast<uint16_t>(command ? ids.CommandCollection : ids.NotificationCollection);
    row.DeviceType = static_cast<uint16_t>(deviceType);
    row.SubType = static_cast<uint16_t>(subType);
    row.UsagePage = command ? ids.CommandUsagePage : ids.NotificationUsagePage;
    row.Usage = command ? ids.CommandUsage : ids.NotificationUsage;
    // By cable only: no receiver link to pair with.
    row.HasPartner = 0;
    return row;
}

// The shipped tables with the pad's and the headset's kind rows given the
// fake ids and their interface rows in place of the keyboard's.
class FakePadHeadsetTables : public FakeDeviceTables {
public:
    FakePadHeadsetTables(const LightDeviceIds& pad, const LightDeviceIds& headset)
    {
        GiveIds(DEVICE_TYPE_MOUSE_PAD, pad.VendorId, pad.ProductId);
        GiveIds(DEVICE_TYPE_HEADSET, headset.VendorId, headset.ProductId);
        Serve({LightDeviceRow(pad, DEVICE_TYPE_MOUSE_PAD, DEVICE_SUBTYPE_COMMAND),
               LightDeviceRow(pad, DEVICE_TYPE_MOUSE_PAD, DEVICE_SUBTYPE_NOTIFICATION),
               LightDeviceRow(headset, DEVICE_TYPE_HEADSET, DEVICE_SUBTYPE_COMMAND),
               LightDeviceRow(headset, DEVICE_TYPE_HEADSET, DEVICE_SUBTYPE_NOTIFICATION)});
    }
};
