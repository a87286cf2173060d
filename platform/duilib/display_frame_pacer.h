#pragma once
// Lets a repaint through at most once per frame of the display: a picture
// repainted faster than the screen shows it costs without being seen.

#include <windows.h>

// The display's frame time in ms, from its refresh rate (60 Hz when the
// display does not tell).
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
