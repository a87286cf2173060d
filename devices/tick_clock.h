#pragma once
// The millisecond tick the device code times itself by, its pause, and its
// wait for events. The program uses the system's; a test puts a clock of its
// own in its place, so that what it asserts about time holds on any machine.

#include <windows.h>

class ITickClock {
public:
    virtual ~ITickClock() = default;
    virtual DWORD Now() = 0;
    virtual void Pause(DWORD milliseconds) = 0;
    // WaitForMultipleObjects for any one of the events, or the time-out.
    virtual DWORD WaitForAny(const HANDLE* events, DWORD count, DWORD timeoutMs)
    {
        return WaitForMultipleObjects(count, events, FALSE, timeoutMs);
    }
};

// GetTickCount and Sleep.
ITickClock& SystemTickClock();
