/*
 * Tracks which HID interfaces are taken, with the claiming path as the mark of ownership. Assign
 * fills the table; ClaimDeviceSlot then takes a row, FreeClaimedSlot gives it back, and the other
 * methods read that state. Public methods take the lock themselves, while the private helpers rely
 * on the caller holding it. Rows go out as copies, so no reference outlives the lock.
 */
#include "shell/device_slot_table.h"

namespace {

bool SameInterface(const DeviceIdentity& a, const DeviceIdentity& b)
{
    return a.VendorId == b.VendorId && a.ProductId == b.ProductId &&
           a.InterfaceNumber == b.InterfaceNumber && a.CollectionNumber == b.CollectionNumber;
}

bool SameServedInterface(const DeviceIdentity& a, const DeviceIdentity& b)
{
    return SameInterface(a, b) && a.UsagePage == b.UsagePage && a.Usage == b.Usage;
}

}  // namespace

void CDeviceSlotTable::Assign(const DeviceIdentity* rows, size_t count)
{
    CCriticalSectionGuard guard(m_lock);
    m_slots.assign(rows, rows + count);
    for (DeviceIdentity& slot : m_slots) {
        slot.Connected = 0;
        slot.Path.Empty();
    }
}

size_t CDeviceSlotTable::Count() const
{
    CCriticalSectionGuard guard(m_lock);
    return m_slots.size();
}

bool CDeviceSlotTable::IsSlotFree(const DeviceIdentity& row)
{
    return row.Connected == 0 && row.Path.IsEmpty();
}

bool CDeviceSlotTable::AreAllSlotsConnected() const
{
    CCriticalSectionGuard guard(m_lock);
    for (const DeviceIdentity& slot : m_slots) {
        if (IsSlotFree(slot)) {
            return false;
        }
    }
    // An empty table also gives true, as no free slot is found.
    return true;
}

// Compares without usage page and usage, so true here does not promise that ClaimDeviceSlot will
// find a match.
bool CDeviceSlotTable::IsKnownFreeSlot(const DeviceIdentity& identity) const
{
    CCriticalSectionGuard guard(m_lock);
    for (const DeviceIdentity& slot : m_slots) {
        if (SameInterface(slot, identity) && IsSlotFree(slot)) {
            return true;
        }
    }
    return false;
}

// The first pass fills in type and sub-type even when each matching slot is taken, so a false
// result can still have changed the identity. Search and claim share one lock, so two callers
// cannot get the same slot.
bool CDeviceSlotTable::ClaimDeviceSlot(DeviceIdentity& identity, int& slot)
{
    CCriticalSectionGuard guard(m_lock);
    bool served = false;
    for (const DeviceIdentity& row : m_slots) {
        if (SameServedInterface(row, identity)) {
            identity.DeviceType = row.DeviceType;
            identity.SubType = row.SubType;
            served = true;
            break;
        }
    }
    if (!served) {
        return false;
    }
    for (size_t index = 0; index < m_slots.size(); ++index) {
        DeviceIdentity& row = m_slots[index];
        if (SameServedInterface(row, identity) && IsSlotFree(row)) {
            row.Connected = 1;
            row.Path = identity.Path;
            slot = static_cast<int>(index);
            return true;
        }
    }
    return false;
}

// Takes no lock, as its callers already hold it. In a two-row table a PartnerIndex of 2 is out of
// range and gives false.
bool CDeviceSlotTable::PartnerOf(int slot, int& partner) const
{
    if (!IsValid(slot) || m_slots[slot].HasPartner == 0 ||
        m_slots[slot].PartnerIndex >= m_slots.size()) {
        return false;
    }
    partner = m_slots[slot].PartnerIndex;
    return true;
}

bool CDeviceSlotTable::IsPairedInterfaceConnected(int slot) const
{
    CCriticalSectionGuard guard(m_lock);
    int partner = -1;
    if (!PartnerOf(slot, partner)) {
        return false;
    }
    const DeviceIdentity& other = m_slots[partner];
    // The link must run both ways: if 0 names 1, then 1 must name 0. Whether the asked slot itself
    // is claimed is not tested.
    return other.HasPartner != 0 && other.PartnerIndex == slot && other.Connected != 0 &&
           !other.Path.IsEmpty();
}

bool CDeviceSlotTable::FreeClaimedSlot(int slot, const CDuiString& path)
{
    CCriticalSectionGuard guard(m_lock);
    // A late release for an earlier path must not free a slot that another path has claimed since.
    if (!IsValid(slot) || m_slots[slot].Connected == 0 || m_slots[slot].Path != path) {
        return false;
    }
    m_slots[slot].Connected = 0;
    m_slots[slot].Path.Empty();
    return true;
}

bool CDeviceSlotTable::IsClaimed(int slot) const
{
    CCriticalSectionGuard guard(m_lock);
    return IsValid(slot) && m_slots[slot].Connected != 0 && !m_slots[slot].Path.IsEmpty();
}

bool CDeviceSlotTable::IsFree(int slot) const
{
    CCriticalSectionGuard guard(m_lock);
    return IsValid(slot) && IsSlotFree(m_slots[slot]);
}

bool CDeviceSlotTable::GetSlot(int slot, DeviceIdentity& copy) const
{
    CCriticalSectionGuard guard(m_lock);
    if (!IsValid(slot)) {
        return false;
    }
    copy = m_slots[slot];
    return true;
}

bool CDeviceSlotTable::GetPartner(int slot, DeviceIdentity& partner) const
{
    CCriticalSectionGuard guard(m_lock);
    int index = -1;
    if (!PartnerOf(slot, index)) {
        return false;
    }
    partner = m_slots[index];
    return true;
}

// A snapshot in slot order; a slot may change hands afterwards, which FreeClaimedSlot detects by
// the path.
std::vector<ClaimedSlot> CDeviceSlotTable::ClaimedSlots() const
{
    CCriticalSectionGuard guard(m_lock);
    std::vector<ClaimedSlot> claimed;
    for (size_t index = 0; index < m_slots.size(); ++index) {
        if (m_slots[index].Connected != 0) {
            claimed.push_back(ClaimedSlot{static_cast<int>(index), m_slots[index].Path});
        }
    }
    return claimed;
}
