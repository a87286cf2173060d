/*
 * Runs real bodies on CDeviceWorkerThread and checks the outcome Stop reports when a body ends,
 * overruns its wait or was never started. The bodies block on an event the test owns, on the stop
 * event or in short pauses, so each test decides what can wake them. What a body captures by
 * reference is declared before the thread, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "devices/device_worker_thread.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/manual_tick_clock.h"
#include "tests/support/wait_for.h"

namespace {

// An event the test owns for one scope.
class Event {
public:
    // Manual reset and unset at first: once set it stays set, so a wait that begins after SetEvent
    // still returns.
    Event() : m_handle(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Event() { CloseHandle(m_handle); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    HANDLE Handle() const { return m_handle; }

private:
    HANDLE m_handle;
};

}  // namespace

TEST(WorkerThreadTest, AWokenBodyAlwaysFindsItsStopSet)
{
    Event blocker;
    // -1 means the body never reached its store; 0 means it woke without its stop set.
    std::atomic<int> stopSetWhenWoken{-1};
    CDeviceWorkerThread thread;
    ASSERT_TRUE(thread.Start([&](const WorkerStop& stop) {
        WaitForSingleObject(blocker.Handle(), INFINITE);
        // A zero timeout only polls, so the result tells whether the stop event was already set at
        // the wake.
        const bool eventSet = WaitForSingleObject(stop.Event, 0) == WAIT_OBJECT_0;
        stopSetWhenWoken = eventSet && stop.IsSet() ? 1 : 0;
    }, L"woken"));
    // Nothing but this callback sets the blocker, so the body can wake only once Stop has called
    // it. If Stop called it before setting the flag and the event, the body could store 0.
    EXPECT_EQ(thread.Stop(5000, [&]() { SetEvent(blocker.Handle()); }), ThreadStopOutcome::Ended);
    EXPECT_EQ(stopSetWhenWoken.load(), 1);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(WorkerThreadTest, ABodyThatDoesNotEndInTimeIsTerminated)
{
    DebugLogCapture log;
    Event never;
    CDeviceWorkerThread thread;
    // The body ignores its stop and nothing sets the event, so it cannot end by itself.
    ASSERT_TRUE(thread.Start([&](const WorkerStop&) { WaitForSingleObject(never.Handle(), INFINITE); }, L"stuck"));
    EXPECT_EQ(thread.Stop(50), ThreadStopOutcome::TimedOut);
    EXPECT_TRUE(log.Contains(L"线程退出：：对象处于非激发状态，超时\n"));
    EXPECT_FALSE(thread.IsRunning());

    // The slot serves a new thread afterwards.
    ASSERT_TRUE(thread.Start([](const WorkerStop& stop) { WaitForSingleObject(stop.Event, INFINITE); }, L"next"));
    EXPECT_EQ(thread.Stop(5000), ThreadStopOutcome::Ended);
}

TEST(WorkerThreadTest, StoppingWhatNeverStartedDoesNothing)
{
    DebugLogCapture log;
    CDeviceWorkerThread thread;
    EXPECT_EQ(thread.Stop(10), ThreadStopOutcome::NotRunning);
    EXPECT_TRUE(log.Lines().empty());
}

// A body that only sleeps between its turns reads the flag, never the
// event: the stop sets the flag too.
TEST(WorkerThreadTest, ABodyThatPausesBetweenTurnsEndsOnTheStop)
{
    CountingTickClock clock;
    CDeviceWorkerThread thread;
    ASSERT_TRUE(thread.Start([&](const WorkerStop& stop) {
        while (!stop.PauseStopped(clock, 1)) {
        }
    }, L"pausing"));
    // Waits until the loop is known to be turning, so the stop meets a body between its turns and
    // not one that has yet to begin.
    ASSERT_TRUE(WaitFor([&]() { return clock.Pauses() > 10; }));
    EXPECT_EQ(thread.Stop(1000), ThreadStopOutcome::Ended);
}
