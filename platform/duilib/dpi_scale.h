#pragma once
// The DPI of one window and the scaling of layout sizes (given for 96 DPI)
// to it. The paint manager keeps one per window.

#include <windows.h>

class CDpiScale {
public:
    static constexpr int DEFAULT_DPI = 96;

    explicit CDpiScale(int dpi = DEFAULT_DPI);

    int GetDPI() const { return m_dpi; }
    // The DPI as a percentage of 96 (96 -> 100, 144 -> 150).
    int GetScale() const;
    // False, keeping the current DPI, for a DPI that is not positive.
    bool SetDPI(int dpi);

    int Scale(int value) const;
    RECT Scale(const RECT& area) const;
    SIZE Scale(const SIZE& size) const;
    POINT Scale(const POINT& point) const;

    // The DPI of the monitor that shows the window (nearest monitor), from
    // the per-monitor query where the system has it, else the system DPI.
    static int GetMonitorDPI(HWND window);
    static int GetSystemDPI();

private:
    int m_dpi;
};
