/*
 * Gives the drawing tests a bitmap with a device context over it, plus pixel queries and colour
 * predicates. The bitmap is created and filled black before the context is opened on it, so any
 * pixel that is not black was painted by the code under test.
 */
#pragma once
// A black memory surface that controls paint into, read back pixel by pixel.

#include <windows.h>

#include <cstdint>

#include "platform/duilib/image_bits.h"

class Canvas {
public:
    Canvas(int width, int height) : m_dc(MakeBits(m_bits, width, height)) {}
    HDC DC() const { return m_dc.GetDC(); }
    int Width() const { return m_bits.GetWidth(); }
    int Height() const { return m_bits.GetHeight(); }
    // 0x00RRGGBB.
    uint32_t Rgb(int x, int y) const { return m_bits.GetPixel(x, y) & 0x00FFFFFF; }

    // Pixels matching the test.
    template <class Test>
    int Count(Test test) const
    {
        int count = 0;
        for (int y = 0; y < Height(); ++y) {
            for (int x = 0; x < Width(); ++x) {
                count += test(Rgb(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // Leftmost column with a pixel that is not black, -1 for none.
    int LeftmostInk() const
    {
        // Columns form the outer loop, so the first hit is already the leftmost.
        for (int x = 0; x < Width(); ++x) {
            for (int y = 0; y < Height(); ++y) {
                if (Rgb(x, y) != 0) {
                    return x;
                }
            }
        }
        return -1;
    }

private:
    static const CImageBits& MakeBits(CImageBits& bits, int width, int height)
    {
        bits.Create(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bits.SetPixel(x, y, 0xFF000000);
            }
        }
        return bits;
    }

    // Must precede m_dc, whose initializer fills this member through MakeBits.
    CImageBits m_bits;
    CImageBitsDC m_dc;
};

inline bool IsReddish(uint32_t rgb)
{
    // Tolerates softened glyph edges: 0xC00000 passes, while white fails on its green and blue.
    return ((rgb >> 16) & 0xFF) > 128 && ((rgb >> 8) & 0xFF) < 64 && (rgb & 0xFF) < 64;
}

inline bool IsLit(uint32_t rgb)
{
    return rgb != 0;
}
