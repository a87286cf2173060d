#pragma once
// An image's drawings at the sizes it was drawn at. A light effect repaints
// the same keys over the same case dozens of times a second; stretching the
// nine pieces of each image anew costs far more than copying the finished
// drawing, which is made once per size.

#include <windows.h>

#include <map>

#include "platform/duilib/image_bits.h"

// What decides the pixels of a drawing: the part of the image, its corners
// in image pixels and the DPI they are drawn at, the drawn size and how the
// middle is filled.
struct TScaledImageKey {
    RECT source = {};
    RECT corner = {};
    int cornerDpi = 0;
    SIZE size = {};
    bool hole = false;
    bool xTiled = false;
    bool yTiled = false;
};

bool operator<(const TScaledImageKey& a, const TScaledImageKey& b);

struct TScaledImage {
    CImageBits bits;       // premultiplied, `size` large, transparent where nothing was drawn
    RECT opaqueArea = {};  // in the drawing: every pixel inside fully covers what lies under it
};

class CScaledImageCache {
public:
    // The drawing kept for `key`, or null.
    const TScaledImage* Find(const TScaledImageKey& key) const;
    // Keeps `drawing` for `key`. A window resized step by step draws an image
    // at many sizes: past a bound the older drawings are forgotten.
    const TScaledImage* Keep(const TScaledImageKey& key, TScaledImage drawing);
    size_t Count() const { return m_drawings.size(); }

    static constexpr size_t MAX_DRAWINGS = 32;

private:
    std::map<TScaledImageKey, TScaledImage> m_drawings;
};

// True when every pixel of `area` (inside the surface, not empty) has full alpha.
bool IsOpaqueArea(const CImageBits& bits, const RECT& area);
