#include "platform/duilib/manual_timer_driver.h"

#include <algorithm>

bool ManualTimerDriver::StartTimer(ITimerTarget* target, UINT_PTR token, UINT intervalMs)
{
    StopTimer(target, token);
    // A zero interval would tick forever within one Advance; window timers
    // have a minimum too.
    UINT interval = std::max<UINT>(intervalMs, 1);
    m_timers.push_back({target, token, interval, m_now + interval});
    return true;
}

void ManualTimerDriver::StopTimer(ITimerTarget* target, UINT_PTR token)
{
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                  [&](const RunningTimer& timer) { return timer.target == target && timer.token == token; }),
                   m_timers.end());
}

void ManualTimerDriver::Advance(UINT ms)
{
    const unsigned long long end = m_now + ms;
    for (;;) {
        auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                     [](const RunningTimer& a, const RunningTimer& b) { return a.due < b.due; });
        if (next == m_timers.end() || next->due > end) {
            break;
        }
        m_now = next->due;
        next->due += next->interval;
        // The tick may start or stop timers, so nothing of the list is held across it.
        ITimerTarget* target = next->target;
        UINT_PTR token = next->token;
        target->OnTimerTick(token);
    }
    m_now = end;
}
