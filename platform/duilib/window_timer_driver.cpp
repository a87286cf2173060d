/*
 * Maps control timer tokens to WM_TIMER ids of one window by a fixed offset and passes each
 * matching tick to the target of the latest accepted StartTimer.
 */
#include "platform/duilib/window_timer_driver.h"

bool CWindowTimerDriver::StartTimer(ITimerTarget* target, UINT_PTR token, UINT intervalMs)
{
    if (m_window == nullptr || target == nullptr) {
        return false;
    }
    m_target = target;
    return ::SetTimer(m_window, FIRST_TIMER_ID + token, intervalMs, nullptr) != 0;
}

void CWindowTimerDriver::StopTimer(ITimerTarget*, UINT_PTR token)
{
    if (m_window != nullptr) {
        ::KillTimer(m_window, FIRST_TIMER_ID + token);
    }
}

bool CWindowTimerDriver::OnWindowTimer(UINT_PTR timerId)
{
    if (timerId < FIRST_TIMER_ID || m_target == nullptr) {
        return false;
    }
    m_target->OnTimerTick(timerId - FIRST_TIMER_ID);
    return true;
}

DWORD CWindowTimerDriver::NowMs() const
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    // Whole milliseconds cut to 32 bits: the value wraps after about 49.7 days, so compare two
    // readings by unsigned difference.
    return static_cast<DWORD>(now.QuadPart * 1000 / frequency.QuadPart);
}
