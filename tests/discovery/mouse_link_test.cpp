// The emulated mouse served by table rows with fake ids: found on its cable,
// moved to its receiver and back, its notifications heard on both links.

#include "tests/discovery/discovery_fixture.h"
#include "tests/discovery/mouse_rows.h"

namespace {

// Takes the fixture's keyboard off both its links, so the mouse is the device the passes find and
// the commands in the log are the mouse's.
class MouseLinkTest : public DiscoveryTest {
protected:
    void SetUp() override
    {
        keyboard.PlugCable(false);
        keyboard.PlugReceiver(false);
        rows = FakeMouseRows();
        UseRows(rows.data(), rows.size());
    }

    std::wstring LinkOfNextCommand()
    {
        // Clearing the log keeps commands sent during the attach from being taken for this one.
        bus.ClearCommandLog();
        BYTE status[8] = {};
        device->MainChannel().ReadStatus(status, sizeof(status), 0);
        const std::vector<WireRecord> log = bus.CommandLog();
        return log.empty() ? std::wstring() : log.back().Link;
    }

    // Built from the same default configuration as FakeMouseRows, so the ids the device reports
    // match the rows that serve it.
    EmulatedMouse mouse{bus, FakeIdMouseConfig()};
    std::vector<DeviceIdentity> rows;
};

TEST_F(MouseLinkTest, TheMouseAttachesOnItsCableWithBothNotificationInterfaces)
{
    scanner.RunPass();
    CHidProtocol& channel = device->MainChannel();
    ASSERT_TRUE(channel.IsOpen());
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_EQ(channel.ChunkSize(), CABLE_CHUNK_SIZE);
    EXPECT_EQ(mouse.CommandPath(), LinkOfNextCommand());
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_MOUSE));
    // The receiver's notifications are open too, although commands go by cable.
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_MOUSE_RECEIVER));
}

TEST_F(MouseLinkTest, OffItsCableTheMouseIsReachedThroughItsReceiverIn24ByteChunks)
{
    scanner.RunPass();
    mouse.PlugCable(false);
    scanner.RunPass();
    // Taken once and used across the next switch as well: the device keeps one channel whose link
    // and chunk size change.
    CHidProtocol& channel = device->MainChannel();
    ASSERT_TRUE(channel.IsOpen());
    EXPECT_TRUE(channel.IsWireless());
    EXPECT_EQ(channel.ChunkSize(), RECEIVER_CHUNK_SIZE);
    EXPECT_EQ(mouse.ReceiverCommandPath(), LinkOfNextCommand());
    EXPECT_EQ(DEVICE_TYPE_MOUSE, device->GetDeviceIdentity().DeviceType) << "it keeps its cable identity";

    // The receiver stays plugged, so this shows that the cable is preferred as soon as it is back.
    mouse.PlugCable(true);
    scanner.RunPass();
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_EQ(mouse.CommandPath(), LinkOfNextCommand());
}

}  // namespace
