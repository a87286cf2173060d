/*
 * Turns the display's refresh rate into a frame time and holds repaints back until that time has
 * passed since the last one let through.
 */
#include "platform/duilib/display_frame_pacer.h"

namespace {

constexpr int DEFAULT_REFRESH_HZ = 60;

}  // namespace

DWORD FrameMsOfRefreshRate(int refreshHz)
{
    if (refreshHz <= 1) {
        refreshHz = DEFAULT_REFRESH_HZ;
    }
    // Rounded up: 60 Hz gives 17 ms, 144 Hz gives 7 ms.
    return static_cast<DWORD>((1000 + refreshHz - 1) / refreshHz);
}

DWORD DisplayFrameMs()
{
    static const DWORD frameMs = [] {
        HDC screen = ::GetDC(nullptr);
        const int refreshHz = screen != nullptr ? ::GetDeviceCaps(screen, VREFRESH) : 0;
        if (screen != nullptr) {
            ::ReleaseDC(nullptr, screen);
        }
        return FrameMsOfRefreshRate(refreshHz);
    }();
    return frameMs;
}

bool CDisplayFramePacer::RepaintDue(DWORD nowMs)
{
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps to
    // zero.
    if (m_repainted && nowMs - m_lastRepaintMs < m_frameMs) {
        return false;
    }
    m_repainted = true;
    m_lastRepaintMs = nowMs;
    return true;
}
