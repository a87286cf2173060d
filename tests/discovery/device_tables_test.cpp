/*
 * Checks the shipped device tables row by row, together with the two lookups over them:
 * FindDeviceOptionRow searches the kind rows, FindSupportedDeviceRow the interface rows, and both
 * return a row index or -1. Kinds and Layouts are parallel, read with one row index, while
 * interface rows refer to their partners by index. Row order is therefore part of the data, and
 * adding or moving a row means updating the counts and row numbers expected here. The last test
 * ties the kind rows to the DeviceKind objects used elsewhere.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "devices/device_kind.h"
#include "shell/deployment_ids.h"
#include "shell/device_tables.h"

namespace {

// Compares with the six constants one by one rather than as a range, so a number between two of
// them that names no type is refused.
bool IsDeviceType(int type)
{
    for (const int known :
         {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER, DEVICE_TYPE_MOUSE,
          DEVICE_TYPE_MOUSE_RECEIVER, DEVICE_TYPE_MOUSE_PAD, DEVICE_TYPE_HEADSET}) {
        if (type == known) {
            return true;
        }
    }
    return false;
}

TEST(DeviceTables, EveryKindRowIsCompleteAndFoundByItsOwnKey)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    // An assertion, not an expectation: a wrong count ends the test before the loop reads any row.
    ASSERT_EQ(4u, tables.KindCount);
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceKindEntry& kind = tables.Kinds[row];
        // Layouts is read with the kind's row index, so both arrays need the same order and at
        // least KindCount rows.
        const DeviceLayoutEntry& layout = tables.Layouts[row];
        EXPECT_FALSE(kind.OptionLayout.IsEmpty()) << row;
        EXPECT_FALSE(kind.TabHeaderControl.IsEmpty()) << row;
        EXPECT_FALSE(kind.PowerSwitchControl.IsEmpty()) << row;
        EXPECT_FALSE(kind.KindName.IsEmpty()) << row;
        EXPECT_TRUE(IsDeviceType(kind.DeviceType)) << row;
        EXPECT_FALSE(layout.PageLayout.IsEmpty()) << row;
        EXPECT_FALSE(layout.LightListBaseName.IsEmpty()) << row;
        EXPECT_GT(layout.LedCount, 0) << row;
        EXPECT_GE(layout.KeyCount, 0) << row;
        // The index counts from 0, so one equal to the count would be past the last LED: with 10
        // LEDs, 9 is the highest that passes.
        EXPECT_LT(layout.LogoLedIndex, layout.LedCount) << row;
        // A key shared by two rows would hide the second behind the first.
        EXPECT_EQ(static_cast<int>(row), FindDeviceOptionRow(tables, kind.VendorId, kind.ProductId,
                                                             kind.DeviceType, kind.SubType))
            << row;
    }
}

TEST(DeviceTables, EveryInterfaceRowIsUniqueAndItsPartnerNamesItBack)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(2u, tables.InterfaceCount);
    for (size_t row = 0; row < tables.InterfaceCount; ++row) {
        const DeviceIdentity& served = tables.Interfaces[row];
        EXPECT_TRUE(IsDeviceType(served.DeviceType)) << row;
        EXPECT_TRUE(served.SubType == DEVICE_SUBTYPE_COMMAND ||
                    served.SubType == DEVICE_SUBTYPE_NOTIFICATION)
            << row;
        // The slot table is filled from these rows, so they must start unconnected and without a
        // path; otherwise a slot would begin with state no scan had found.
        EXPECT_EQ(0, served.Connected) << row;
        EXPECT_TRUE(served.Path.IsEmpty()) << row;
        // Starting at row + 1 compares each pair once and never a row with itself.
        for (size_t other = row + 1; other < tables.InterfaceCount; ++other) {
            EXPECT_FALSE(served == tables.Interfaces[other]) << row << " and " << other;
        }
        // A partner index outside the table means no partner; inside, the
        // partner must name this row back.
        if (served.HasPartner != 0 && served.PartnerIndex < tables.InterfaceCount) {
            // With two rows and the partner indexes 2 and 3, no shipped row gets this far; the
            // check takes effect once the table also holds the partners' rows.
            const DeviceIdentity& partner = tables.Interfaces[served.PartnerIndex];
            EXPECT_EQ(row, partner.PartnerIndex) << row;
        }
    }
}

TEST(DeviceTables, TheKeyboardIsServedThroughACommandAndANotificationCollection)
{
    // Row 0 the vendor-defined command collection, row 1 the consumer-control
    // notification collection; their partners name rows the table has not.
    const DeviceTableSet& tables = ShippedDeviceTables();
    const DeviceIdentity& command = tables.Interfaces[0];
    const DeviceIdentity& notification = tables.Interfaces[1];
    EXPECT_EQ(DEVICE_SUBTYPE_COMMAND, command.SubType);
    EXPECT_EQ(0xFF1C, command.UsagePage);
    EXPECT_EQ(DEVICE_SUBTYPE_NOTIFICATION, notification.SubType);
    EXPECT_EQ(0x000C, notification.UsagePage);
    // 2 and 3 are the positions the receiver's rows take when CableAndReceiverRows appends them to
    // these two. In the shipped table they are the first indexes past the end and so mean no
    // partner.
    EXPECT_EQ(2, command.PartnerIndex);
    EXPECT_EQ(3, notification.PartnerIndex);
}

TEST(DeviceTables, UpdateRowsAreTheShippedOnes)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(4u, tables.UpdateCount);
    // One expected value for each update row, in table order: three device models, then the
    // application. A new row needs a new value here, or the loop would read past the array.
    const int kinds[] = {1, 1, 2, 0};
    for (size_t row = 0; row < tables.UpdateCount; ++row) {
        const UpdateDescriptor& update = tables.Updates[row];
        EXPECT_EQ(kinds[row], update.Kind) << row;
        EXPECT_EQ(1, update.KeyNumber) << row;
        EXPECT_EQ(0, update.Version) << row;
        EXPECT_EQ(L"VOMEL", update.Brand) << row;
    }
    // The first three rows follow the order of the CONFIGURED arrays, so reordering one side alone
    // breaks the pairing.
    for (size_t model = 0; model < 3; ++model) {
        const UpdateDescriptor& update = tables.Updates[model];
        EXPECT_EQ(CONFIGURED_FIRMWARE_CODES[model], update.FirmwareCode) << model;
        EXPECT_EQ(CONFIGURED_MODEL_NAMES[model], update.Model) << model;
        // A model row carries the same name in Model and ModelName; in the application row below
        // the two differ.
        EXPECT_EQ(CONFIGURED_MODEL_NAMES[model], update.ModelName) << model;
        EXPECT_TRUE(update.VersionText.IsEmpty()) << model;
    }
    const UpdateDescriptor& application = tables.Updates[3];
    EXPECT_EQ(L"ALL", application.FirmwareCode);
    EXPECT_EQ(L"QK75_QK87_QM21", application.Model);
    EXPECT_EQ(L"AP", application.ModelName);
    EXPECT_EQ(L"1.0.0.0", application.VersionText);
}

// The first four fields are the key given to both lookups, the last two the row each must return,
// with -1 for no match.
struct LookupCase {
    int VendorId, ProductId, Type, SubType;
    int KindRow, InterfaceRow;
};

TEST(DeviceTables, LookupsFindTheFirstRowWithTheFourKeys)
{
    const int vid = CONFIGURED_VENDOR_ID;
    const int pid = CONFIGURED_KEYBOARD_PRODUCT_ID;
    // The same key can hit one table and miss the other: the keyboard with subtype 0 is kind row 1
    // and interface row 0, while with subtype 255 it has no kind row but is interface row 1. The
    // last two cases each spoil one key of an existing row, type 9 in place of 1 and subtype 1 in
    // place of 0, and must miss in both tables.
    const LookupCase cases[] = {
        {0, 0, 2, 0, 0, -1},                                         // mouse: no interface row
        {0, 0, 3, 0, 2, -1},                                         // mouse pad
        {vid, pid, 1, 0, 1, 0},                                      // keyboard command
        {vid, pid, 1, 255, -1, 1},                                   // keyboard notification
        {HEADSET_CHIP_VENDOR_ID, HEADSET_CHIP_PRODUCT_ID, 7, 0, 3, -1},  // no headset page
        {vid, pid, 9, 0, -1, -1},
        {0, 0, 2, 1, -1, -1},
    };
    for (const LookupCase& c : cases) {
        const DeviceTableSet& tables = ShippedDeviceTables();
        EXPECT_EQ(c.KindRow, FindDeviceOptionRow(tables, c.VendorId, c.ProductId, c.Type, c.SubType))
            << c.VendorId << "/" << c.Type << "/" << c.SubType;
        EXPECT_EQ(c.InterfaceRow,
                  FindSupportedDeviceRow(tables, c.VendorId, c.ProductId, c.Type, c.SubType))
            << c.VendorId << "/" << c.Type << "/" << c.SubType;
    }
}

TEST(DeviceTables, LookupsReadOnlyTheRowsTheSetCounts)
{
    // Only the counts of this copy shrink; the rows stay behind them. The keyboard is kind row 1
    // and interface row 0, so counts of 1 and 0 each end just before it, and a lookup that ignored
    // them would return 1 and 0 instead of -1.
    DeviceTableSet truncated = ShippedDeviceTables();
    truncated.KindCount = 1;
    truncated.InterfaceCount = 0;
    EXPECT_EQ(-1, FindDeviceOptionRow(truncated, CONFIGURED_VENDOR_ID,
                                      CONFIGURED_KEYBOARD_PRODUCT_ID, 1, 0));
    EXPECT_EQ(-1, FindSupportedDeviceRow(truncated, CONFIGURED_VENDOR_ID,
                                         CONFIGURED_KEYBOARD_PRODUCT_ID, 1, 0));
}

}  // namespace

namespace {

// The page facts of a kind live in the tables, so every kind has its kind
// row there and every kind row is a kind's.
TEST(DeviceTables, EveryKindRowIsAKindAndEveryKindHasItsRow)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    const std::vector<const DeviceKind*> kinds = AllDeviceKinds();
    // Equal sizes, a kind for each row and exactly one row for each kind together make the match
    // one to one.
    ASSERT_EQ(tables.KindCount, kinds.size());
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceKind* kind = FindDeviceKind(tables.Kinds[row].DeviceType);
        ASSERT_NE(nullptr, kind) << row;
        EXPECT_EQ(kind, FindDeviceKindOfSlot(tables.Kinds[row].DeviceType)) << row;
    }
    for (const DeviceKind* kind : kinds) {
        // Counts the rows of this kind's type: a missing row gives 0 and a doubled one 2, and both
        // fail.
        int rows = 0;
        for (size_t row = 0; row < tables.KindCount; ++row) {
            rows += tables.Kinds[row].DeviceType == kind->DeviceType ? 1 : 0;
        }
        EXPECT_EQ(1, rows) << kind->DeviceType;
        // A slot can hold the receiver's type instead of the device's own, and both must lead to
        // the same kind.
        if (kind->HasReceiver()) {
            EXPECT_EQ(kind, FindDeviceKindOfSlot(kind->ReceiverType)) << kind->DeviceType;
        }
    }
}

}  // namespace
