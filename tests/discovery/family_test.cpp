/*
 * Runs scan passes over the emulated keyboard while the slot rows give its two interfaces another
 * device type, so the attach and detach paths of those types run without a device model of their
 * own. One test takes types that open a channel and notifications and checks that both go again on
 * unplug. The other takes types for which only the slots are claimed.
 */
#include "tests/discovery/discovery_fixture.h"

namespace {

// The emulated keyboard's two interfaces served as another kind of device.
std::vector<DeviceIdentity> RowsOfType(uint16_t deviceType)
{
    const DeviceTableSet& shipped = ShippedDeviceTables();
    // Takes the first two shipped rows, so the shipped table must hold at least that many.
    std::vector<DeviceIdentity> rows(shipped.Interfaces, shipped.Interfaces + 2);
    for (DeviceIdentity& row : rows) {
        row.DeviceType = deviceType;
    }
    return rows;
}

class FamilyTest : public DiscoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(FamilyTest, EachKindAttachesItsChannelAndNotificationsAndLosesThemOnUnplug)
{
    const std::vector<DeviceIdentity> rows = RowsOfType(static_cast<uint16_t>(GetParam()));
    UseRows(rows.data(), rows.size());
    scanner.RunPass();
    CHidProtocol& channel = device->MainChannel();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_NE(nullptr, channel.MainLink().Handle);
    EXPECT_TRUE(device->IsSyncInterfaceOpen(GetParam()));
    EXPECT_TRUE(EntryShown());
    EXPECT_EQ(device, ui.selector.GetCurrentDevice());

    keyboard.PlugCable(false);
    scanner.RunPass();
    // The same channel object is looked at before and after the unplug: it is closed in place, not
    // replaced.
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_EQ(nullptr, channel.MainLink().Handle);
    EXPECT_FALSE(device->IsSyncInterfaceOpen(GetParam()));
    EXPECT_FALSE(EntryShown());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FamilyTest,
                         ::testing::Values(DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE_PAD,
                                           DEVICE_TYPE_HEADSET));

TEST_F(DiscoveryTest, SlotsOfATypeWithoutAFamilyAreClaimedAndOtherwiseIgnored)
{
    for (uint16_t type : {4, 5, 8}) {
        const std::vector<DeviceIdentity> rows = RowsOfType(type);
        slots.Assign(rows.data(), rows.size());
        attacher.SetBringToFront([this] { ++broughtToFront; });
        broughtToFront = 0;
        keyboard.PlugCable(true);
        scanner.RunPass();
        EXPECT_TRUE(slots.IsClaimed(0)) << type;
        EXPECT_TRUE(slots.IsClaimed(1)) << type;
        // One call for each of the two interface rows, counted afresh in every round.
        EXPECT_EQ(2, broughtToFront) << type;
        // Nothing is expected of these two calls beyond returning normally for a type without a
        // family.
        attacher.AttachSecondaryInterface(1, type);
        attacher.DetachSecondaryInterface(1, type);
        keyboard.PlugCable(false);
        scanner.RunPass();
        EXPECT_TRUE(slots.IsFree(0)) << type;
    }
}

}  // namespace
