#pragma once
// How a worker thread learns that it must end. Its owner sets the flag and
// then the event: a wait that blocks wakes on the event, and a pass that only
// pauses between turns sleeps and reads the flag. Under Wine every wait on an
// event, even a 1 ms one, is a round trip to the wine server and a timer
// there; a plain sleep stays in the process.

#include <windows.h>

#include <atomic>

#include "devices/tick_clock.h"

struct WorkerStop {
    HANDLE Event = nullptr;
    const std::atomic<bool>* Flag = nullptr;

    bool IsSet() const { return Flag->load(); }
    // The pause between two turns of a pass loop, through the clock; true
    // when the stop was given before it ended.
    bool PauseStopped(ITickClock& clock, DWORD milliseconds) const
    {
        clock.Pause(milliseconds);
        return IsSet();
    }
};
