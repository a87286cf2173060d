#pragma once
// Tick clocks for tests: time moves only when the test or the code's own
// pauses move it, so what a test asserts about time holds on any machine.

#include <atomic>

#include "devices/tick_clock.h"

class ManualTickClock : public ITickClock {
public:
    explicit ManualTickClock(DWORD start = 0) : m_now(start) {}
    DWORD Now() override { return m_now.load(); }
    void Pause(DWORD milliseconds) override { m_now += milliseconds; }
    void Advance(DWORD milliseconds) { m_now += milliseconds; }

private:
    std::atomic<DWORD> m_now;
};

// Every read is the next tick of the light thread's 2 ms rule, and the count
// of reads shows how often the reader went round. A pause only gives way to
// other threads and is counted. Waits for events are real; the clock shows
// the time-out of the wait under way, if any.
class CountingTickClock : public ITickClock {
public:
    static constexpr DWORD NOT_WAITING = 0xFFFFFFFEu;

    DWORD Now() override { return 2 * ++m_reads; }
    void Pause(DWORD milliseconds) override
    {
        m_pausedMs += milliseconds;
        ++m_pauses;
        SwitchToThread();
    }
    DWORD WaitForAny(const HANDLE* events, DWORD count, DWORD timeoutMs) override
    {
        m_waitingMs.store(timeoutMs);
        const DWORD waited = ITickClock::WaitForAny(events, count, timeoutMs);
        m_waitingMs.store(NOT_WAITING);
        return waited;
    }
    DWORD Reads() const { return m_reads.load(); }
    DWORD Pauses() const { return m_pauses.load(); }
    DWORD PausedMs() const { return m_pausedMs.load(); }
    DWORD WaitingMs() const { return m_waitingMs.load(); }

private:
    std::atomic<DWORD> m_reads{0};
    std::atomic<DWORD> m_pauses{0};
    std::atomic<DWORD> m_pausedMs{0};
    std::atomic<DWORD> m_waitingMs{NOT_WAITING};
};
