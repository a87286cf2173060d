#pragma once
// Control timers backed by timers of one window. Their window timer ids sit
// far above the small ids a window uses for its own timers, so the two never
// meet.

#include <windows.h>

#include "platform/duilib/timer_driver.h"

class CWindowTimerDriver : public ITimerDriver {
public:
    static constexpr UINT_PTR FIRST_TIMER_ID = 0x10000000;

    void SetWindow(HWND window) { m_window = window; }
    bool StartTimer(ITimerTarget* target, UINT_PTR token, UINT intervalMs) override;
    void StopTimer(ITimerTarget* target, UINT_PTR token) override;
    // The performance counter in ms: the tick count moves in steps as coarse
    // as the timers it would measure.
    DWORD NowMs() const override;
    // For WM_TIMER: true when the id is one of ours (the tick is delivered).
    bool OnWindowTimer(UINT_PTR timerId);

private:
    HWND m_window = nullptr;
    ITimerTarget* m_target = nullptr;
};
