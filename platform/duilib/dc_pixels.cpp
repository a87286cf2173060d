#include "platform/duilib/dc_pixels.h"

#include <algorithm>

namespace {

bool MapsLogicalToPixels(HDC dc)
{
    POINT viewport = {};
    POINT window = {};
    return ::GetMapMode(dc) == MM_TEXT && ::GetGraphicsMode(dc) == GM_COMPATIBLE &&
           ::GetViewportOrgEx(dc, &viewport) && ::GetWindowOrgEx(dc, &window) && viewport.x == 0 &&
           viewport.y == 0 && window.x == 0 && window.y == 0;
}

}  // namespace

bool DirectPixelsOf(HDC dc, CImageBits& surface, TDcPixels& target)
{
    if (dc == nullptr || !surface.IsValid() || dc != surface.GetDC() || !MapsLogicalToPixels(dc)) {
        return false;
    }
    RECT box = {};
    const int kind = ::GetClipBox(dc, &box);
    if (kind != SIMPLEREGION && kind != NULLREGION) {
        return false;
    }
    ::GdiFlush();
    target.pixels = surface.GetPixels();
    target.stride = static_cast<size_t>(surface.GetWidth());
    target.clip = RECT{};
    if (kind == SIMPLEREGION) {
        target.clip = RECT{std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
                           std::min<LONG>(box.right, surface.GetWidth()),
                           std::min<LONG>(box.bottom, surface.GetHeight())};
    }
    return true;
}
