#pragma once
// Drawing of images, colours, borders and text into a DC. Images come from
// the image cache that the caller's window owns.

#include <windows.h>

#include "platform/duilib/dpi_scale.h"
#include "platform/duilib/image_cache.h"
#include "platform/duilib/image_description.h"

// A key's LED state: the image is drawn as a light of `colourWord`
// (red | blue << 8 | green << 16) shown at `level` (0 dark to 255 full; values
// outside are taken as the nearer end). The image supplies only the shape: its
// alpha, times level / 255, is how much of the colour covers each pixel.
struct TLedTint {
    DWORD colourWord = 0;
    int level = 0;
};

// One image of a control's picture. An empty description draws nothing; when
// the description's image cannot be read, the fallback's is drawn instead.
// With a tint the image is drawn as an LED (see TLedTint).
struct TImageLayer {
    const wchar_t* description = nullptr;
    const wchar_t* fallback = nullptr;
    const TLedTint* tint = nullptr;
};

class CPaintManagerUI;

class CRenderEngine {
public:
    // The same with the images and DPI of the control's window.
    static bool DrawImageString(HDC dc, CPaintManagerUI* manager, const RECT& item, const RECT& paint,
                                const wchar_t* description, const wchar_t* modify = nullptr,
                                HINSTANCE instance = nullptr, DWORD ledColour = 0, int ledLevel = 0,
                                bool ledFlag = false);
    // Draws the image that `description` (then `modify`) describes for a
    // control at `item`, touching only pixels inside `paint`. "dest" is taken
    // relative to the item's top-left corner and clipped to the item; "dest"
    // and the corners' drawn size follow the window's DPI, "source" counts
    // image pixels. Above 96 DPI a file image's drawing at twice the size
    // ("name@2x.ext") is used where the skin has one. With `ledFlag` set the image is drawn in the LED colour
    // at the LED level. False when there is no image name or the image
    // cannot be read.
    static bool DrawImageString(HDC dc, CImageCache& images, const CDpiScale& dpi, const RECT& item,
                                const RECT& paint, const wchar_t* description, const wchar_t* modify = nullptr,
                                HINSTANCE instance = nullptr, DWORD ledColour = 0, int ledLevel = 0,
                                bool ledFlag = false);
    // The same for an image already at hand; `tint` may be null.
    // `pixelRatio` image pixels make one pixel at 96 DPI (2 for a drawing at
    // twice the size); "source" and "corner" stay counted at 96 DPI.
    static void DrawImage(HDC dc, const TImageInfo& image, const CDpiScale& dpi, const RECT& item,
                          const RECT& paint, const TImageDescription& description,
                          const TLedTint* tint = nullptr, int pixelRatio = 1);

    // True when the image that `description` describes, drawn for a control
    // at `item` as DrawImageString would, leaves no pixel of `area` showing
    // what lay under it.
    static bool ImageHides(CImageCache& images, const CDpiScale& dpi, const RECT& item, const wchar_t* description,
                           const RECT& area);
    static bool ImageHides(CPaintManagerUI* manager, const RECT& item, const wchar_t* description,
                           const RECT& area);

    // Draws up to MAX_IMAGE_LAYERS images, in order, over what the DC holds at
    // `item`, as DrawImageString would one after the other: the layers are
    // blended together in one pass, straight into `surface` when the DC is
    // that surface's own, else reaching the DC in one copy. False, with
    // nothing drawn, when a layer fades or the DC's pixels cannot be read:
    // then the caller draws them one by one. The window's paint buffer is
    // the surface of the manager's overload.
    static bool DrawImageLayers(HDC dc, CPaintManagerUI* manager, const RECT& item, const TImageLayer* layers,
                                size_t count);
    static bool DrawImageLayers(HDC dc, CImageBits* surface, CImageCache& images, const CDpiScale& dpi,
                                const RECT& item, const TImageLayer* layers, size_t count);
    static constexpr size_t MAX_IMAGE_LAYERS = 4;

    // Fills `area` with 0xAARRGGBB, blending when it is translucent.
    static void DrawColor(HDC dc, const RECT& area, DWORD argb);
    // A border `size` pixels wide just inside `area`.
    static void DrawRect(HDC dc, const RECT& area, int size, DWORD argb);
    // Plain text with DT_* flags; a null font draws with the system's GUI
    // font. The font drawn with stays selected in the DC: its owner selects
    // its own back when done. With DT_CALCRECT `area` receives the measured
    // rectangle.
    static void DrawText(HDC dc, RECT& area, const wchar_t* text, DWORD argb, HFONT font, UINT style);
    // Text with inline markup (see html_text.h) in the window's fonts,
    // starting in `font` and `argb`; alignment and DT_CALCRECT as for DrawText.
    static void DrawHtmlText(HDC dc, CPaintManagerUI* manager, RECT& area, const wchar_t* text, DWORD argb,
                             int font, UINT style);
};
