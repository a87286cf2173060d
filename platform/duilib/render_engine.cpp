#include "platform/duilib/render_engine.h"

#include <algorithm>
#include <utility>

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

// The surface the LED tints are made on. An LED is tinted on every repaint
// of its key while a light effect runs, and a surface made for each would be
// a fresh mapping of memory every time; this one serves every tint (on the UI
// thread, the only one that paints) and grows when a drawing needs more room.
CImageBits* TintSurfaceFor(const CImageBits& shape)
{
    static CImageBits surface;
    if (surface.GetWidth() < shape.GetWidth() || surface.GetHeight() < shape.GetHeight()) {
        if (!surface.Create(std::max(surface.GetWidth(), shape.GetWidth()),
                            std::max(surface.GetHeight(), shape.GetHeight()))) {
            return nullptr;
        }
    }
    return &surface;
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
void MakeTintedCopy(const CImageBits& shape, const TLedTint& tint, CImageBits& tinted)
{
    static CTintTable table;
    const uint32_t* byAlpha = table.For(tint);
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

// Where a drawing covers what lies under it: all of it, or the part inside
// its corners (a frame with rounded, soft corners is often solid within).
RECT OpaqueAreaOf(const CImageBits& drawing, const RECT& corner, const CDpiScale& cornerScale)
{
    const RECT whole = {0, 0, drawing.GetWidth(), drawing.GetHeight()};
    if (IsOpaqueArea(drawing, whole)) {
        return whole;
    }
    const RECT inside = {cornerScale.Scale(corner.left), cornerScale.Scale(corner.top),
                         whole.right - cornerScale.Scale(corner.right),
                         whole.bottom - cornerScale.Scale(corner.bottom)};
    return IsOpaqueArea(drawing, inside) ? inside : RECT{};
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
    const TImageDescription parsed = ParseImageDescription(description, modify);
    if (dc == nullptr || parsed.ImageName().IsEmpty()) {
        return false;
    }
    // A resource without a type is raw data (RT_RCDATA).
    const wchar_t* resourceType =
        parsed.resource.IsEmpty() ? nullptr : (parsed.resourceType.IsEmpty() ? L"10" : parsed.resourceType.GetData());
    const TLedTint tint = {ledColour, ledLevel};
    if (resourceType == nullptr && dpi.GetScale() > 100) {
        if (const TImageInfo* doubled = images.GetDoubleSizeImage(parsed.ImageName(), parsed.mask)) {
            DrawImage(dc, *doubled, dpi, item, paint, parsed, ledFlag ? &tint : nullptr, 2);
            return true;
        }
    }
    const TImageInfo* image = images.GetImageEx(parsed.ImageName(), resourceType, parsed.mask, instance);
    if (image == nullptr) {
        return false;
    }
    DrawImage(dc, *image, dpi, item, paint, parsed, ledFlag ? &tint : nullptr);
    return true;
}

void CRenderEngine::DrawImage(HDC dc, const TImageInfo& image, const CDpiScale& dpi, const RECT& item,
                              const RECT& paint, const TImageDescription& description, const TLedTint* tint,
                              int pixelRatio)
{
    const RECT dest = DestinationArea(item, description, dpi);
    const RECT visible = Intersect(dest, paint);
    const TImageDescription inImagePixels = InImagePixels(description, pixelRatio);
    const RECT source = SourceArea(image, inImagePixels);
    if (IsEmptyArea(visible) || IsEmptyArea(source)) {
        return;
    }
    // Corners in image pixels reach their 96-DPI size times the DPI ratio.
    const CDpiScale cornerScale(dpi.GetDPI() / std::max(pixelRatio, 1));
    const TScaledImage* drawing = ScaledDrawing(image, source, dest, inImagePixels, cornerScale);
    if (drawing == nullptr) {
        return;
    }
    if (tint == nullptr) {
        DrawVisiblePart(dc, drawing->bits, drawing->opaqueArea, dest, visible, description.fade);
        return;
    }
    CImageBits* tinted = TintSurfaceFor(drawing->bits);
    if (tinted != nullptr) {
        MakeTintedCopy(drawing->bits, *tint, *tinted);
        DrawVisiblePart(dc, *tinted, RECT{}, dest, visible, description.fade);
    }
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
    const int saved = ::SaveDC(dc);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ToColorRef(argb));
    ::SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextW(dc, text, -1, &area, style);
    ::RestoreDC(dc, saved);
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
