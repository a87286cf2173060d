/*
 * Checks the device's background threads and the tables that steer them. The light thread is
 * watched through its pass counter and a tick clock that counts reads and sleeps, and stops are
 * judged by the lines they log. The sync thread reads notifications from the emulated keyboard and
 * queues requests. The tests then play the UI thread by draining that queue and moving the manual
 * timer clock. Since the threads really run, a test waits for a state to be reached before it
 * takes a count or stops a thread.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "devices/device_kind.h"
#include "devices/light_pacing.h"
#include "devices/sync_usage.h"
#include "tests/devices/device_fixture.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/manual_tick_clock.h"
#include "tests/support/wait_for.h"

namespace {

using Events = std::vector<std::string>;

// Parts of the lines that a stop logs, one for each way the wait for the thread can end. The tests
// find them as fragments, so changing the logged wording breaks the counts.
const wchar_t ENDED_IN_TIME[] = L"线程退出：：对象处于激发状态\n";
const wchar_t TIMED_OUT_LINE[] = L"超时";
const wchar_t FAILED_WAIT[] = L"线程退出：：错误";

// Counts lines and not occurrences, so a line holding the fragment twice adds 1.
int CountLines(const DebugLogCapture& log, const std::wstring& fragment)
{
    int count = 0;
    for (const std::wstring& line : log.Lines()) {
        count += line.find(fragment) != std::wstring::npos ? 1 : 0;
    }
    return count;
}

// A stop that timed out or whose wait failed did not end the thread in the normal way. Tests
// expect 0 here.
int ForcedEnds(const DebugLogCapture& log)
{
    return CountLines(log, TIMED_OUT_LINE) + CountLines(log, FAILED_WAIT);
}

}  // namespace

// The same usage can mean different things by device and by the interface it came through, so each
// row gives all three with the expected action and its delay in milliseconds.
TEST(SyncActionTest, UsageTableByDeviceAndInterface)
{
    const int K = DEVICE_TYPE_KEYBOARD, K24 = DEVICE_TYPE_KEYBOARD_RECEIVER;
    const int M = DEVICE_TYPE_MOUSE, M24 = DEVICE_TYPE_MOUSE_RECEIVER;
    const int P = DEVICE_TYPE_MOUSE_PAD, H = DEVICE_TYPE_HEADSET;
    const SyncAction none{};
    const SyncAction readBack50{SyncActionKind::ReadBack, 50};
    const SyncAction readBack500{SyncActionKind::ReadBack, 500};
    const SyncAction reset{SyncActionKind::ResetAndReload, 100};
    const SyncAction switched{SyncActionKind::ProfileSwitched, 0};
    const SyncAction notify{SyncActionKind::DeviceNotify, 0};
    struct Case {
        int device;
        int interface;
        int usage;
        SyncAction action;
    };
    // Usage 0x402 shows the spread: on the wired keyboard it resets and reloads with a 100 ms
    // delay, through the receiver it counts as a profile switch, on the mouse it is a device
    // notice and on the mouse pad nothing. Device 0 is no known kind and gets no action.
    const Case cases[] = {
        {K, K, 0x400, none},       {K, K, 0x401, readBack50},  {K, K, 0x402, reset},
        {K, K, 0x404, switched},   {K, K, 0x1003, switched},   {K, K24, 0x401, readBack50},
        {K, K24, 0x402, switched}, {K, K24, 0x1132, switched}, {M, M, 0x400, none},
        {M, M, 0x401, readBack50}, {M, M, 0x402, notify},      {M, M24, 0x1232, notify},
        {P, P, 0x400, none},       {P, P, 0x401, readBack500}, {P, P, 0x402, none},
        {P, P, 0x404, none},       {H, H, 0x401, readBack500}, {H, H, 0x1003, none},
        {0, 0, 0x401, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SyncActionFor(c.device, c.interface, c.usage), c.action)
            << c.device << " " << c.interface << " " << std::hex << c.usage;
    }
}

TEST(SyncActionTest, NotificationInterfacesOfEachKind)
{
    // The lookup returns an optional, so it is checked before the lines below dereference it.
    ASSERT_TRUE(FindSyncInterface(DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER));
    EXPECT_EQ(FindSyncInterface(DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER)->LinkIndex, 1);
    EXPECT_EQ(FindSyncInterface(DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE)->StopWaitMs, 500u);
    EXPECT_EQ(FindSyncInterface(DEVICE_TYPE_HEADSET, DEVICE_TYPE_HEADSET)->StopWaitMs, 1000u);
    EXPECT_FALSE(FindSyncInterface(DEVICE_TYPE_MOUSE_PAD, DEVICE_TYPE_KEYBOARD_RECEIVER));
}

// Guards the table of kinds as a whole: a row added without its texts, waits, icons or interfaces
// fails here.
TEST(DeviceKindTest, EveryKindIsCompleteAndHasItsNotificationInterfaces)
{
    int kinds = 0;
    for (const DeviceKind* kind : AllDeviceKinds()) {
        ++kinds;
        // Compares addresses, so the lookup has to return the very row being visited. Two rows
        // with the same type would fail.
        EXPECT_EQ(FindDeviceKind(kind->DeviceType), kind) << kind->DeviceType;
        EXPECT_NE(kind->LightThreadEndText, nullptr) << kind->DeviceType;
        EXPECT_NE(kind->SyncThreadEndText, nullptr) << kind->DeviceType;
        EXPECT_GT(kind->SyncStopWaitMs, 0u) << kind->DeviceType;
        // A kind has either one icon prefix or a prefix for both of its sub kinds.
        EXPECT_TRUE(kind->IconPrefix != nullptr || (kind->IconPrefixBySubKind[0] != nullptr &&
                                                    kind->IconPrefixBySubKind[1] != nullptr))
            << kind->DeviceType;
        EXPECT_NE(kind->LightLayout, LightLayoutRuleId::None) << kind->DeviceType;
        const std::optional<SyncInterfaceRow> own =
            FindSyncInterface(kind->DeviceType, kind->DeviceType);
        ASSERT_TRUE(own) << kind->DeviceType;
        EXPECT_EQ(own->LinkIndex, 0) << kind->DeviceType;
        // A receiver's type is not a kind of its own. It is known only as the second notification
        // interface, link 1, of the device it serves.
        if (kind->ReceiverType != 0) {
            EXPECT_EQ(FindDeviceKind(kind->ReceiverType), nullptr) << kind->DeviceType;
            ASSERT_TRUE(FindSyncInterface(kind->DeviceType, kind->ReceiverType));
            EXPECT_EQ(FindSyncInterface(kind->DeviceType, kind->ReceiverType)->LinkIndex, 1);
        }
    }
    // Has to be changed along with the table when a kind is added or removed.
    EXPECT_EQ(kinds, 4);
}

// The keyboard's light thread counts a tick only once the tick clock has
// moved 2 ms since the last counted one.
TEST(DeviceKindTest, KeyboardCountsATickEveryTwoMilliseconds)
{
    const DeviceKind* keyboard = FindDeviceKind(DEVICE_TYPE_KEYBOARD);
    ASSERT_NE(keyboard, nullptr);
    LightPacer pacer;
    // Time 100 becomes the point from which the first 2 ms are measured.
    pacer.Restart(100);
    // At 102 the first 2 ms are over, and 104 gives the second tick. The jump to 111 counts once
    // although 7 ms have passed, and the next tick is measured from 111, so 112 adds nothing.
    const struct {
        DWORD now;
        unsigned ticks;
    } passes[] = {{100, 0}, {101, 0}, {102, 1}, {103, 1}, {104, 2}, {111, 3}, {112, 3}};
    for (const auto& pass : passes) {
        pacer.CountTick(keyboard->TickRule, pass.now);
        EXPECT_EQ(pacer.Ticks(), pass.ticks) << pass.now;
    }
}

// The headset lights itself; only the keyboard has the custom light mode; a
// profile reset writes the key table of the keyboard (panel hidden first) and
// of the mouse (panel hidden after); the keyboard and the mouse have their
// own lighting-panel rules, the mouse pad and the headset share one; only
// the mouse keeps a key with the left button.
TEST(DeviceKindTest, RowsSayWhichKindsFollowLightControlHaveCustomLightsAndResetKeys)
{
    const struct {
        int type;
        bool followsLightControl;
        bool customLightMode;
        ResetKeyWrite resetKeys;
        LightLayoutRuleId lightLayout;
        bool keepsLeftButtonKey;
    } cases[] = {
        {DEVICE_TYPE_KEYBOARD, true, true, ResetKeyWrite::HidePanelThenWrite, LightLayoutRuleId::Keyboard,
         false},
        {DEVICE_TYPE_MOUSE, true, false, ResetKeyWrite::WriteThenHidePanel, LightLayoutRuleId::Mouse, true},
        {DEVICE_TYPE_MOUSE_PAD, true, false, ResetKeyWrite::None, LightLayoutRuleId::MousePad, false},
        {DEVICE_TYPE_HEADSET, false, false, ResetKeyWrite::None, LightLayoutRuleId::MousePad, false},
    };
    for (const auto& c : cases) {
        const DeviceKind* kind = FindDeviceKind(c.type);
        ASSERT_NE(kind, nullptr) << c.type;
        EXPECT_EQ(kind->FollowsLightControl, c.followsLightControl) << c.type;
        EXPECT_EQ(kind->HasCustomLightMode, c.customLightMode) << c.type;
        EXPECT_EQ(kind->ResetKeys, c.resetKeys) << c.type;
        EXPECT_EQ(kind->LightLayout, c.lightLayout) << c.type;
        EXPECT_EQ(kind->KeepsLeftButtonKey, c.keepsLeftButtonKey) << c.type;
    }
}

// A stop right after the start can reach the thread before its first turn. Repeating this 200
// times gives that meeting many different timings, and each round must log exactly one normal end.
TEST_F(EmulatedDeviceTest, LightThreadStartedAndStoppedAtOnceEndsWithoutForce)
{
    OpenMainChannel(Via::Cable);
    DebugLogCapture log;
    for (int round = 0; round < 200; ++round) {
        device.StartLightThread();
        device.StopLightThread();
    }
    EXPECT_EQ(ForcedEnds(log), 0);
    EXPECT_EQ(CountLines(log, ENDED_IN_TIME), 200);
    EXPECT_EQ(CountLines(log, L"KB灯光线程设定退出"), 200);
    EXPECT_FALSE(device.IsLightThreadRunning());
}

TEST_F(EmulatedDeviceTest, StartingTheLightThreadAgainLeavesOneThread)
{
    OpenMainChannel(Via::Cable);
    device.StartLightThread();
    device.StartLightThread();
    // The first thread may have left its id before the second start replaced it. Clearing now
    // means that only threads still running can add theirs during the next 50 passes.
    device.ClearLightThreadIds();
    const int passes = device.lightPasses.load();
    ASSERT_TRUE(WaitFor([&]() { return device.lightPasses.load() > passes + 50; }));
    EXPECT_EQ(device.LightThreadIds().size(), 1u);
    device.StopLightThread();
}

TEST_F(EmulatedDeviceTest, LightThreadIdlesWhileClosedInLightSyncWithLightOutputOffOrUnwatched)
{
    // The thread reads the clock once at its start and once on every turn;
    // this device's pass reads none.
    CountingTickClock clock;
    device.SetTickClock(clock);
    device.StartLightThread();
    // One read at the start and three at the beginning of turns mean that at least two whole turns
    // are over.
    ASSERT_TRUE(WaitFor([&]() { return clock.Reads() >= 4; }));
    EXPECT_EQ(device.lightPasses.load(), 0) << "two turns with the channel closed";
    // A removed device is looked for again every 100 ms.
    EXPECT_TRUE(WaitFor([&]() { return clock.WaitingMs() == 100; }));
    OpenMainChannel(Via::Cable);
    ASSERT_TRUE(WaitFor([&]() { return device.lightPasses.load() > 10; }));

    device.MainChannel().SetLightSync(true);
    // The turn under way when the flag was set may still pass; the one after
    // it began with the flag set.
    const DWORD readsAtSync = clock.Reads();
    // The second read from here starts a turn only after the one before it has ended, so a pass
    // that was still under way is finished. The count taken next can then be held against the ten
    // turns that follow.
    ASSERT_TRUE(WaitFor([&]() { return clock.Reads() >= readsAtSync + 2; }));
    const int passesInSync = device.lightPasses.load();
    ASSERT_TRUE(WaitFor([&]() { return clock.Reads() >= readsAtSync + 12; }));
    EXPECT_EQ(device.lightPasses.load(), passesInSync) << "ten turns in light sync";
    device.MainChannel().SetLightSync(false);
    EXPECT_TRUE(WaitFor([&]() { return device.lightPasses.load() > passesInSync; }));

    // With light output off, and with colours that reach nothing, the thread
    // sleeps until it is woken: no turn at all meanwhile.
    const struct {
        const char* state;
        void (*enter)(TestDevice&);
        void (*leave)(TestDevice&);
    } sleeps[] = {
        {"light output off", [](TestDevice& d) { d.SetLightOutput(0); },
         [](TestDevice& d) { d.SetLightOutput(1); }},
        {"unwatched", [](TestDevice& d) { d.SetLightWatched(false); },
         [](TestDevice& d) { d.SetLightWatched(true); }},
    };
    for (const auto& sleep : sleeps) {
        sleep.enter(device);
        // The thread has to be in its endless wait before the passes are counted, or a last pass
        // could still raise the number.
        ASSERT_TRUE(WaitFor([&]() { return clock.WaitingMs() == INFINITE; })) << sleep.state;
        const int passesAsleep = device.lightPasses.load();
        // The wait has no time-out, so this call itself has to wake the thread. Otherwise the
        // passes never go on.
        sleep.leave(device);
        EXPECT_TRUE(WaitFor([&]() { return device.lightPasses.load() > passesAsleep; })) << sleep.state;
    }
    device.StopLightThread();
}

// A turn sleeps its 1 ms through the tick clock, not in a wait on the stop
// event; the mouse pad and the headset sleep 1 ms more after their pass.
// Such a thread ends by the stop's flag, read after each sleep.
TEST_F(EmulatedDeviceTest, EveryTurnSleepsItsMillisecondThroughTheClockAndAStopEndsIt)
{
    const struct {
        int type;
        DWORD pausesPerPass;
    } kinds[] = {{DEVICE_TYPE_KEYBOARD, 1},
                 {DEVICE_TYPE_MOUSE, 1},
                 {DEVICE_TYPE_MOUSE_PAD, 2},
                 {DEVICE_TYPE_HEADSET, 2}};
    OpenMainChannel(Via::Cable);
    for (const auto& kind : kinds) {
        // A new clock for each kind starts the counts at zero. The thread uses it while running,
        // so the thread must have stopped before the clock goes out of scope at the end of the
        // round.
        CountingTickClock clock;
        device.SetDeviceType(kind.type, 0);
        device.SetTickClock(clock);
        // The pass counter belongs to the device and runs on across the kinds, so each round
        // measures from its own start.
        const int passesBefore = device.lightPasses.load();
        DebugLogCapture log;
        device.StartLightThread();
        // An EXPECT and not an ASSERT, because a return from here would skip the stop and leave
        // the thread running on a destroyed clock.
        EXPECT_TRUE(WaitFor([&]() { return device.lightPasses.load() > passesBefore + 20; }))
            << kind.type;
        device.StopLightThread();
        EXPECT_EQ(ForcedEnds(log), 0) << kind.type;
        // One read at the start and one a turn; every turn began with a
        // sleep, and so did the one the stop ended.
        const DWORD turns = clock.Reads() - 1;
        EXPECT_EQ(static_cast<DWORD>(device.lightPasses.load() - passesBefore), turns) << kind.type;
        EXPECT_EQ(clock.Pauses(), turns * kind.pausesPerPass + 1) << kind.type;
        EXPECT_EQ(clock.PausedMs(), clock.Pauses()) << "1 ms each, " << kind.type;
    }
}

// An idle light thread waits on the stop event, and a stop ends it at once:
// while the device is removed (100 ms waits) and while nothing shows its
// colours (no time-out).
TEST_F(EmulatedDeviceTest, IdleLightThreadStopsWithoutForce)
{
    const struct {
        const char* state;
        bool channelOpen;
        int lightOutput;
        DWORD waitMs;
    } idles[] = {{"removed", false, 1, 100}, {"light output off", true, 0, INFINITE}};
    for (const auto& idle : idles) {
        CountingTickClock clock;
        device.SetTickClock(clock);
        if (idle.channelOpen) {
            OpenMainChannel(Via::Cable);
        }
        device.SetLightOutput(idle.lightOutput);
        device.StartLightThread();
        // Makes sure that the stop below meets a waiting thread and not one in the middle of a
        // turn.
        EXPECT_TRUE(WaitFor([&]() { return clock.WaitingMs() == idle.waitMs; })) << idle.state;
        // Capturing starts only now, so the log holds the lines of this one stop.
        DebugLogCapture log;
        device.StopLightThread();
        EXPECT_EQ(ForcedEnds(log), 0) << idle.state;
        EXPECT_EQ(CountLines(log, ENDED_IN_TIME), 1) << idle.state;
    }
}

// A sync thread whose link did not open goes round in 1 ms sleeps through
// the tick clock until its interface is closed.
TEST_F(EmulatedDeviceTest, SyncThreadWithoutItsLinkSleepsThroughTheClockAndStops)
{
    CountingTickClock clock;
    device.SetTickClock(clock);
    // The open reports failure, yet the thread has been started. The interface must therefore
    // still be closed, as is done below.
    EXPECT_FALSE(device.OpenSyncInterface(L"\\\\?\\hid#absent", DEVICE_TYPE_KEYBOARD));
    EXPECT_TRUE(WaitFor([&]() { return clock.Pauses() > 20; }));
    EXPECT_EQ(clock.PausedMs(), clock.Pauses());
    DebugLogCapture log;
    device.CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
    EXPECT_EQ(ForcedEnds(log), 0);
    EXPECT_EQ(CountLines(log, L"MS 设备同步线程设定退出"), 1);
}

// Like the light thread's test, with the link opened anew in each round, so a close that left
// something behind would make a later open fail.
TEST_F(EmulatedDeviceTest, SyncThreadOpenedAndClosedAtOnceEndsWithoutForce)
{
    DebugLogCapture log;
    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(device.OpenSyncInterface(keyboard.NotificationPath().c_str(),
                                             DEVICE_TYPE_KEYBOARD));
        device.CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
    }
    EXPECT_EQ(ForcedEnds(log), 0);
    EXPECT_EQ(CountLines(log, ENDED_IN_TIME), 200);
    EXPECT_FALSE(device.IsSyncInterfaceOpen(DEVICE_TYPE_KEYBOARD));
}

TEST_F(EmulatedDeviceTest, StoppingASyncThreadBlockedInItsReadNeedsNoForce)
{
    DebugLogCapture log;
    // The fixed seed gives the same row of delays on every run, though the threads' own timing
    // still varies.
    std::mt19937 random(11);
    for (int round = 0; round < 50; ++round) {
        ASSERT_TRUE(device.OpenSyncInterface(keyboard.NotificationPath().c_str(),
                                             DEVICE_TYPE_KEYBOARD));
        // Even rounds wait until the read is pending in the emulator. Odd rounds go straight on,
        // so the close may come before the read has begun.
        if (round % 2 == 0) {
            ASSERT_TRUE(WaitFor([&]() { return bus.RequestsInProgress() == 1; }));
        }
        // The close meets the read at any point of its start.
        for (unsigned yields = random() % 64; yields > 0; --yields) {
            SwitchToThread();
        }
        device.CloseSyncInterface(DEVICE_TYPE_KEYBOARD);
        // Checked right after the close returns: by then the read must be finished or cancelled,
        // not merely asked to stop.
        EXPECT_EQ(bus.RequestsInProgress(), 0u);
    }
    EXPECT_EQ(ForcedEnds(log), 0);
    EXPECT_EQ(CountLines(log, L"MS 设备同步线程设定退出"), 50);
}

TEST_F(EmulatedDeviceTest, UnknownInterfaceTypeIsNotOpened)
{
    // The path is good and opens in other tests. The refusal comes from the type, since a keyboard
    // has no mouse pad interface.
    EXPECT_FALSE(device.OpenSyncInterface(keyboard.NotificationPath().c_str(),
                                          DEVICE_TYPE_MOUSE_PAD));
    EXPECT_FALSE(device.IsSyncInterfaceOpen(DEVICE_TYPE_MOUSE_PAD));
}

// Joins the sync thread to the selector entry of the base fixture. Notifications arrive on the
// thread, while their effects appear only when the test drains the queue, and delayed ones only
// when it advances the manual clock.
class SyncRequestTest : public SelectorEntryTest {
protected:
    void OpenNotifications(Via via)
    {
        const bool receiver = via == Via::Receiver;
        ASSERT_TRUE(device.OpenSyncInterface(
            (receiver ? keyboard.ReceiverNotificationPath() : keyboard.NotificationPath()).c_str(),
            receiver ? DEVICE_TYPE_KEYBOARD_RECEIVER : DEVICE_TYPE_KEYBOARD));
    }
    // Plays the UI thread until the condition holds.
    template <typename Condition>
    bool DrainUntil(Condition condition)
    {
        // Draining comes before each check, because the condition usually depends on what the
        // drained requests did. The condition may be tested many times, so it must not change
        // anything.
        return WaitFor([&]() {
            device.DrainSyncRequests();
            return condition();
        });
    }
};

TEST_F(SyncRequestTest, ReadBackRequestArmsTheEntrysTimer)
{
    OpenNotifications(Via::Cable);
    DebugLogCapture log;
    keyboard.SendNotification(0x0401);
    // The timer is armed while the request is drained. Waiting for it first keeps the manual clock
    // from moving before there is anything to fire.
    ASSERT_TRUE(DrainUntil([&]() { return clock.RunningCount() == 1; }));
    EXPECT_TRUE(log.Contains(L"接收到自动添加设备的同步信息要求  TEST"));
    // The delay for usage 0x401 is 50 ms: nothing at 49, the read-back at 50.
    clock.Advance(49);
    EXPECT_EQ(device.CountOf("read back"), 0);
    clock.Advance(1);
    EXPECT_EQ(device.Events(), (Events{"read back"}));
}

TEST_F(SyncRequestTest, ProfileSwitchReachesTheHandlerAndIgnoredUsagesDoNothing)
{
    OpenNotifications(Via::Cable);
    // The ignored usage goes first. As requests keep their order, any effect of it would stand
    // before the event of 0x1003, which is 4099 in decimal.
    keyboard.SendNotification(0x0400);
    keyboard.SendNotification(0x1003);
    ASSERT_TRUE(DrainUntil([&]() { return !device.Events().empty(); }));
    EXPECT_EQ(device.Events(), (Events{"switched 4099"}));
    EXPECT_EQ(clock.RunningCount(), 0u);
}

TEST_F(SyncRequestTest, WiredResetReloadsAndReadsBackLater)
{
    OpenNotifications(Via::Cable);
    keyboard.SendNotification(0x0402);
    ASSERT_TRUE(DrainUntil([&]() { return clock.RunningCount() == 1; }));
    // The reset and the reload happen during the drain itself, and only the read-back waits for
    // the 100 ms timer.
    EXPECT_EQ(device.Events(), (Events{"reset", "load"}));
    clock.Advance(100);
    EXPECT_EQ(device.Events(), (Events{"reset", "load", "read back"}));
}

TEST_F(SyncRequestTest, ResetThroughTheReceiverGoesToTheSwitchHandlerOnly)
{
    OpenNotifications(Via::Receiver);
    // Wired, this usage would reset and reload. Through the receiver it is handed on as a plain
    // switch, with 0x402 shown as 1026.
    keyboard.SendNotification(0x0402, true);
    ASSERT_TRUE(DrainUntil([&]() { return !device.Events().empty(); }));
    EXPECT_EQ(device.Events(), (Events{"switched 1026"}));
}

TEST_F(SyncRequestTest, ProfileSwitchOnTheDeviceIsFollowedByAReadBack)
{
    OpenNotifications(Via::Cable);
    // The emulated keyboard itself announces the switch here. Usage 0x1003 alone arms no timer, as
    // an earlier test shows, so the read-back comes from a further notification.
    keyboard.SwitchProfile(3);
    ASSERT_TRUE(DrainUntil([&]() { return clock.RunningCount() == 1; }));
    clock.Advance(50);
    EXPECT_EQ(device.Events(), (Events{"switched 4099", "read back"}));
}

TEST_F(SyncRequestTest, ABurstIsHandledInArrivalOrder)
{
    OpenNotifications(Via::Cable);
    Events expected;
    // Sends the 20 usages 0x1000 to 0x1013, which all go to the switch handler. Their numbers make
    // a lost, doubled or reordered request visible.
    for (int usage = 0x1000; usage < 0x1014; ++usage) {
        keyboard.SendNotification(static_cast<uint16_t>(usage));
        expected.push_back("switched " + std::to_string(usage));
    }
    ASSERT_TRUE(DrainUntil([&]() { return device.Events().size() == expected.size(); }));
    EXPECT_EQ(device.Events(), expected);
}

TEST_F(SyncRequestTest, RequestsWakeTheMainWindowOnlyWhenTheQueueWasEmpty)
{
    // Atomic because the wake may be called from the sync thread while the test thread polls the
    // count.
    std::atomic<int> wakes{0};
    device.SetSyncRequestWake([&]() { ++wakes; });
    OpenNotifications(Via::Cable);
    keyboard.SendNotification(0x1001);
    ASSERT_TRUE(WaitFor([&]() { return wakes.load() == 1; }));
    // Empties the queue, which makes the next notification the first one again and so brings a
    // second wake. Without a drain the queue would still hold a request, and no new wake would be
    // due.
    device.DrainSyncRequests();
    keyboard.SendNotification(0x1002);
    ASSERT_TRUE(WaitFor([&]() { return wakes.load() == 2; }));
    device.DrainSyncRequests();
    EXPECT_EQ(device.Events(), (Events{"switched 4097", "switched 4098"}));
}

class MousePadSyncTest : public SyncRequestTest {
protected:
    // The constructor runs before SetUp, so the device is already a mouse pad when the selector
    // entry is tied to it.
    MousePadSyncTest() { device.SetDeviceType(DEVICE_TYPE_MOUSE_PAD, 0); }
};

TEST_F(MousePadSyncTest, PadReadsBackAfter500msAndIgnoresOtherUsages)
{
    // The pad borrows the emulated keyboard's notification path. What is done with a usage follows
    // from the device and interface type, not from the path.
    ASSERT_TRUE(device.OpenSyncInterface(keyboard.NotificationPath().c_str(),
                                         DEVICE_TYPE_MOUSE_PAD));
    // Sent before 0x401, so it has been handled by the time the timer runs. Any event from it
    // would show at 499 ms, when the list must still be empty.
    keyboard.SendNotification(0x0404);
    keyboard.SendNotification(0x0401);
    ASSERT_TRUE(DrainUntil([&]() { return clock.RunningCount() == 1; }));
    clock.Advance(499);
    EXPECT_TRUE(device.Events().empty());
    clock.Advance(1);
    EXPECT_EQ(device.Events(), (Events{"read back"}));
}
