#pragma once
// The shipped device tables with some kinds given test ids and served by
// test interface rows in place of the shipped ones: how a test brings a
// kind into play that the shipped tables leave out.

#include <utility>
#include <vector>

#include "shell/device_tables.h"

class FakeDeviceTables {
public:
    FakeDeviceTables()
    {
        const DeviceTableSet& shipped = ShippedDeviceTables();
        kinds.assign(shipped.Kinds, shipped.Kinds + shipped.KindCount);
        set = shipped;
        set.Kinds = kinds.data();
    }
    FakeDeviceTables(const FakeDeviceTables&) = delete;
    FakeDeviceTables& operator=(const FakeDeviceTables&) = delete;

    std::vector<DeviceKindEntry> kinds;
    std::vector<DeviceIdentity> interfaces;
    DeviceTableSet set;

protected:
    // The kind row of that type is found by these ids.
    void GiveIds(int deviceType, int vendorId, int productId)
    {
        for (DeviceKindEntry& kind : kinds) {
            if (kind.DeviceType == deviceType) {
                kind.VendorId = vendorId;
                kind.ProductId = productId;
            }
        }
    }
    // These rows are the only interfaces served.
    void Serve(std::vector<DeviceIdentity> rows)
    {
        interfaces = std::move(rows);
        set.Interfaces = interfaces.data();
        set.InterfaceCount = interfaces.size();
    }
};
