/*
 * Decides whether drawing code may write into a surface's pixels directly, and hands out the
 * pointer, row stride and clip when it may. The DC and its mapping are checked first, then the
 * clip is reduced to one rectangle, and the target is filled last, so a false return leaves it
 * untouched.
 */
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

// True when nothing of `area` lies outside the DC's clip.
bool ClipHoldsAllOf(HDC dc, const RECT& area)
{
    HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
    HRGN outside = ::CreateRectRgnIndirect(&area);
    // GetClipRgn returns 1 when a clip region is set; if the area minus that region is empty, the
    // clip covers all of it.
    const bool held = ::GetClipRgn(dc, clip) == 1 && ::CombineRgn(outside, outside, clip, RGN_DIFF) == NULLREGION;
    ::DeleteObject(outside);
    ::DeleteObject(clip);
    return held;
}

}  // namespace

bool DirectPixelsOf(HDC dc, CImageBits& surface, const RECT& area, TDcPixels& target)
{
    if (dc == nullptr || !surface.IsValid() || dc != surface.GetDC() || !MapsLogicalToPixels(dc)) {
        return false;
    }
    RECT box = {};
    int kind = ::GetClipBox(dc, &box);
    // A light frame's clip is the keys it changed, all over the picture:
    // each of them lies wholly inside it.
    if (kind == COMPLEXREGION && ClipHoldsAllOf(dc, area)) {
        kind = SIMPLEREGION;
        box = area;
    }
    if (kind != SIMPLEREGION && kind != NULLREGION) {
        return false;
    }
    ::GdiFlush();
    target.pixels = surface.GetPixels();
    target.stride = static_cast<size_t>(surface.GetWidth());
    target.clip = RECT{};
    if (kind == SIMPLEREGION) {
        // Cut to the surface so that writes within the clip stay in its memory: a box from -5 to
        // 300 on a surface 200 pixels wide becomes 0 to 200.
        target.clip = RECT{std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
                           std::min<LONG>(box.right, surface.GetWidth()),
                           std::min<LONG>(box.bottom, surface.GetHeight())};
    }
    return true;
}
