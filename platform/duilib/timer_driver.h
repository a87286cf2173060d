#pragma once
// Where control timers get their ticks. The window half backs this with
// window timers; tests drive a manual clock (ManualTimerDriver). A driver
// calls the target's OnTimerTick with the token it was started with, every
// interval, until the token is stopped. Timer events are stamped with the
// driver's clock (NowMs).

#include <windows.h>

class ITimerTarget {
public:
    virtual void OnTimerTick(UINT_PTR token) = 0;

protected:
    ~ITimerTarget() = default;
};

class ITimerDriver {
public:
    virtual bool StartTimer(ITimerTarget* target, UINT_PTR token, UINT intervalMs) = 0;
    virtual void StopTimer(ITimerTarget* target, UINT_PTR token) = 0;
    virtual DWORD NowMs() const = 0;

protected:
    ~ITimerDriver() = default;
};
