#pragma once
// A timer driver on a clock that only moves when told to, so timer
// behaviour can be checked without a window or waiting.

#include <vector>

#include "platform/duilib/timer_driver.h"

class ManualTimerDriver : public ITimerDriver {
public:
    bool StartTimer(ITimerTarget* target, UINT_PTR token, UINT intervalMs) override;
    void StopTimer(ITimerTarget* target, UINT_PTR token) override;
    DWORD NowMs() const override { return static_cast<DWORD>(m_now); }

    // Moves the clock forward, delivering every tick that falls due on the
    // way, in time order; a timer stopped by a tick does not tick again.
    void Advance(UINT ms);
    size_t RunningCount() const { return m_timers.size(); }
    unsigned long long Now() const { return m_now; }

private:
    struct RunningTimer {
        ITimerTarget* target;
        UINT_PTR token;
        UINT interval;
        unsigned long long due;
    };
    std::vector<RunningTimer> m_timers;
    unsigned long long m_now = 0;
};
