#include "platform/duilib/render_engine.h"

#include <algorithm>
#include <utility>

#include "platform/duilib/dc_pixels.h"
#include "platform/duilib/html_text.h"
#include "platform/duilib/paint_manager.h"

namespace {

bool IsEmptyArea(const RECT& area)
{
    return area.right <= area.left || area.bottom <= area.top;
}

RECT Intersect(const RECT& a, const RECT& b)
{
    const RECT overlap = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                          std::min(a.bottom, b.bottom)};
    return IsEmptyArea(overlap) ? RECT{} : overlap;
}

// Where on the DC the image goes: "dest", given at 96 DPI, moves with the
// control and never leaves it.
RECT DestinationArea(const RECT& item, const TImageDescription& description, const CDpiScale& dpi)
{
    if (!description.hasDest) {
        return item;
    }
    RECT dest = dpi.Scale(description.dest);
    ::OffsetRect(&dest, item.left, item.top);
    return Intersect(dest, item);
}

// Which part of the image is drawn: "source" limited to the image.
RECT SourceArea(const TImageInfo& image, const TImageDescription& description)
{
    const RECT whole = {0, 0, image.GetWidth(), image.GetHeight()};
    return description.hasSource ? Intersect(description.source, whole) : whole;
}

RECT Times(const RECT& area, int factor)
{
    return RECT{area.left * factor, area.top * factor, area.right * factor, area.bottom * factor};
}

// "source" and "corner" are written for the 96-DPI drawing; a larger one
// holds them `pixelRatio` times over.
TImageDescription InImagePixels(const TImageDescription& description, int pixelRatio)
{
    TImageDescription scaled = description;
    if (pixelRatio > 1) {
        scaled.source = Times(description.source, pixelRatio);
        scaled.corner = Times(description.corner, pixelRatio);
    }
    return scaled;
}

BYTE ClampLevel(int level)
{
    return static_cast<BYTE>(std::clamp(level, 0, 255));
}

// A surface kept for work done on every repaint: a fresh one each time would
// be a fresh mapping of memory. Only the UI thread paints; the surface grows
// when a drawing needs more room.
class CScratchSurface {
public:
    CImageBits* For(int width, int height)
    {
        if (m_bits.GetWidth() < width || m_bits.GetHeight() < height) {
            if (!m_bits.Create(std::max(m_bits.GetWidth(), width), std::max(m_bits.GetHeight(), height))) {
                return nullptr;
            }
        }
        return &m_bits;
    }

private:
    CImageBits m_bits;
};

// Where an LED's tint is made, on every repaint of its key while a light effect runs.
CImageBits* TintSurfaceFor(const CImageBits& shape)
{
    static CScratchSurface surface;
    return surface.For(shape.GetWidth(), shape.GetHeight());
}

// The LED colour at each alpha of the shape, premultiplied. A key holds
// far more pixels than there are alphas, and neighbouring keys often share
// their colour: the table of the last tint is kept.
class CTintTable {
public:
    const uint32_t* For(const TLedTint& tint)
    {
        const BYTE level = ClampLevel(tint.level);
        if (!m_made || tint.colourWord != m_colourWord || level != m_level) {
            Make(tint.colourWord, level);
        }
        return m_byAlpha;
    }

private:
    void Make(DWORD colourWord, BYTE level)
    {
        const uint32_t red = colourWord & 0xFF;
        const uint32_t blue = (colourWord >> 8) & 0xFF;
        const uint32_t green = (colourWord >> 16) & 0xFF;
        for (uint32_t shapeAlpha = 0; shapeAlpha < 256; ++shapeAlpha) {
            const uint32_t alpha = (shapeAlpha * level + 127) / 255;
            const auto cover = [alpha](uint32_t channel) { return (channel * alpha + 127) / 255; };
            m_byAlpha[shapeAlpha] = (alpha << 24) | (cover(red) << 16) | (cover(green) << 8) | cover(blue);
        }
        m_made = true;
        m_colourWord = colourWord;
        m_level = level;
    }

    uint32_t m_byAlpha[256] = {};
    bool m_made = false;
    DWORD m_colourWord = 0;
    BYTE m_level = 0;
};

// The shape filled with the LED colour, premultiplied, at the surface's top
// left. Drawings are stretched pixel for pixel (no smoothing), so tinting the
// drawing gives what tinting the image before stretching would.
const uint32_t* TintByAlpha(const TLedTint& tint)
{
    static CTintTable table;
    return table.For(tint);
}

void MakeTintedCopy(const CImageBits& shape, const TLedTint& tint, CImageBits& tinted)
{
    const uint32_t* byAlpha = TintByAlpha(tint);
    ::GdiFlush();
    const size_t width = static_cast<size_t>(shape.GetWidth());
    const size_t stride = static_cast<size_t>(tinted.GetWidth());
    for (size_t row = 0; row < static_cast<size_t>(shape.GetHeight()); ++row) {
        const uint32_t* source = shape.GetPixels() + row * width;
        uint32_t* target = tinted.GetPixels() + row * stride;
        for (size_t column = 0; column < width; ++column) {
            target[column] = byAlpha[source[column] >> 24];
        }
    }
}

struct TPiece {
    RECT source;
    RECT dest;
};

class CPieceBlender {
public:
    CPieceBlender(HDC target, HDC source, BYTE fade) : m_target(target), m_source(source)
    {
        m_blend.BlendOp = AC_SRC_OVER;
        m_blend.SourceConstantAlpha = fade;
        m_blend.AlphaFormat = AC_SRC_ALPHA;
    }

    void Stretch(const RECT& source, const RECT& dest) const
    {
        if (IsEmptyArea(source) || IsEmptyArea(dest)) {
            return;
        }
        ::AlphaBlend(m_target, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, m_source,
                     source.left, source.top, source.right - source.left, source.bottom - source.top, m_blend);
    }

    // Repeats the source across and/or down at its own size; the last copy
    // in each direction is cut to fit.
    void Tile(const RECT& source, const RECT& dest, bool across, bool down) const
    {
        if (IsEmptyArea(source) || IsEmptyArea(dest)) {
            return;
        }
        const LONG stepX = across ? source.right - source.left : dest.right - dest.left;
        const LONG stepY = down ? source.bottom - source.top : dest.bottom - dest.top;
        for (LONG y = dest.top; y < dest.bottom; y += stepY) {
            for (LONG x = dest.left; x < dest.right; x += stepX) {
                const RECT cell = {x, y, std::min(x + stepX, dest.right), std::min(y + stepY, dest.bottom)};
                RECT part = source;
                if (across) {
                    part.right = part.left + (cell.right - cell.left);
                }
                if (down) {
                    part.bottom = part.top + (cell.bottom - cell.top);
                }
                Stretch(part, cell);
            }
        }
    }

private:
    HDC m_target;
    HDC m_source;
    BLENDFUNCTION m_blend = {};
};

// Splits source and destination into three bands along one axis: the two
// corners keep their size (scaled to the DPI on the destination), the middle
// takes the rest.
void SplitBands(LONG sourceFrom, LONG sourceTo, LONG destFrom, LONG destTo, LONG first, LONG last,
                const CDpiScale& dpi, LONG sourceBands[4], LONG destBands[4])
{
    first = std::clamp<LONG>(first, 0, sourceTo - sourceFrom);
    last = std::clamp<LONG>(last, 0, sourceTo - sourceFrom - first);
    sourceBands[0] = sourceFrom;
    sourceBands[1] = sourceFrom + first;
    sourceBands[2] = sourceTo - last;
    sourceBands[3] = sourceTo;
    destBands[0] = destFrom;
    destBands[1] = std::min(destFrom + dpi.Scale(first), destTo);
    destBands[2] = std::max(destTo - dpi.Scale(last), destBands[1]);
    destBands[3] = destTo;
}

void DrawNineGrid(const CPieceBlender& blender, const RECT& source, const RECT& dest,
                  const TImageDescription& description, const CDpiScale& dpi)
{
    LONG sourceX[4], destX[4], sourceY[4], destY[4];
    SplitBands(source.left, source.right, dest.left, dest.right, description.corner.left, description.corner.right,
               dpi, sourceX, destX);
    SplitBands(source.top, source.bottom, dest.top, dest.bottom, description.corner.top, description.corner.bottom,
               dpi, sourceY, destY);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool middle = row == 1 && column == 1;
            if (middle && description.hole) {
                continue;
            }
            const RECT part = {sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]};
            const RECT cell = {destX[column], destY[row], destX[column + 1], destY[row + 1]};
            if (middle && (description.xTiled || description.yTiled)) {
                blender.Tile(part, cell, description.xTiled, description.yTiled);
            } else {
                blender.Stretch(part, cell);
            }
        }
    }
}

long long AreaOf(const RECT& area)
{
    return IsEmptyArea(area) ? 0 : static_cast<long long>(area.right - area.left) * (area.bottom - area.top);
}

// Where a drawing covers what lies under it: all of it, or the largest part
// that a frame with rounded, soft corners often holds solid: the band
// between its left and right corners, the one between its top and bottom
// corners, or what lies within all four.
RECT OpaqueAreaOf(const CImageBits& drawing, const RECT& corner, const CDpiScale& cornerScale)
{
    const RECT whole = {0, 0, drawing.GetWidth(), drawing.GetHeight()};
    if (IsOpaqueArea(drawing, whole)) {
        return whole;
    }
    const RECT inside = {cornerScale.Scale(corner.left), cornerScale.Scale(corner.top),
                         whole.right - cornerScale.Scale(corner.right),
                         whole.bottom - cornerScale.Scale(corner.bottom)};
    const RECT candidates[] = {
        {inside.left, whole.top, inside.right, whole.bottom},
        {whole.left, inside.top, whole.right, inside.bottom},
        inside,
    };
    RECT largest = {};
    for (const RECT& candidate : candidates) {
        if (AreaOf(candidate) > AreaOf(largest) && IsOpaqueArea(drawing, candidate)) {
            largest = candidate;
        }
    }
    return largest;
}

// The image drawn at the size of `dest`, made on its first use at that size.
const TScaledImage* ScaledDrawing(const TImageInfo& image, const RECT& source, const RECT& dest,
                                  const TImageDescription& inImagePixels, const CDpiScale& cornerScale)
{
    const SIZE size = {dest.right - dest.left, dest.bottom - dest.top};
    const TScaledImageKey key = {source,           inImagePixels.corner, cornerScale.GetDPI(),    size,
                                 inImagePixels.hole, inImagePixels.xTiled, inImagePixels.yTiled};
    if (const TScaledImage* kept = image.scaled.Find(key)) {
        return kept;
    }
    TScaledImage drawing;
    if (!drawing.bits.Create(size.cx, size.cy)) {
        return nullptr;
    }
    // Blended over nothing, each piece keeps its own pixels; the fade is
    // applied when the drawing is put on the DC.
    const CImageBitsDC imageDC(image.bits);
    DrawNineGrid(CPieceBlender(drawing.bits.GetDC(), imageDC.GetDC(), 255), source, RECT{0, 0, size.cx, size.cy},
                 inImagePixels, cornerScale);
    drawing.opaqueArea = OpaqueAreaOf(drawing.bits, inImagePixels.corner, cornerScale);
    return image.scaled.Keep(key, std::move(drawing));
}

void BlendPart(HDC dc, const CImageBits& drawing, const RECT& dest, const RECT& part, BYTE fade)
{
    if (IsEmptyArea(part)) {
        return;
    }
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, fade, AC_SRC_ALPHA};
    ::AlphaBlend(dc, part.left, part.top, width, height, drawing.GetDC(), part.left - dest.left, part.top - dest.top,
                 width, height, blend);
}

// Puts the part of a drawing placed at `dest` that lies in `visible` on the
// DC, pixel for pixel: where the drawing covers everything under it, a plain
// copy does what a blend would.
void DrawVisiblePart(HDC dc, const CImageBits& drawing, const RECT& opaqueArea, const RECT& dest,
                     const RECT& visible, BYTE fade)
{
    RECT solid = opaqueArea;
    ::OffsetRect(&solid, dest.left, dest.top);
    solid = fade == 255 ? Intersect(solid, visible) : RECT{};
    if (IsEmptyArea(solid)) {
        BlendPart(dc, drawing, dest, visible, fade);
        return;
    }
    ::BitBlt(dc, solid.left, solid.top, solid.right - solid.left, solid.bottom - solid.top, drawing.GetDC(),
             solid.left - dest.left, solid.top - dest.top, SRCCOPY);
    BlendPart(dc, drawing, dest, RECT{visible.left, visible.top, visible.right, solid.top}, fade);
    BlendPart(dc, drawing, dest, RECT{visible.left, solid.bottom, visible.right, visible.bottom}, fade);
    BlendPart(dc, drawing, dest, RECT{visible.left, solid.top, solid.left, solid.bottom}, fade);
    BlendPart(dc, drawing, dest, RECT{solid.right, solid.top, visible.right, solid.bottom}, fade);
}

// A description resolved for a control: its drawing, where the drawing goes
// on the DC and the part of that inside the paint area.
struct TPlacedDrawing {
    const TScaledImage* drawing = nullptr;
    RECT dest = {};
    RECT visible = {};
    BYTE fade = 255;
};

// False when nothing of the image shows (or no drawing could be made).
bool PlaceDrawing(const TImageInfo& image, const CDpiScale& dpi, const RECT& item, const RECT& paint,
                  const TImageDescription& description, int pixelRatio, TPlacedDrawing& placed)
{
    const RECT dest = DestinationArea(item, description, dpi);
    const RECT visible = Intersect(dest, paint);
    TImageDescription scaled;
    const TImageDescription* inImagePixels = &description;
    if (pixelRatio > 1) {
        scaled = InImagePixels(description, pixelRatio);
        inImagePixels = &scaled;
    }
    const RECT source = SourceArea(image, *inImagePixels);
    if (IsEmptyArea(visible) || IsEmptyArea(source)) {
        return false;
    }
    // Corners in image pixels reach their 96-DPI size times the DPI ratio.
    const CDpiScale cornerScale(dpi.GetDPI() / std::max(pixelRatio, 1));
    placed.drawing = ScaledDrawing(image, source, dest, *inImagePixels, cornerScale);
    placed.dest = dest;
    placed.visible = visible;
    placed.fade = description.fade;
    return placed.drawing != nullptr;
}

// The image a description names, drawn from its double-size drawing above
// 96 DPI where the skin has one (then `pixelRatio` is 2); null when there is
// no name or the image cannot be read.
const TImageInfo* ImageOf(CImageCache& images, const CDpiScale& dpi, const TImageDescription& parsed,
                          HINSTANCE instance, int& pixelRatio)
{
    pixelRatio = 1;
    if (parsed.ImageName().IsEmpty()) {
        return nullptr;
    }
    // A resource without a type is raw data (RT_RCDATA).
    const wchar_t* resourceType =
        parsed.resource.IsEmpty() ? nullptr : (parsed.resourceType.IsEmpty() ? L"10" : parsed.resourceType.GetData());
    if (resourceType == nullptr && dpi.GetScale() > 100) {
        if (const TImageInfo* doubled = images.GetDoubleSizeImage(parsed.ImageName(), parsed.mask)) {
            pixelRatio = 2;
            return doubled;
        }
    }
    return images.GetImageEx(parsed.ImageName(), resourceType, parsed.mask, instance);
}

struct TPlacedLayer {
    TPlacedDrawing drawing;
    const TLedTint* tint = nullptr;
};

// The layer's image (or its fallback's) placed over the whole item; false
// when it draws nothing, as DrawImageString would.
bool PlaceLayer(CImageCache& images, const CDpiScale& dpi, const RECT& item, const TImageLayer& layer,
                TPlacedDrawing& placed)
{
    const HINSTANCE instance = CPaintManagerUI::GetInstance();
    int pixelRatio = 1;
    const wchar_t* description = layer.description;
    const TImageInfo* image = nullptr;
    if (description != nullptr && *description != L'\0') {
        image = ImageOf(images, dpi, images.Descriptions().Parse(description), instance, pixelRatio);
    }
    if (image == nullptr && layer.fallback != nullptr && *layer.fallback != L'\0') {
        description = layer.fallback;
        image = ImageOf(images, dpi, images.Descriptions().Parse(description), instance, pixelRatio);
    }
    // Parsed again: a description parsed since may have made the cache forget it.
    return image != nullptr &&
           PlaceDrawing(*image, dpi, item, item, images.Descriptions().Parse(description), pixelRatio, placed);
}

// `over` (premultiplied) put over `under` channel by channel, alpha too, with
// the rounding GDI's own blend uses, so a key drawn either way looks the same:
// c = over + (under * (255 - over alpha) + 127) / 255. Two channels go at a
// time, each in 16 bits, where below 65535 (x + 1 + (x >> 8)) >> 8 is x / 255.
inline uint32_t BlendOver(uint32_t under, uint32_t over)
{
    const uint32_t keep = 255 - (over >> 24);
    const auto scaled = [keep](uint32_t pair) {
        const uint32_t x = pair * keep + 0x007F007Fu;
        return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return over + (scaled(under & 0x00FF00FFu) | (scaled((under >> 8) & 0x00FF00FFu) << 8));
}

// Pixels being drawn on: `origin` on the DC is pixels[0].
struct TPixelView {
    uint32_t* pixels = nullptr;
    size_t stride = 0;
    POINT origin = {};
};

// Puts the part of one placed layer that lies in `area` over the pixels.
void BlendLayer(const TPixelView& target, const RECT& area, const TPlacedLayer& layer)
{
    const TPlacedDrawing& placed = layer.drawing;
    const RECT part = Intersect(placed.visible, area);
    const CImageBits& drawing = placed.drawing->bits;
    const uint32_t* byAlpha = layer.tint != nullptr ? TintByAlpha(*layer.tint) : nullptr;
    const size_t drawingStride = static_cast<size_t>(drawing.GetWidth());
    // A key's face is mostly one colour under one alpha of its light: the
    // last blend is kept and most pixels repeat it.
    uint32_t lastUnder = 0;
    uint32_t lastOver = 0;
    uint32_t lastResult = 0;
    for (LONG y = part.top; y < part.bottom; ++y) {
        const uint32_t* source = drawing.GetPixels() + static_cast<size_t>(y - placed.dest.top) * drawingStride +
                                 (part.left - placed.dest.left);
        uint32_t* pixel = target.pixels + static_cast<size_t>(y - target.origin.y) * target.stride +
                          (part.left - target.origin.x);
        for (LONG x = part.left; x < part.right; ++x, ++source, ++pixel) {
            const uint32_t over = byAlpha != nullptr ? byAlpha[*source >> 24] : *source;
            if (over >= 0xFF000000u) {
                *pixel = over;
            } else if (over != 0) {
                if (*pixel != lastUnder || over != lastOver) {
                    lastUnder = *pixel;
                    lastOver = over;
                    lastResult = BlendOver(lastUnder, lastOver);
                }
                *pixel = lastResult;
            }
        }
    }
}

void BlendLayers(const TPixelView& target, const RECT& area, const TPlacedLayer* layers, size_t count)
{
    for (size_t index = 0; index < count; ++index) {
        BlendLayer(target, area, layers[index]);
    }
}

// The layers are blended straight into the pixels the DC draws on where it
// allows; otherwise what the DC holds at `item` is read, the layers are
// blended over it here, and the result goes back in one copy (which the DC
// clips as any drawing).
bool ComposeLayers(HDC dc, CImageBits* surface, const RECT& item, const TPlacedLayer* layers, size_t count)
{
    if (count == 0) {
        return true;
    }
    TDcPixels direct;
    if (surface != nullptr && DirectPixelsOf(dc, *surface, item, direct)) {
        BlendLayers(TPixelView{direct.pixels, direct.stride, POINT{0, 0}}, Intersect(item, direct.clip), layers,
                    count);
        return true;
    }
    static CScratchSurface scratch;
    const int width = item.right - item.left;
    const int height = item.bottom - item.top;
    CImageBits* copy = scratch.For(width, height);
    if (copy == nullptr || !::BitBlt(copy->GetDC(), 0, 0, width, height, dc, item.left, item.top, SRCCOPY)) {
        return false;
    }
    ::GdiFlush();
    BlendLayers(TPixelView{copy->GetPixels(), static_cast<size_t>(copy->GetWidth()), POINT{item.left, item.top}},
                item, layers, count);
    return ::BitBlt(dc, item.left, item.top, width, height, copy->GetDC(), 0, 0, SRCCOPY) != FALSE;
}

COLORREF ToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

bool CRenderEngine::DrawImageString(HDC dc, CImageCache& images, const CDpiScale& dpi, const RECT& item,
                                    const RECT& paint,
                                    const wchar_t* description, const wchar_t* modify, HINSTANCE instance,
                                    DWORD ledColour, int ledLevel, bool ledFlag)
{
    const TImageDescription& parsed = images.Descriptions().Parse(description, modify);
    if (dc == nullptr) {
        return false;
    }
    int pixelRatio = 1;
    const TImageInfo* image = ImageOf(images, dpi, parsed, instance, pixelRatio);
    if (image == nullptr) {
        return false;
    }
    const TLedTint tint = {ledColour, ledLevel};
    DrawImage(dc, *image, dpi, item, paint, parsed, ledFlag ? &tint : nullptr, pixelRatio);
    return true;
}

void CRenderEngine::DrawImage(HDC dc, const TImageInfo& image, const CDpiScale& dpi, const RECT& item,
                              const RECT& paint, const TImageDescription& description, const TLedTint* tint,
                              int pixelRatio)
{
    TPlacedDrawing placed;
    if (!PlaceDrawing(image, dpi, item, paint, description, pixelRatio, placed)) {
        return;
    }
    if (tint == nullptr) {
        DrawVisiblePart(dc, placed.drawing->bits, placed.drawing->opaqueArea, placed.dest, placed.visible,
                        placed.fade);
        return;
    }
    CImageBits* tinted = TintSurfaceFor(placed.drawing->bits);
    if (tinted != nullptr) {
        MakeTintedCopy(placed.drawing->bits, *tint, *tinted);
        DrawVisiblePart(dc, *tinted, RECT{}, placed.dest, placed.visible, placed.fade);
    }
}

bool CRenderEngine::ImageHides(CPaintManagerUI* manager, const RECT& item, const wchar_t* description,
                               const RECT& area)
{
    return manager != nullptr && ImageHides(manager->GetImageCache(), manager->GetDpiScale(), item, description, area);
}

bool CRenderEngine::ImageHides(CImageCache& images, const CDpiScale& dpi, const RECT& item, const wchar_t* description,
                               const RECT& area)
{
    if (description == nullptr) {
        return false;
    }
    const TImageDescription& parsed = images.Descriptions().Parse(description);
    int pixelRatio = 1;
    const TImageInfo* image = ImageOf(images, dpi, parsed, CPaintManagerUI::GetInstance(), pixelRatio);
    TPlacedDrawing placed;
    if (image == nullptr || !PlaceDrawing(*image, dpi, item, item, parsed, pixelRatio, placed) || placed.fade != 255) {
        return false;
    }
    RECT solid = placed.drawing->opaqueArea;
    ::OffsetRect(&solid, placed.dest.left, placed.dest.top);
    return RectContains(Intersect(solid, placed.visible), area);
}

bool CRenderEngine::DrawImageLayers(HDC dc, CImageBits* surface, CImageCache& images, const CDpiScale& dpi,
                                    const RECT& item, const TImageLayer* layers, size_t count)
{
    if (dc == nullptr || count > MAX_IMAGE_LAYERS || IsEmptyArea(item)) {
        return false;
    }
    TPlacedLayer placed[MAX_IMAGE_LAYERS];
    size_t placedCount = 0;
    for (size_t index = 0; index < count; ++index) {
        TPlacedLayer& layer = placed[placedCount];
        if (!PlaceLayer(images, dpi, item, layers[index], layer.drawing)) {
            continue;
        }
        if (layer.drawing.fade != 255) {
            return false;
        }
        layer.tint = layers[index].tint;
        ++placedCount;
    }
    return ComposeLayers(dc, surface, item, placed, placedCount);
}

bool CRenderEngine::DrawImageLayers(HDC dc, CPaintManagerUI* manager, const RECT& item, const TImageLayer* layers,
                                    size_t count)
{
    return manager != nullptr && DrawImageLayers(dc, &manager->GetPaintBuffer(), manager->GetImageCache(),
                                                 manager->GetDpiScale(), item, layers, count);
}

void CRenderEngine::DrawColor(HDC dc, const RECT& area, DWORD argb)
{
    const DWORD alpha = argb >> 24;
    if (alpha == 0 || IsEmptyArea(area)) {
        return;
    }
    if (alpha == 255) {
        HBRUSH brush = ::CreateSolidBrush(ToColorRef(argb));
        ::FillRect(dc, &area, brush);
        ::DeleteObject(brush);
        return;
    }
    CImageBits dot;
    if (!dot.Create(1, 1)) {
        return;
    }
    const auto cover = [alpha](DWORD channel) { return (channel * alpha + 127) / 255; };
    dot.SetPixel(0, 0, (alpha << 24) | (cover((argb >> 16) & 0xFF) << 16) | (cover((argb >> 8) & 0xFF) << 8) |
                           cover(argb & 0xFF));
    const CImageBitsDC dotDC(dot);
    CPieceBlender(dc, dotDC.GetDC(), 255).Stretch(RECT{0, 0, 1, 1}, area);
}

void CRenderEngine::DrawRect(HDC dc, const RECT& area, int size, DWORD argb)
{
    if (size <= 0) {
        return;
    }
    const LONG width = std::min<LONG>(size, (area.right - area.left + 1) / 2);
    const LONG height = std::min<LONG>(size, (area.bottom - area.top + 1) / 2);
    DrawColor(dc, RECT{area.left, area.top, area.right, area.top + height}, argb);
    DrawColor(dc, RECT{area.left, area.bottom - height, area.right, area.bottom}, argb);
    DrawColor(dc, RECT{area.left, area.top + height, area.left + width, area.bottom - height}, argb);
    DrawColor(dc, RECT{area.right - width, area.top + height, area.right, area.bottom - height}, argb);
}

void CRenderEngine::DrawText(HDC dc, RECT& area, const wchar_t* text, DWORD argb, HFONT font, UINT style)
{
    if (dc == nullptr || text == nullptr) {
        return;
    }
    // Every key of a device picture writes its legend on each repaint: only
    // the settings text needs are set, where saving the whole DC would copy
    // all of its state. The font stays selected: the next legend is most
    // often in the same one, and each selection costs a round of font set-up
    // (Wine asks the X defaults each time).
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = ::SetTextColor(dc, ToColorRef(argb));
    const HGDIOBJ wanted = font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT);
    if (::GetCurrentObject(dc, OBJ_FONT) != wanted) {
        ::SelectObject(dc, wanted);
    }
    ::DrawTextW(dc, text, -1, &area, style);
    ::SetTextColor(dc, colour);
    ::SetBkMode(dc, mode);
}

void CRenderEngine::DrawHtmlText(HDC dc, CPaintManagerUI* manager, RECT& area, const wchar_t* text, DWORD argb,
                                 int font, UINT style)
{
    DrawHtmlRuns(dc, area, ParseHtmlText(text, argb, font), style,
                 manager != nullptr ? &manager->GetFontTable() : nullptr);
}

bool CRenderEngine::DrawImageString(HDC dc, CPaintManagerUI* manager, const RECT& item, const RECT& paint,
                                    const wchar_t* description, const wchar_t* modify, HINSTANCE instance,
                                    DWORD ledColour, int ledLevel, bool ledFlag)
{
    if (manager == nullptr) {
        return false;
    }
    return DrawImageString(dc, manager->GetImageCache(), manager->GetDpiScale(), item, paint, description, modify,
                           instance != nullptr ? instance : CPaintManagerUI::GetInstance(), ledColour, ledLevel,
                           ledFlag);
}
