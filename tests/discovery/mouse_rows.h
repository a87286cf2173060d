#pragma once
// Table rows with obviously fake ids that serve the emulated mouse: its
// command and notification interfaces on the cable (type 2) and through its
// receiver (type 6), each link's rows naming the other link's as partners.
// The shipped tables stay as they are.

#include <vector>

#include "device_link/device_identity.h"
#include "emulator/emulated_mouse.h"
#include "shell/device_tables.h"

constexpr uint16_t FAKE_MOUSE_VENDOR_ID = 0xFADE;
constexpr uint16_t FAKE_MOUSE_PRODUCT_ID = 0x0D02;
constexpr uint16_t FAKE_MOUSE_RECEIVER_PRODUCT_ID = 0x0D06;

inline MouseConfig FakeIdMouseConfig()
{
    MouseConfig config;
    config.VendorId = FAKE_MOUSE_VENDOR_ID;
    config.ProductId = FAKE_MOUSE_PRODUCT_ID;
    config.ReceiverProductId = FAKE_MOUSE_RECEIVER_PRODUCT_ID;
    return config;
}

inline std::vector<DeviceIdentity> FakeMouseRows(const MouseConfig& config = FakeIdMouseConfig())
{
    std::vector<DeviceIdentity> rows;
    const struct {
        uint16_t productId, collection, type, subType, usagePage, usage, partner;
    } shapes[] = {
        {config.ProductId, static_cast<uint16_t>(config.CommandCollection), DEVICE_TYPE_MOUSE,
         DEVICE_SUBTYPE_COMMAND, config.CommandUsagePage, config.CommandUsage, 2},
        {config.ProductId, static_cast<uint16_t>(config.NotificationCollection), DEVICE_TYPE_MOUSE,
         DEVICE_SUBTYPE_NOTIFICATION, config.NotificationUsagePage, config.NotificationUsage, 3},
        {config.ReceiverProductId, static_cast<uint16_t>(config.CommandCollection), DEVICE_TYPE_MOUSE_RECEIVER,
         DEVICE_SUBTYPE_COMMAND, config.CommandUsagePage, config.CommandUsage, 0},
        {config.ReceiverProductId, static_cast<uint16_t>(config.NotificationCollection),
         DEVICE_TYPE_MOUSE_RECEIVER, DEVICE_SUBTYPE_NOTIFICATION, config.NotificationUsagePage,
         config.NotificationUsage, 1},
    };
    for (const auto& shape : shapes) {
        DeviceIdentity row;
        row.VendorId = config.VendorId;
        row.ProductId = shape.productId;
        row.InterfaceNumber = static_cast<uint16_t>(config.InterfaceNumber);
        row.CollectionNumber = shape.collection;
        row.DeviceType = shape.type;
        row.SubType = shape.subType;
        row.UsagePage = shape.usagePage;
        row.Usage = shape.usage;
        row.HasPartner = 1;
        row.PartnerIndex = shape.partner;
        rows.push_back(row);
    }
    return rows;
}

enum class ShippedKeyboard { Left, Kept };

// The shipped tables with the mouse's kind row given the fake ids and the
// mouse's interface rows in place of the keyboard's, or before them when the
// keyboard is kept.
class FakeMouseTables {
public:
    explicit FakeMouseTables(ShippedKeyboard keyboard = ShippedKeyboard::Left)
    {
        const DeviceTableSet& shipped = ShippedDeviceTables();
        kinds.assign(shipped.Kinds, shipped.Kinds + shipped.KindCount);
        for (DeviceKindEntry& kind : kinds) {
            if (kind.DeviceType == DEVICE_TYPE_MOUSE) {
                kind.VendorId = FAKE_MOUSE_VENDOR_ID;
                kind.ProductId = FAKE_MOUSE_PRODUCT_ID;
            }
        }
        interfaces = FakeMouseRows();
        if (keyboard == ShippedKeyboard::Kept) {
            for (size_t row = 0; row < shipped.InterfaceCount; ++row) {
                DeviceIdentity keyboardRow = shipped.Interfaces[row];
                // Its partner index names a row past the shipped table's end,
                // which here would be one of the mouse's.
                keyboardRow.HasPartner = 0;
                interfaces.push_back(keyboardRow);
            }
        }
        set = shipped;
        set.Kinds = kinds.data();
        set.Interfaces = interfaces.data();
        set.InterfaceCount = interfaces.size();
    }

    std::vector<DeviceKindEntry> kinds;
    std::vector<DeviceIdentity> interfaces;
    DeviceTableSet set;
};
