/*
 * Checks how a keyboard with both a cable and a receiver moves its one command channel between the
 * two links as they are plugged and pulled. Each step changes the emulated plugs, runs one scan
 * pass and then looks at the channel, the notification interfaces and the path a real command
 * takes. The last two tests leave out the scanner and call the wait for the receiver directly on a
 * channel opened by hand.
 */
#include "tests/discovery/discovery_fixture.h"

#include <atomic>

#include "tests/support/manual_tick_clock.h"

namespace {

// Every online query the keyboard answers takes queryMs of this clock; the
// waiter's pauses take their own length. The waiter is the thread that made
// the clock: the device's sync threads pause through it too, and only give
// way meanwhile.
class QueryTimedClock : public ITickClock {
public:
    QueryTimedClock(EmulatedKeyboard& keyboard, DWORD queryMs) : m_keyboard(keyboard), m_queryMs(queryMs) {}
    DWORD Now() override
    {
        // Time is computed from the query counter and the pauses, so it stands still unless the
        // keyboard is asked or the waiter pauses. Two queries of 300 ms with one 50 ms pause
        // between them read as 650.
        return static_cast<DWORD>(m_keyboard.Counters().OnlineQueries) * m_queryMs + m_paused;
    }
    void Pause(DWORD milliseconds) override
    {
        if (GetCurrentThreadId() == m_waiter) {
            m_paused += milliseconds;
        } else {
            SwitchToThread();
        }
    }

private:
    EmulatedKeyboard& m_keyboard;
    DWORD m_queryMs;
    const DWORD m_waiter = GetCurrentThreadId();
    // Written by the waiter alone, but other threads can read it through Now, hence atomic.
    std::atomic<DWORD> m_paused{0};
};

class LinkSwitchTest : public DiscoveryTest {
protected:
    void SetUp() override
    {
        rows = CableAndReceiverRows();
        UseRows(rows.data(), rows.size());
    }

    // The link the channel's next command goes out on.
    std::wstring LinkOfNextCommand()
    {
        // The log is emptied first so that its last record comes from after this point; an empty
        // result means that no command went out.
        bus.ClearCommandLog();
        BYTE status[8] = {};
        device->MainChannel().ReadStatus(status, sizeof(status), 0);
        const std::vector<WireRecord> log = bus.CommandLog();
        return log.empty() ? std::wstring() : log.back().Link;
    }

    std::vector<DeviceIdentity> rows;
};

TEST_F(LinkSwitchTest, ReceiverAloneAttachesOnTheSecondLinkAndLeavesTheEntryToItsLinkWatch)
{
    keyboard.PlugCable(false);
    scanner.RunPass();
    CHidProtocol& channel = device->MainChannel();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_TRUE(channel.IsWireless());
    EXPECT_EQ(nullptr, channel.MainLink().Handle);
    EXPECT_NE(nullptr, channel.SecondLink().Handle);
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD_RECEIVER));
    EXPECT_FALSE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_FALSE(EntryShown());
    // The device keeps its wired identity.
    EXPECT_EQ(DEVICE_TYPE_KEYBOARD, device->GetDeviceIdentity().DeviceType);
    EXPECT_EQ(keyboard.ReceiverCommandPath(), LinkOfNextCommand());
}

TEST_F(LinkSwitchTest, CableInAndOutMovesTheChannelBetweenTheLinks)
{
    keyboard.PlugCable(false);
    scanner.RunPass();
    ASSERT_TRUE(device->MainChannel().IsWireless());

    keyboard.PlugCable(true);
    scanner.RunPass();
    CHidProtocol& channel = device->MainChannel();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_EQ(keyboard.CommandPath(), LinkOfNextCommand());
    EXPECT_NE(nullptr, channel.SecondLink().Handle) << "the link left is not touched";
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD_RECEIVER));
    // Read after the pass, so the one further attach can only come from the timer that the clock
    // fires below.
    const int attachedBefore = device->attached.load();
    ui.clock.Advance(500);
    EXPECT_EQ(attachedBefore + 1, device->attached.load()) << "the entry's attach timer ran";

    keyboard.PlugCable(false);
    scanner.RunPass();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_TRUE(channel.IsWireless());
    EXPECT_EQ(keyboard.ReceiverCommandPath(), LinkOfNextCommand());
    EXPECT_FALSE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD_RECEIVER));
}

TEST_F(LinkSwitchTest, PullingTheReceiverLeavesTheCableAndClosesOnlyItsNotifications)
{
    // With both links present the cable carries the commands, yet the receiver's notifications are
    // open as well; that is the state the pull below starts from.
    scanner.RunPass();  // both plugged: the cable attaches, the receiver pairs with it
    CHidProtocol& channel = device->MainChannel();
    ASSERT_TRUE(channel.IsOpen());
    ASSERT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD_RECEIVER));
    keyboard.PlugReceiver(false);
    scanner.RunPass();
    EXPECT_TRUE(channel.IsOpen());
    EXPECT_FALSE(channel.IsWireless());
    EXPECT_FALSE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD_RECEIVER));
    EXPECT_TRUE(device->IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
    EXPECT_EQ(keyboard.CommandPath(), LinkOfNextCommand());
}

TEST_F(LinkSwitchTest, AFailedSwitchFreesTheTargetSlotAndTheNextPassSwitches)
{
    keyboard.PlugCable(false);
    scanner.RunPass();
    keyboard.PlugCable(true);
    // One failure is armed, so this pass cannot open the cable's command path and the next one
    // can. The channel ends up closed rather than back on the receiver, and slot 0 must be free
    // again or the second pass would have nothing to claim.
    faults.WriteOpenFailures = 1;
    scanner.RunPass();
    EXPECT_FALSE(device->MainChannel().IsOpen());
    EXPECT_TRUE(slots.IsFree(0));

    scanner.RunPass();
    EXPECT_TRUE(device->MainChannel().IsOpen());
    EXPECT_FALSE(device->MainChannel().IsWireless());
    EXPECT_EQ(keyboard.CommandPath(), LinkOfNextCommand());
}

TEST_F(LinkSwitchTest, TheReceiverWaitOfADeviceWithPowerDisplayIsBounded)
{
    device->SetPowerState(1);
    scanner.RunPass();
    keyboard.SetReachable(false);
    // A 300 ms answer each time: after the fourth query (4 x 300 + 3 x 50
    // pause = 1350 ms) the 1.3 s deadline stops the queries long before
    // their count would.
    QueryTimedClock clock(keyboard, 300);
    device->SetTickClock(clock);
    // Earlier passes may have queried already, so only the difference is checked.
    const int queriesBefore = keyboard.Counters().OnlineQueries;
    keyboard.PlugCable(false);
    scanner.RunPass();
    EXPECT_TRUE(device->MainChannel().IsWireless());
    EXPECT_EQ(4, keyboard.Counters().OnlineQueries - queriesBefore);
    EXPECT_EQ(1, device->statusRequests.load()) << "the switch goes on as if answered";
    // No thread of the device may use the clock once it has gone.
    device->CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
    device->CloseSyncInterface(DEVICE_TYPE_KEYBOARD_RECEIVER);
    // The clock is a local of this test while the device belongs to the fixture, so the device
    // must be given another clock before the test returns.
    device->SetTickClock(SystemTickClock());
}

// A bare channel on the receiver's command path, with no device, slots or scanner, so every online
// query counted comes from the wait under test.
class ReceiverOnlineWait : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Receiver, keyboard.ReceiverCommandPath().c_str()));
        channel.SetOpen(true);
        channel.SetConnectionType(CONNECTION_TYPE_RECEIVER);
    }

    // The order matters: the keyboard and the seam are built on the bus, and the channel comes
    // last so that it is destroyed first, while the seam it was opened through is still installed.
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    CHidProtocol channel;
};

TEST_F(ReceiverOnlineWait, AnUnreachableDeviceCostsTheQueryCountWithAPauseBetween)
{
    keyboard.SetReachable(false);
    // Starting away from zero shows that the wait counts from its own start. With N queries the
    // clock ends at 7000 plus N - 1 pauses, because the queries themselves take no time on this
    // clock.
    ManualTickClock clock(7000);
    EXPECT_FALSE(WaitReceiverOnline(channel, clock));
    EXPECT_EQ(RECEIVER_ONLINE_QUERIES, keyboard.Counters().OnlineQueries);
    // No pause after the last query.
    EXPECT_EQ(7000 + (RECEIVER_ONLINE_QUERIES - 1) * RECEIVER_ONLINE_PAUSE_MS, clock.Now());
}

TEST_F(ReceiverOnlineWait, AReachableDeviceCostsOneQuery)
{
    ManualTickClock clock;
    EXPECT_TRUE(WaitReceiverOnline(channel, clock));
    EXPECT_EQ(1, keyboard.Counters().OnlineQueries);
    EXPECT_EQ(0u, clock.Now());
}

}  // namespace
