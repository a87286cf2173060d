/*
 * Drives the device scanner over an emulated keyboard and checks which slots it claims and frees,
 * and in what order it reports them. The pass tests call RunPass directly, so each pass can be
 * checked by itself with Take; the thread tests run the scanner's loop on a worker and end it
 * through the stop. The fault seam is used to make a listing fail and to count listings. Each
 * event is recorded with the slot's state at that instant, which shows that the table changes
 * before the handler is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "shell/device_scanner.h"
#include "shell/device_tables.h"
#include "tests/discovery/faulty_seam.h"
#include "tests/support/manual_tick_clock.h"
#include "tests/support/owned_worker_stop.h"
#include "tests/support/wait_for.h"

namespace {

enum class Event { Claimed, Freed, FirstPass };

struct Recorded {
    Event What;
    int Slot;
    bool SlotClaimedThen;  // the slot's state as the handler saw it
};

class RecordingEvents : public IDeviceScanEvents {
public:
    explicit RecordingEvents(CDeviceSlotTable& slots) : m_slots(slots) {}
    void OnSlotClaimed(int slot) override { Record(Event::Claimed, slot); }
    void OnSlotFreed(int slot) override { Record(Event::Freed, slot); }
    // No slot belongs to this event, so -1 stands in; the claimed state recorded with it is not
    // checked.
    void OnFirstPassDone() override { Record(Event::FirstPass, -1); }

    // Swaps the list out under the lock and leaves an empty one, so a test sees just the events
    // since its previous call.
    std::vector<Recorded> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::vector<Recorded> taken;
        taken.swap(m_events);
        return taken;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events.size();
    }

private:
    // Runs on whichever thread runs the scanner, while the test thread may be in Count or Take,
    // hence the lock.
    void Record(Event what, int slot)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_events.push_back(Recorded{what, slot, m_slots.IsClaimed(slot)});
    }

    CDeviceSlotTable& m_slots;
    std::mutex m_lock;
    std::vector<Recorded> m_events;
};

// The members are built in the order they are declared: the bus before the keyboard on it, the
// slot table before the events and the scanner that are given it. The constructor body then fills
// the table, before any pass runs.
class ScannerTest : public ::testing::Test {
protected:
    ScannerTest()
    {
        const DeviceTableSet& tables = ShippedDeviceTables();
        slots.Assign(tables.Interfaces, tables.InterfaceCount);
    }

    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope emulatorSeam{bus};
    SeamFaults faults;
    FaultySeamScope faultySeam{faults};
    CDeviceSlotTable slots;
    RecordingEvents events{slots};
    CDeviceScanner scanner{slots, events};
};

TEST_F(ScannerTest, BothKeyboardInterfacesAreClaimedInOnePassThenTheWindowIsToldOnce)
{
    scanner.RunPass();
    const std::vector<Recorded> first = events.Take();
    ASSERT_EQ(3u, first.size());
    // Listed in the bus's order: the command collection before the notification one.
    EXPECT_EQ(Event::Claimed, first[0].What);
    EXPECT_EQ(0, first[0].Slot);
    EXPECT_TRUE(first[0].SlotClaimedThen);
    EXPECT_EQ(Event::Claimed, first[1].What);
    EXPECT_EQ(1, first[1].Slot);
    EXPECT_EQ(Event::FirstPass, first[2].What);

    DeviceIdentity command;
    ASSERT_TRUE(slots.GetSlot(0, command));
    EXPECT_EQ(keyboard.CommandPath(), command.Path.GetData());
    DeviceIdentity notification;
    ASSERT_TRUE(slots.GetSlot(1, notification));
    EXPECT_EQ(keyboard.NotificationPath(), notification.Path.GetData());

    // The listing counter is compared across the pass because an empty event list alone would not
    // show that the bus was left unsearched.
    const int listings = faults.Listings.load();
    scanner.RunPass();
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(listings, faults.Listings.load()) << "every slot claimed: no listing";
}

TEST_F(ScannerTest, UnplugFreesBothSlotsAndReplugClaimsThemAgain)
{
    scanner.RunPass();
    events.Take();
    keyboard.PlugCable(false);
    scanner.RunPass();
    const std::vector<Recorded> removed = events.Take();
    ASSERT_EQ(2u, removed.size());
    for (size_t index = 0; index < removed.size(); ++index) {
        EXPECT_EQ(Event::Freed, removed[index].What);
        EXPECT_EQ(static_cast<int>(index), removed[index].Slot);
        EXPECT_FALSE(removed[index].SlotClaimedThen) << "freed before the window hears of it";
    }
    EXPECT_TRUE(slots.IsFree(0));
    EXPECT_TRUE(slots.IsFree(1));

    keyboard.PlugCable(true);
    scanner.RunPass();
    const std::vector<Recorded> back = events.Take();
    ASSERT_EQ(2u, back.size()) << "the window was told of the first pass once only";
    EXPECT_EQ(Event::Claimed, back[0].What);
    EXPECT_EQ(Event::Claimed, back[1].What);
}

TEST_F(ScannerTest, AFailedListingIsRetriedAndTheFirstPassStillShowsTheWindow)
{
    // Fails one listing. The pass then claims nothing yet still reports the first pass; the next
    // listing succeeds and both slots are claimed.
    faults.ListingFailures = 1;
    scanner.RunPass();
    const std::vector<Recorded> first = events.Take();
    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(Event::FirstPass, first[0].What);
    EXPECT_TRUE(slots.IsFree(0));

    scanner.RunPass();
    const std::vector<Recorded> second = events.Take();
    ASSERT_EQ(2u, second.size());
    EXPECT_EQ(Event::Claimed, second[0].What);
    EXPECT_EQ(Event::Claimed, second[1].What);
}

TEST(ScannerUsagePage, AnInterfaceOfAnotherUsagePageIsNotServedAndIsTriedAgain)
{
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope emulatorSeam{bus};
    SeamFaults faults;
    FaultySeamScope faultySeam{faults};
    // The command row's ids, interface and collection, but the consumer page.
    DeviceIdentity row = ShippedDeviceTables().Interfaces[0];
    row.UsagePage = 0x000C;
    CDeviceSlotTable slots;
    slots.Assign(&row, 1);
    RecordingEvents events{slots};
    CDeviceScanner scanner{slots, events};

    scanner.RunPass();
    scanner.RunPass();
    const std::vector<Recorded> recorded = events.Take();
    ASSERT_EQ(1u, recorded.size());
    EXPECT_EQ(Event::FirstPass, recorded[0].What);
    EXPECT_TRUE(slots.IsFree(0));
    EXPECT_EQ(2, faults.Listings.load()) << "the slot stays free, so each pass looks again";
    EXPECT_EQ(0u, bus.OpenFileCount(keyboard.CommandInterface())) << "the probe was closed";
}

TEST_F(ScannerTest, TheThreadLoopFindsAPlugAndEndsOnItsStop)
{
    // Unplugged before the thread starts, so the first pass finds nothing and its report is the
    // only event until the plug.
    keyboard.PlugCable(false);
    OwnedWorkerStop stop;
    std::thread thread([&] { scanner.Run(stop.View()); });
    EXPECT_TRUE(WaitFor([&] { return events.Count() == 1; }));
    keyboard.PlugCable(true);
    EXPECT_TRUE(WaitFor([&] { return slots.IsClaimed(0) && slots.IsClaimed(1); }));
    keyboard.PlugCable(false);
    EXPECT_TRUE(WaitFor([&] { return slots.IsFree(0) && slots.IsFree(1); }));
    stop.Set();
    // Join before Take: the slots turn free before the handler records it, so the last event may
    // still be on its way when the wait ends. One first pass, two claims and two frees then make
    // 5.
    thread.join();
    const std::vector<Recorded> recorded = events.Take();
    ASSERT_EQ(5u, recorded.size());
    EXPECT_EQ(Event::FirstPass, recorded[0].What);
}

// The first pass comes after 1 ms, each later one 100 ms and 1 ms after the
// one before, in one sleep through the clock; the stop's flag read after a
// sleep ends the thread.
TEST_F(ScannerTest, APassAndTheIntervalSleepThroughTheClockAndAStopEndsTheThread)
{
    CountingTickClock clock;
    scanner.SetClock(clock);
    OwnedWorkerStop stop;
    std::atomic<bool> ended{false};
    std::thread thread([&] {
        scanner.Run(stop.View());
        ended = true;
    });
    EXPECT_TRUE(WaitFor([&] { return clock.Pauses() >= 20; }));
    stop.Set();
    // The bound the main window gives every worker.
    EXPECT_TRUE(WaitFor([&] { return ended.load(); }, std::chrono::milliseconds(1000)));
    thread.join();
    // Read after the join, when the numbers no longer move. With 20 pauses the sum is 1 + 19 * 101
    // = 1920 ms; splitting an interval into two sleeps would break the match.
    EXPECT_EQ(clock.PausedMs(), 1 + (clock.Pauses() - 1) * 101);
    EXPECT_EQ(3u, events.Count()) << "both interfaces claimed, then the first pass told";
}

// The owner may stop the thread before it has started: the stop stays set
// and the thread ends before its first pass.
TEST_F(ScannerTest, AStopSetBeforeTheThreadRunsEndsItBeforeAnyPass)
{
    OwnedWorkerStop stop(true);
    std::atomic<bool> ended{false};
    std::thread thread([&] {
        scanner.Run(stop.View());
        ended = true;
    });
    // The result is kept and checked after the join, so the Set below can still end the thread if
    // the early stop was missed.
    const bool endedByItself = WaitFor([&] { return ended.load(); }, std::chrono::seconds(5));
    stop.Set();
    thread.join();
    EXPECT_TRUE(endedByItself);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(stop.Event(), 0)) << "the owner's stop is left as it was";
    EXPECT_EQ(0u, events.Count());
}

}  // namespace
