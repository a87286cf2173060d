#pragma once
// The pixels a DC draws on, where drawing code may write them itself: a
// copy out of the DC and back for each small drawing costs more than the
// drawing.

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "platform/duilib/image_bits.h"

struct TDcPixels {
    // 0xAARRGGBB, row after row, `stride` pixels apart; (0, 0) is the DC's
    // logical origin.
    uint32_t* pixels = nullptr;
    size_t stride = 0;
    // Where the DC lets drawing reach: its clip within the surface (empty
    // when nothing may be drawn).
    RECT clip = {};
};

// True when `dc` is the surface's own DC, its logical coordinates are the
// surface's pixels and its clip is one rectangle (or nothing), or holds all
// of `area` (the clip given is then `area`); pending GDI drawing is flushed
// first.
bool DirectPixelsOf(HDC dc, CImageBits& surface, const RECT& area, TDcPixels& target);
