#pragma once
// The main window's device slots: one copy of every served-interface row.
// The scan thread claims and frees slots while the UI thread reads them, so
// every access goes through the table's lock; no call holds it on return.
// A slot is free (connected 0, empty path) or claimed (connected 1 and the
// interface's path).

#include <cstddef>
#include <vector>

#include "device_link/critical_section.h"
#include "device_link/device_identity.h"

struct ClaimedSlot {
    int Slot = -1;
    CDuiString Path;
};

class CDeviceSlotTable {
public:
    CDeviceSlotTable() = default;
    CDeviceSlotTable(const CDeviceSlotTable&) = delete;
    CDeviceSlotTable& operator=(const CDeviceSlotTable&) = delete;

    // Copies the rows in order, every slot free.
    void Assign(const DeviceIdentity* rows, size_t count);
    size_t Count() const;

    bool AreAllSlotsConnected() const;
    // A served row and a free slot both have the identity's vendor, product,
    // interface and collection.
    bool IsKnownFreeSlot(const DeviceIdentity& identity) const;
    // Matches the six values a served interface is known by (ids, interface,
    // collection, usage page, usage); on a match the identity takes the row's
    // type and sub-type, and the first such free slot is claimed for its path.
    bool ClaimDeviceSlot(DeviceIdentity& identity, int& slot);
    // The slot has a partner inside the table that names it back and is claimed.
    bool IsPairedInterfaceConnected(int slot) const;

    // Frees the slot if it is still claimed for this path; false otherwise.
    bool FreeClaimedSlot(int slot, const CDuiString& path);
    bool IsClaimed(int slot) const;
    bool IsFree(int slot) const;
    // A copy of the slot; false for an index outside the table.
    bool GetSlot(int slot, DeviceIdentity& copy) const;
    // The slot's partner row, when it has one inside the table.
    bool GetPartner(int slot, DeviceIdentity& partner) const;
    std::vector<ClaimedSlot> ClaimedSlots() const;

private:
    bool IsValid(int slot) const { return slot >= 0 && static_cast<size_t>(slot) < m_slots.size(); }
    bool PartnerOf(int slot, int& partner) const;
    static bool IsSlotFree(const DeviceIdentity& row);

    mutable CCriticalSection m_lock;
    std::vector<DeviceIdentity> m_slots;
};
