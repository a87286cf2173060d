/*
 * Produces pixels for tests and compares them. WritePng asks a callback for each colour and has
 * GDI+ encode the result, TestCanvas starts from one filled colour, and WindowScreenshot copies a
 * window's client area into memory, flushing GDI so the copy is done before pixels are read.
 */
#include "tests/support/test_images.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstdlib>
#include <vector>

#include "platform/duilib/gdiplus_session.h"

namespace {

using namespace Gdiplus;

// The PNG encoder of GDI+.
const CLSID PNG_ENCODER = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

CImageBits FilledBits(int width, int height, uint32_t rgb)
{
    CImageBits bits;
    bits.Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bits.SetPixel(x, y, 0xFF000000 | rgb);
        }
    }
    return bits;
}

}  // namespace

bool WritePng(const std::wstring& path, int width, int height, const PixelSource& pixel)
{
    // Declared first, so it outlives the bitmap.
    const CGdiplusSession session;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = pixel(x, y);
        }
    }
    GpBitmap* bitmap = nullptr;
    // GDI+ uses this buffer without copying it, so pixels must live until the bitmap is disposed
    // of. Rows run from the top, width * 4 bytes each.
    if (DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                              reinterpret_cast<BYTE*>(pixels.data()), &bitmap) != Ok) {
        return false;
    }
    const bool saved = DllExports::GdipSaveImageToFile(bitmap, path.c_str(), &PNG_ENCODER, nullptr) == Ok;
    DllExports::GdipDisposeImage(bitmap);
    return saved;
}

TestCanvas::TestCanvas(int width, int height, uint32_t rgb)
    : m_bits(FilledBits(width, height, rgb)), m_dc(m_bits)
{
}

WindowScreenshot::WindowScreenshot(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    m_bits.Create(client.right, client.bottom);
    HDC screen = ::GetDC(window);
    ::BitBlt(m_bits.GetDC(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    ::ReleaseDC(window, screen);
    ::GdiFlush();
}

bool NearRgb(uint32_t actual, uint32_t expected, int slack)
{
    // Shifts 0, 8 and 16 cover blue, green and red. With slack 2, 0x102030 is near 0x122030 but
    // not 0x132030.
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference =
            static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(difference) > slack) {
            return false;
        }
    }
    return true;
}
