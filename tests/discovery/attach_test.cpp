/*
 * Drives discovery from a scanner pass to the selector entry over the shipped interface rows, slot
 * 0 being the command channel and slot 1 the notification channel. RunPass compares the emulated
 * bus with the slot table and, through the fixture's direct events, has the attacher open or close
 * channels before it returns, so the checks can follow at once. Only the entry's attach timer
 * needs the manual clock to be advanced.
 */
#include "tests/discovery/discovery_fixture.h"

namespace {

class ShippedTablesTest : public DiscoveryTest {
protected:
    void SetUp() override
    {
        // Both shipped rows become slots, but the single keyboard device takes its identity from
        // row 0.
        const DeviceTableSet& shipped = ShippedDeviceTables();
        UseRows(shipped.Interfaces, shipped.InterfaceCount);
    }
};

TEST_F(ShippedTablesTest, PlugOpensBothChannelsAndShowsTheSelectedEntry)
{
    keyboard.PlugCable(false);
    scanner.RunPass();
    EXPECT_FALSE(EntryShown());
    EXPECT_TRUE(ui.noDevice->IsVisible());

    keyboard.PlugCable(true);
    scanner.RunPass();
    CHidProtocol& channel = device->MainChannel();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_NE(nullptr, channel.MainLink().Handle);
    // Over the cable the channel uses one link, so the second handle stays null and the command
    // interface has exactly one open file.
    EXPECT_EQ(nullptr, channel.SecondLink().Handle);
    EXPECT_EQ(1u, bus.OpenFileCount(keyboard.CommandInterface()));
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_EQ(1u, bus.OpenFileCount(keyboard.NotificationInterface()));
    EXPECT_TRUE(EntryShown());
    EXPECT_TRUE(Entry()->IsDeviceSelected());
    EXPECT_EQ(device, ui.selector.GetCurrentDevice());
    EXPECT_FALSE(ui.noDevice->IsVisible());
    // The pass claimed two slots, command and notification, and each claim ran the callback once.
    EXPECT_EQ(2, broughtToFront) << "every arrival raises the window";

    // The entry's attach timer brings the device online.
    ui.clock.Advance(499);
    // The timer is due at 500: nothing has run at 499, and one more tick fires it.
    EXPECT_EQ(0, device->attached.load());
    ui.clock.Advance(1);
    EXPECT_EQ(1, device->attached.load());
}

TEST_F(ShippedTablesTest, UnplugClosesBothChannelsAndReplugBringsTheSameDeviceBack)
{
    // The emulated keyboard starts plugged in, so the first pass already finds it.
    scanner.RunPass();
    ASSERT_TRUE(EntryShown());
    keyboard.PlugCable(false);
    scanner.RunPass();
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_EQ(nullptr, device->MainChannel().MainLink().Handle);
    EXPECT_FALSE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_EQ(0u, bus.OpenFileCount(keyboard.CommandInterface()));
    EXPECT_EQ(0u, bus.OpenFileCount(keyboard.NotificationInterface()));
    EXPECT_FALSE(EntryShown());
    EXPECT_EQ(nullptr, ui.selector.GetCurrentDevice());
    EXPECT_TRUE(ui.noDevice->IsVisible());

    keyboard.PlugCable(true);
    scanner.RunPass();
    EXPECT_TRUE(device->MainChannel().IsOpen());
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_TRUE(EntryShown());
    // The page switch keeps the device object through the unplug, so the replug reopens that
    // object's channels instead of making another.
    EXPECT_EQ(device, ui.selector.GetCurrentDevice());
}

TEST_F(ShippedTablesTest, ALinkThatFailsToOpenIsNotShownAndIsRetriedOnTheNextPass)
{
    // The single failure is used up by slot 0, so slot 1 is still claimed in the same pass.
    faults.WriteOpenFailures = 1;  // the command channel's open
    scanner.RunPass();
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_FALSE(EntryShown());
    EXPECT_TRUE(slots.IsFree(0)) << "freed for the next pass";
    EXPECT_TRUE(slots.IsClaimed(1));
    // 1000 is well past the 500 at which an attach timer would fire, so a timer started by mistake
    // would show up here.
    ui.clock.Advance(1000);
    EXPECT_EQ(0, device->attached.load()) << "no attach timer for a dead channel";

    scanner.RunPass();
    EXPECT_TRUE(device->MainChannel().IsOpen());
    EXPECT_TRUE(EntryShown());
    EXPECT_TRUE(slots.IsClaimed(0));
}

TEST_F(ShippedTablesTest, MessagesThatDisagreeWithTheSlotTableChangeNothing)
{
    attacher.OnDeviceArrived(0);  // slot 0 is free: no device was found
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_EQ(0, broughtToFront);

    scanner.RunPass();
    ASSERT_TRUE(device->MainChannel().IsOpen());
    // A removal for a claimed slot, and slots outside the table.
    for (int slot : {0, 1, 2, -1}) {
        // Slots 0 and 1 are claimed, which contradicts a removal; 2 and -1 lie outside the two-row
        // table.
        attacher.OnDeviceRemoved(slot);
    }
    attacher.OnDeviceArrived(7);
    EXPECT_TRUE(device->MainChannel().IsOpen());
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_TRUE(EntryShown());
}

TEST_F(ShippedTablesTest, AServedSlotWithoutItsDeviceObjectOnlyChangesTheSlot)
{
    // Empties the list the attacher finds devices in. The page switch still owns the object, so
    // the test can go on reading it.
    ui.devices.ListOfType(DEVICE_TYPE_KEYBOARD)->clear();
    scanner.RunPass();
    EXPECT_TRUE(slots.IsClaimed(0));
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_FALSE(EntryShown());
}

}  // namespace
