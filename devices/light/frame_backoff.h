#pragma once
// The frame timer sends a frame every few milliseconds on the UI thread. A
// device that stops answering costs a full reply time-out per frame, so after
// a failed frame the following frames are skipped for a pause instead.

#include <cstdint>

constexpr uint32_t FAILED_FRAME_PAUSE_MS = 200;

class FrameBackoff {
public:
    // Whether a frame may be sent at the tick now (milliseconds).
    bool FrameDue(uint32_t now) const { return !m_paused || now - m_failedAt >= FAILED_FRAME_PAUSE_MS; }
    void FrameSent(bool succeeded, uint32_t now)
    {
        m_paused = !succeeded;
        m_failedAt = now;
    }

private:
    bool m_paused = false;
    uint32_t m_failedAt = 0;
};
