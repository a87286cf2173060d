#pragma once
// Images made while a test runs: PNG files written through GDI+, a memory
// canvas to render into and read back, and screenshots of windows.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/duilib/image_bits.h"

// Colour of pixel (x, y) as 0xAARRGGBB, not premultiplied.
using PixelSource = std::function<uint32_t(int x, int y)>;

// Writes a PNG of the given size; false when GDI+ cannot.
bool WritePng(const std::wstring& path, int width, int height, const PixelSource& pixel);

// An opaque surface of one colour with a DC to paint into.
class TestCanvas {
public:
    TestCanvas(int width, int height, uint32_t rgb);
    HDC DC() const { return m_dc.GetDC(); }
    CImageBits& Bits() { return m_bits; }
    // The pixel's colour without alpha, 0x00RRGGBB.
    uint32_t Rgb(int x, int y) const { return m_bits.GetPixel(x, y) & 0x00FFFFFF; }

private:
    CImageBits m_bits;
    CImageBitsDC m_dc;
};

// A window's client area as it shows on the screen, read back pixel by pixel.
class WindowScreenshot {
public:
    explicit WindowScreenshot(HWND window);
    // 0x00RRGGBB at (x, y).
    uint32_t Rgb(int x, int y) const { return m_bits.GetPixel(x, y) & 0x00FFFFFF; }
    int Width() const { return m_bits.GetWidth(); }
    int Height() const { return m_bits.GetHeight(); }

private:
    CImageBits m_bits;
};

// Whether each channel of two 0x00RRGGBB colours differs by at most `slack`.
bool NearRgb(uint32_t actual, uint32_t expected, int slack = 2);
