#pragma once
// Narrows a DC's clip to a rectangle for as long as the object lives, and
// gives the previous clip back. Only the clip is kept and restored, not the
// whole DC state: restoring a saved DC selects its font again, which costs a
// round of font set-up on some systems (Wine asks the X defaults each
// time), on every control of every repaint.

#include <windows.h>

class CScopedClip {
public:
    CScopedClip(HDC hdc, const RECT& area);
    ~CScopedClip();
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    HDC m_hdc;
    HRGN m_saved;
    bool m_hadClip = false;
};
