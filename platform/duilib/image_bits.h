#pragma once
// A 32-bit top-down DIB section with premultiplied alpha: the form in which
// every image is kept and blended, and a memory surface to paint into.

#include <windows.h>

#include <cstdint>

class CImageBits {
public:
    CImageBits() = default;
    ~CImageBits();
    CImageBits(const CImageBits&) = delete;
    CImageBits& operator=(const CImageBits&) = delete;
    CImageBits(CImageBits&& other) noexcept;
    CImageBits& operator=(CImageBits&& other) noexcept;

    // Replaces the content with a zeroed (fully transparent) surface; false
    // when the size is not positive or GDI has no room for it.
    bool Create(int width, int height);
    void Release();

    bool IsValid() const { return m_bitmap != nullptr; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Pixels as 0xAARRGGBB with premultiplied colour, row after row.
    uint32_t* GetPixels() { return m_pixels; }
    const uint32_t* GetPixels() const { return m_pixels; }
    uint32_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t premultiplied);

    // A memory DC with the surface selected, made on first use and kept as
    // long as the surface: images are drawn on every repaint, and a bitmap
    // selected into a fresh DC costs far more than the blend itself (Wine
    // reads the X defaults again on every such selection). The surface stays
    // selected in it.
    HDC GetDC() const;

private:
    mutable HDC m_dc = nullptr;
    mutable HGDIOBJ m_previousBitmap = nullptr;
    HBITMAP m_bitmap = nullptr;
    uint32_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// The surface's memory DC, for code that draws from or into a surface.
class CImageBitsDC {
public:
    explicit CImageBitsDC(const CImageBits& bits) : m_dc(bits.GetDC()) {}
    CImageBitsDC(const CImageBitsDC&) = delete;
    CImageBitsDC& operator=(const CImageBitsDC&) = delete;

    HDC GetDC() const { return m_dc; }

private:
    HDC m_dc = nullptr;
};
