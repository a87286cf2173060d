/*
 * Keeps a DPI and scales sizes laid out for 96 DPI to it. A DPI that is not positive is never
 * stored: the constructor falls back to 96 and SetDPI refuses it. The static queries read the DPI
 * of a monitor or the system but leave storing it to the caller.
 */
#include "platform/duilib/dpi_scale.h"

namespace {

// GetDpiForMonitor is not in every system this program runs on, so it is
// looked up at run time.
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
const int EFFECTIVE_DPI = 0;

GetDpiForMonitorFunction FindGetDpiForMonitor()
{
    HMODULE shcore = ::LoadLibraryW(L"shcore.dll");
    if (shcore == nullptr) {
        return nullptr;
    }
    // Kept loaded for the life of the process: the pointer is cached.
    return reinterpret_cast<GetDpiForMonitorFunction>(
        reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
}

}  // namespace

CDpiScale::CDpiScale(int dpi) : m_dpi(dpi > 0 ? dpi : DEFAULT_DPI)
{
}

int CDpiScale::GetScale() const
{
    return ::MulDiv(m_dpi, 100, DEFAULT_DPI);
}

bool CDpiScale::SetDPI(int dpi)
{
    if (dpi <= 0) {
        return false;
    }
    m_dpi = dpi;
    return true;
}

int CDpiScale::Scale(int value) const
{
    // MulDiv holds the product in 64 bits and rounds to the nearest integer, so 10 at 144 DPI
    // gives 15.
    return ::MulDiv(value, m_dpi, DEFAULT_DPI);
}

RECT CDpiScale::Scale(const RECT& area) const
{
    // Edges are rounded one by one, so areas that share an edge still share it. A width can differ
    // from its own scaled value: at 120 DPI edges 1 and 2 become 1 and 3, while a width of 1 stays
    // 1.
    return RECT{Scale(area.left), Scale(area.top), Scale(area.right), Scale(area.bottom)};
}

SIZE CDpiScale::Scale(const SIZE& size) const
{
    return SIZE{Scale(size.cx), Scale(size.cy)};
}

POINT CDpiScale::Scale(const POINT& point) const
{
    return POINT{Scale(point.x), Scale(point.y)};
}

int CDpiScale::GetMonitorDPI(HWND window)
{
    // Looked up once, on the first call; a failed lookup is remembered too, and calls then use the
    // system DPI.
    static const GetDpiForMonitorFunction getDpiForMonitor = FindGetDpiForMonitor();
    if (getDpiForMonitor != nullptr) {
        UINT dpiX = 0;
        UINT dpiY = 0;
        HMONITOR monitor = ::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
        if (SUCCEEDED(getDpiForMonitor(monitor, EFFECTIVE_DPI, &dpiX, &dpiY)) && dpiX > 0) {
            return static_cast<int>(dpiX);
        }
    }
    return GetSystemDPI();
}

int CDpiScale::GetSystemDPI()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr) {
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : DEFAULT_DPI;
}
