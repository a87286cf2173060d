#pragma once
// Lets a repaint through at most once per frame of the display: a picture
// repainted faster than the screen shows it costs without being seen.

#include <windows.h>

// A frame time in ms from a refresh rate in Hz, rounded up; 0 and 1 stand
// for the hardware's default rate, taken as 60 Hz.
DWORD FrameMsOfRefreshRate(int refreshHz);
// The display's frame time, from its refresh rate.
DWORD DisplayFrameMs();

class CDisplayFramePacer {
public:
    explicit CDisplayFramePacer(DWORD frameMs = DisplayFrameMs()) : m_frameMs(frameMs) {}

    // True, and the frame starts, when a frame has passed since the last
    // repaint let through (or none was).
    bool RepaintDue(DWORD nowMs);

private:
    DWORD m_frameMs;
    DWORD m_lastRepaintMs = 0;
    bool m_repainted = false;
};
