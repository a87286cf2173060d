/*
 * Checks the slot table that matches discovered device interfaces to known rows, using plain
 * identities and no scanner or bus. The tests assign rows to a table, claim slots with identities
 * built by Found, then ask about free, claimed and partner states. A claim needs a matching row
 * whose slot is free, and writes the row's device type back into the identity; freeing needs the
 * path used for the claim. The partner checks depend on the partner fields of both rows and on
 * whether the partner's slot is claimed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/device_slot_table.h"
#include "shell/device_tables.h"

namespace {

// Vendor, product, interface and usage are the same for all rows made here, so rows differ just in
// the fields a test passes.
DeviceIdentity Row(uint16_t collection, uint16_t type, uint16_t subType, uint16_t usagePage,
                   uint16_t hasPartner, uint16_t partnerIndex)
{
    DeviceIdentity row;
    row.VendorId = 0x1111;
    row.ProductId = 0x2222;
    row.InterfaceNumber = 1;
    row.CollectionNumber = collection;
    row.DeviceType = type;
    row.SubType = subType;
    row.UsagePage = usagePage;
    row.Usage = 1;
    row.HasPartner = hasPartner;
    row.PartnerIndex = partnerIndex;
    return row;
}

// Builds what a bus search would report. The type, subtype and partner fields are left out, so a
// type seen after a claim must come from the row.
DeviceIdentity Found(const DeviceIdentity& row, const wchar_t* path)
{
    DeviceIdentity found;
    found.VendorId = row.VendorId;
    found.ProductId = row.ProductId;
    found.InterfaceNumber = row.InterfaceNumber;
    found.CollectionNumber = row.CollectionNumber;
    found.UsagePage = row.UsagePage;
    found.Usage = row.Usage;
    found.Path = path;
    return found;
}

TEST(SlotTable, ClaimTakesTypeFromTheRowAndFillsTheFirstFreeSlot)
{
    const DeviceIdentity rows[] = {Row(4, 2, 0, 0xFF00, 0, 0), Row(3, 2, 255, 0x000C, 0, 0)};
    CDeviceSlotTable slots;
    slots.Assign(rows, 2);
    // Matches the second row, so slot 1 is claimed while slot 0 stays free.
    DeviceIdentity found = Found(rows[1], L"path-b");
    EXPECT_TRUE(slots.IsKnownFreeSlot(found));
    int slot = -1;
    ASSERT_TRUE(slots.ClaimDeviceSlot(found, slot));
    EXPECT_EQ(1, slot);
    EXPECT_EQ(2, found.DeviceType);
    EXPECT_EQ(255, found.SubType);
    EXPECT_TRUE(slots.IsClaimed(1));
    EXPECT_FALSE(slots.IsKnownFreeSlot(found));
    EXPECT_FALSE(slots.AreAllSlotsConnected());
    // The same interface again finds no free slot.
    EXPECT_FALSE(slots.ClaimDeviceSlot(found, slot));
}

TEST(SlotTable, AnotherUsagePageIsNotClaimed)
{
    const DeviceIdentity rows[] = {Row(4, 1, 0, 0xFF1C, 0, 0)};
    CDeviceSlotTable slots;
    slots.Assign(rows, 1);
    DeviceIdentity found = Found(rows[0], L"path");
    found.UsagePage = 0x000C;
    // The known-slot check passes although the usage page differs; the claim is the step that
    // compares the page.
    EXPECT_TRUE(slots.IsKnownFreeSlot(found));
    int slot = -1;
    EXPECT_FALSE(slots.ClaimDeviceSlot(found, slot));
    EXPECT_TRUE(slots.IsFree(0));
}

TEST(SlotTable, FreeingNeedsTheClaimedPath)
{
    const DeviceIdentity rows[] = {Row(4, 1, 0, 0xFF1C, 0, 0)};
    CDeviceSlotTable slots;
    slots.Assign(rows, 1);
    DeviceIdentity found = Found(rows[0], L"path");
    int slot = -1;
    ASSERT_TRUE(slots.ClaimDeviceSlot(found, slot));
    EXPECT_TRUE(slots.AreAllSlotsConnected());
    // A wrong path, or slot 5 of a one-row table, leaves the claim in place, as the successful
    // free after them shows.
    EXPECT_FALSE(slots.FreeClaimedSlot(0, L"other"));
    EXPECT_FALSE(slots.FreeClaimedSlot(5, L"path"));
    EXPECT_TRUE(slots.FreeClaimedSlot(0, L"path"));
    EXPECT_TRUE(slots.IsFree(0));
    EXPECT_FALSE(slots.FreeClaimedSlot(0, L"path"));
}

struct PairCase {
    const char* Name;
    uint16_t HasPartner0, Partner0, HasPartner1, Partner1;
    bool ClaimPartner;
    bool Paired;
};

TEST(SlotTable, PairedInterfaceNeedsAPartnerInsideTheTableThatNamesItBack)
{
    const PairCase cases[] = {
        {"partners claimed", 1, 1, 1, 0, true, true},
        {"partner free", 1, 1, 1, 0, false, false},
        {"no partner flag", 0, 1, 1, 0, true, false},
        {"partner index outside the table", 1, 2, 1, 0, true, false},
        {"partner does not point back", 1, 1, 1, 1, true, false},
        {"partner without partner flag", 1, 1, 0, 0, true, false},
    };
    for (const PairCase& c : cases) {
        const DeviceIdentity rows[] = {Row(4, 1, 0, 0xFF1C, c.HasPartner0, c.Partner0),
                                       Row(5, 9, 0, 0xFF1C, c.HasPartner1, c.Partner1)};
        CDeviceSlotTable slots;
        slots.Assign(rows, 2);
        if (c.ClaimPartner) {
            DeviceIdentity found = Found(rows[1], L"receiver");
            int slot = -1;
            ASSERT_TRUE(slots.ClaimDeviceSlot(found, slot)) << c.Name;
        }
        // Slot 0 itself is never claimed here, so the answer rests on the partner fields and on
        // slot 1.
        EXPECT_EQ(c.Paired, slots.IsPairedInterfaceConnected(0)) << c.Name;
    }
    EXPECT_FALSE(CDeviceSlotTable().IsPairedInterfaceConnected(0));
}

TEST(SlotTable, ShippedPartnerIndexesNameNoPartner)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    CDeviceSlotTable slots;
    slots.Assign(tables.Interfaces, tables.InterfaceCount);
    for (size_t row = 0; row < tables.InterfaceCount; ++row) {
        DeviceIdentity found = Found(tables.Interfaces[row], L"path");
        // Gives each row a path of its own. All slots are claimed first, so a missing partner
        // cannot be put down to a free slot.
        found.Path.Format(L"path-%d", static_cast<int>(row));
        int slot = -1;
        ASSERT_TRUE(slots.ClaimDeviceSlot(found, slot));
    }
    for (size_t row = 0; row < tables.InterfaceCount; ++row) {
        DeviceIdentity partner;
        EXPECT_FALSE(slots.GetPartner(static_cast<int>(row), partner));
        EXPECT_FALSE(slots.IsPairedInterfaceConnected(static_cast<int>(row)));
    }
}

}  // namespace
