#pragma once
// The millisecond tick the device code times itself by, and its pause. The
// program uses the system's; a test puts a clock of its own in its place, so
// that what it asserts about time holds on any machine.

#include <windows.h>

class ITickClock {
public:
    virtual ~ITickClock() = default;
    virtual DWORD Now() = 0;
    virtual void Pause(DWORD milliseconds) = 0;
};

// GetTickCount and Sleep.
ITickClock& SystemTickClock();
