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
// of reads shows how often the reader went round.
class CountingTickClock : public ITickClock {
public:
    DWORD Now() override { return 2 * ++m_reads; }
    void Pause(DWORD) override {}
    DWORD Reads() const { return m_reads.load(); }

private:
    std::atomic<DWORD> m_reads{0};
};
