/*
 * Holds a 32-bit bitmap that can be reached pixel by pixel in memory or drawn on by GDI through a
 * device context made on first request. Create frees what was held before making a zeroed bitmap,
 * and a move takes over the handles and leaves the source empty. GDI may batch its drawing, so
 * pixel access flushes it first.
 */
#include "platform/duilib/image_bits.h"

#include <utility>

CImageBits::~CImageBits()
{
    Release();
}

// The assignment releases this object first, so its members must already hold their empty values
// here.
CImageBits::CImageBits(CImageBits&& other) noexcept
{
    *this = std::move(other);
}

CImageBits& CImageBits::operator=(CImageBits&& other) noexcept
{
    if (this != &other) {
        Release();
        m_dc = std::exchange(other.m_dc, nullptr);
        m_previousBitmap = std::exchange(other.m_previousBitmap, nullptr);
        m_bitmap = std::exchange(other.m_bitmap, nullptr);
        m_pixels = std::exchange(other.m_pixels, nullptr);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
    }
    return *this;
}

bool CImageBits::Create(int width, int height)
{
    Release();
    if (width <= 0 || height <= 0) {
        return false;
    }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr || pixels == nullptr) {
        if (bitmap != nullptr) {
            ::DeleteObject(bitmap);
        }
        return false;
    }
    m_bitmap = bitmap;
    m_pixels = static_cast<uint32_t*>(pixels);
    m_width = width;
    m_height = height;
    ZeroMemory(m_pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * sizeof(uint32_t));
    return true;
}

void CImageBits::Release()
{
    // A bitmap cannot be deleted while selected into a context, so the previous one is selected
    // back first.
    if (m_dc != nullptr) {
        ::SelectObject(m_dc, m_previousBitmap);
        ::DeleteDC(m_dc);
        m_dc = nullptr;
        m_previousBitmap = nullptr;
    }
    if (m_bitmap != nullptr) {
        ::DeleteObject(m_bitmap);
    }
    m_bitmap = nullptr;
    // The pixel memory belongs to the bitmap and went with it.
    m_pixels = nullptr;
    m_width = 0;
    m_height = 0;
}

uint32_t CImageBits::GetPixel(int x, int y) const
{
    if (m_pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    ::GdiFlush();
    // Rows of 32-bit pixels have no padding: at width 10, x 3 and y 2 give index 23.
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void CImageBits::SetPixel(int x, int y, uint32_t premultiplied)
{
    if (m_pixels == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    ::GdiFlush();
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = premultiplied;
}

// The object keeps ownership of the context, which lasts until Release; without a bitmap the
// result is null.
HDC CImageBits::GetDC() const
{
    if (m_dc == nullptr && m_bitmap != nullptr) {
        m_dc = ::CreateCompatibleDC(nullptr);
        if (m_dc != nullptr) {
            m_previousBitmap = ::SelectObject(m_dc, m_bitmap);
        }
    }
    return m_dc;
}
