/*
 * Checks the numbers read out of a device path, and the equality and copying of a device identity.
 * Both main tests are driven by tables: one pairs paths with the four numbers expected from them,
 * the other applies one change at a time to a copy of a fixed identity and states whether the copy
 * still equals it. Each row is traced, so a failure names the path or field concerned.
 */
#include <gtest/gtest.h>

#include <functional>

#include "device_link/device_identity.h"
#include "device_link/hid_path.h"

namespace {

// A path and the numbers expected from it. 0 stands both for a missing marker and for one without
// hex digits after it.
struct PathCase {
    const wchar_t* Path;
    uint16_t Vid;
    uint16_t Pid;
    uint16_t Mi;
    uint16_t Col;
};

// The digits are hex, so COL0A gives 10. The wide case shows that only the low 16 bits remain of a
// longer number: 12345 gives 0x2345, 10000 gives 0 and 1ffff gives 0xFFFF. A marker followed by no
// digit, or by letters that are not hex, gives 0.
const PathCase PATH_CASES[] = {
    {L"\\\\?\\hid#vid_3151&pid_4015&mi_01&col04#7&1a&0#{4d1e55b2}", 0x3151, 0x4015, 1, 4},
    {L"\\\\?\\HID#VID_1A2B&PID_00FF&MI_02&COL0A#x", 0x1A2B, 0x00FF, 2, 10},
    {L"\\\\?\\hid#Vid_abCD&Pid_Ef01#no-interface", 0xABCD, 0xEF01, 0, 0},
    {L"\\\\?\\hid#vid_12345&pid_fffff&mi_10000&col1ffff#wide", 0x2345, 0xFFFF, 0, 0xFFFF},
    {L"no markers at all", 0, 0, 0, 0},
    {L"\\\\?\\hid#vid_&pid_zz&mi_&col#empty-digits", 0, 0, 0, 0},
    {L"", 0, 0, 0, 0},
};

}  // namespace

TEST(HidPathTest, ParsersReadHexAfterTheirMarkersWithoutRegardToCase)
{
    for (const PathCase& item : PATH_CASES) {
        SCOPED_TRACE(testing::Message() << "path " << testing::PrintToString(std::wstring(item.Path)));
        EXPECT_EQ(ParseVidFromPath(item.Path), item.Vid);
        EXPECT_EQ(ParsePidFromPath(item.Path), item.Pid);
        EXPECT_EQ(ParseMiFromPath(item.Path), item.Mi);
        EXPECT_EQ(ParseColFromPath(item.Path), item.Col);
    }
}

TEST(HidPathTest, NullPathReadsAsZero)
{
    EXPECT_EQ(ParseVidFromPath(nullptr), 0);
    EXPECT_EQ(ParseColFromPath(nullptr), 0);
}

namespace {

// The base row for the changes below. The partner fields are given values other than 0 so that a
// change to them is a real one.
DeviceIdentity KeyboardCommandRow()
{
    DeviceIdentity identity;
    identity.VendorId = 0x3151;
    identity.ProductId = 0x4015;
    identity.InterfaceNumber = 1;
    identity.CollectionNumber = 4;
    identity.DeviceType = DEVICE_TYPE_KEYBOARD;
    identity.SubType = DEVICE_SUBTYPE_COMMAND;
    identity.UsagePage = 0xFF1C;
    identity.Usage = 0x92;
    identity.HasPartner = 1;
    identity.PartnerIndex = 2;
    return identity;
}

// One edit and its expected effect: StaysEqual is true for a field that comparison must ignore.
struct IdentityChange {
    const char* Field;
    std::function<void(DeviceIdentity&)> Change;
    bool StaysEqual;
};

}  // namespace

TEST(DeviceIdentityTest, EightFieldsDecideEqualityAndTheRestTakeNoPart)
{
    // Each edit has to give a value the base row does not have, such as partner index 7 against 2.
    // Otherwise a row that expects equality would pass without testing anything.
    const IdentityChange changes[] = {
        {"vendor", [](DeviceIdentity& id) { id.VendorId++; }, false},
        {"product", [](DeviceIdentity& id) { id.ProductId++; }, false},
        {"interface", [](DeviceIdentity& id) { id.InterfaceNumber++; }, false},
        {"collection", [](DeviceIdentity& id) { id.CollectionNumber++; }, false},
        {"type", [](DeviceIdentity& id) { id.DeviceType = DEVICE_TYPE_KEYBOARD_RECEIVER; }, false},
        {"sub-type", [](DeviceIdentity& id) { id.SubType = DEVICE_SUBTYPE_NOTIFICATION; }, false},
        {"usage page", [](DeviceIdentity& id) { id.UsagePage = 0x000C; }, false},
        {"usage", [](DeviceIdentity& id) { id.Usage = 0x01; }, false},
        {"connected", [](DeviceIdentity& id) { id.Connected = 1; }, true},
        {"has partner", [](DeviceIdentity& id) { id.HasPartner = 0; }, true},
        {"partner index", [](DeviceIdentity& id) { id.PartnerIndex = 7; }, true},
        {"path", [](DeviceIdentity& id) { id.Path = L"\\\\?\\hid#elsewhere"; }, true},
    };
    const DeviceIdentity row = KeyboardCommandRow();
    for (const IdentityChange& change : changes) {
        SCOPED_TRACE(change.Field);
        // A new copy for every edit keeps the changes from adding up, so each result belongs to
        // one field.
        DeviceIdentity changed = row;
        change.Change(changed);
        EXPECT_EQ(changed == row, change.StaysEqual);
        // Both operators are checked, so that they cannot come to disagree about a field.
        EXPECT_EQ(changed != row, !change.StaysEqual);
    }
}

TEST(DeviceIdentityTest, CopyKeepsEveryWordAndThePath)
{
    DeviceIdentity row = KeyboardCommandRow();
    row.Connected = 1;
    row.Path = L"\\\\?\\hid#vid_3151&pid_4015&mi_01&col04#x";
    // Connected, the partner index and the path take no part in equality, so comparing the two
    // objects would not notice their loss. They are checked one by one.
    const DeviceIdentity copy = row;
    EXPECT_EQ(copy.Connected, 1);
    EXPECT_EQ(copy.PartnerIndex, 2);
    EXPECT_EQ(copy.Path, row.Path);
    EXPECT_TRUE(DeviceIdentity().Path.IsEmpty());
}
