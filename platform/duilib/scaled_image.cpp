/*
 * Stores finished drawings in a map ordered by everything that decides their pixels, and tests
 * whether a part of a surface is fully opaque.
 */
#include "platform/duilib/scaled_image.h"

#include <tuple>
#include <utility>

namespace {

// Every field of the key must be listed here: two keys differing only in an omitted one would
// share a drawing.
auto Fields(const TScaledImageKey& key)
{
    return std::make_tuple(key.source.left, key.source.top, key.source.right, key.source.bottom, key.corner.left,
                           key.corner.top, key.corner.right, key.corner.bottom, key.cornerDpi, key.size.cx,
                           key.size.cy, key.hole, key.xTiled, key.yTiled);
}

}  // namespace

bool operator<(const TScaledImageKey& a, const TScaledImageKey& b)
{
    return Fields(a) < Fields(b);
}

const TScaledImage* CScaledImageCache::Find(const TScaledImageKey& key) const
{
    const auto found = m_drawings.find(key);
    return found != m_drawings.end() ? &found->second : nullptr;
}

const TScaledImage* CScaledImageCache::Keep(const TScaledImageKey& key, TScaledImage drawing)
{
    // The 33rd drawing empties the whole map first, even when its key is already kept, so pointers
    // returned earlier by Find or Keep are then dangling.
    if (m_drawings.size() >= MAX_DRAWINGS) {
        m_drawings.clear();
    }
    return &(m_drawings[key] = std::move(drawing));
}

bool IsOpaqueArea(const CImageBits& bits, const RECT& area)
{
    if (area.left < 0 || area.top < 0 || area.right > bits.GetWidth() || area.bottom > bits.GetHeight() ||
        area.right <= area.left || area.bottom <= area.top) {
        return false;
    }
    ::GdiFlush();
    const size_t stride = static_cast<size_t>(bits.GetWidth());
    for (LONG y = area.top; y < area.bottom; ++y) {
        const uint32_t* row = bits.GetPixels() + static_cast<size_t>(y) * stride;
        for (LONG x = area.left; x < area.right; ++x) {
            // Alpha is the top byte: 0xFF102030 passes, 0xFE102030 ends the scan.
            if ((row[x] >> 24) != 0xFF) {
                return false;
            }
        }
    }
    return true;
}
