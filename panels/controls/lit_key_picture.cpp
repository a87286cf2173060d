#include "panels/controls/lit_key_picture.h"

#include <cstring>

#if defined(__i386__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

const DWORD BLACK_LED = 0x000000;
const DWORD WHITE_LED = 0xFFFFFF;
// GDI rounds each blend of the LED, the legend and the mark on its own, and
// Wine's smoothed text bends a little where the ground passes the text's
// colour; the picture is a straight line from black to white.
const int ROUNDING_ALLOWED = 4;

LONG WidthOf(const RECT& item)
{
    return item.right - item.left;
}

size_t PixelCount(const RECT& item)
{
    return static_cast<size_t>(WidthOf(item)) * static_cast<size_t>(item.bottom - item.top);
}

uint32_t* RowOf(const TDcPixels& target, const RECT& item, LONG y)
{
    return target.pixels + static_cast<size_t>(y) * target.stride + item.left;
}

void CopyOut(const TDcPixels& target, const RECT& item, std::vector<uint32_t>& pixels)
{
    ::GdiFlush();
    pixels.resize(PixelCount(item));
    const size_t rowBytes = static_cast<size_t>(WidthOf(item)) * sizeof(uint32_t);
    for (LONG y = item.top; y < item.bottom; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y - item.top) * WidthOf(item)], RowOf(target, item, y), rowBytes);
    }
}

void CopyIn(const TDcPixels& target, const RECT& item, const std::vector<uint32_t>& pixels)
{
    const size_t rowBytes = static_cast<size_t>(WidthOf(item)) * sizeof(uint32_t);
    for (LONG y = item.top; y < item.bottom; ++y) {
        std::memcpy(RowOf(target, item, y), &pixels[static_cast<size_t>(y - item.top) * WidthOf(item)], rowBytes);
    }
}

// Compared word by word: the C library's compare goes byte by byte here.
bool Holds(const TDcPixels& target, const RECT& item, const std::vector<uint32_t>& pixels)
{
    const size_t width = static_cast<size_t>(WidthOf(item));
    for (LONG y = item.top; y < item.bottom; ++y) {
        const uint32_t* row = RowOf(target, item, y);
        const uint32_t* kept = &pixels[static_cast<size_t>(y - item.top) * width];
        uint32_t differ = 0;
        for (size_t x = 0; x < width; ++x) {
            differ |= row[x] ^ kept[x];
        }
        if (differ != 0) {
            return false;
        }
    }
    return true;
}

// For each channel of a pixel, how far a colour goes of a distance: the
// tables of the last colour are kept, as a frame's keys often share theirs.
class CChannelScales {
public:
    void For(DWORD colourWord)
    {
        if (!m_made || colourWord != m_colourWord) {
            Make(m_red, colourWord & 0xFF);
            Make(m_blue, (colourWord >> 8) & 0xFF);
            Make(m_green, (colourWord >> 16) & 0xFF);
            const uint16_t factors[] = {static_cast<uint16_t>((colourWord >> 8) & 0xFF),
                                        static_cast<uint16_t>((colourWord >> 16) & 0xFF),
                                        static_cast<uint16_t>(colourWord & 0xFF), 0};
            for (size_t lane = 0; lane < 8; ++lane) {
                m_factors[lane] = factors[lane % 4];
            }
            m_colourWord = colourWord;
            m_made = true;
        }
    }

    // `distance` and the result as 0xAARRGGBB, alpha left out.
    uint32_t Scale(uint32_t distance) const
    {
        return static_cast<uint32_t>(m_red[(distance >> 16) & 0xFF]) << 16 |
               static_cast<uint32_t>(m_green[(distance >> 8) & 0xFF]) << 8 | m_blue[distance & 0xFF];
    }

    // The colour's channels as 16-bit lanes in a pixel's byte order (blue,
    // green, red, alpha left at 0), for two pixels.
    const uint16_t* Factors() const { return m_factors; }

private:
    static void Make(uint8_t (&table)[256], uint32_t channel)
    {
        for (uint32_t distance = 0; distance < 256; ++distance) {
            table[distance] = static_cast<uint8_t>((distance * channel + 127) / 255);
        }
    }

    uint8_t m_red[256] = {};
    uint8_t m_green[256] = {};
    uint8_t m_blue[256] = {};
    uint16_t m_factors[8] = {};
    DWORD m_colourWord = 0;
    bool m_made = false;
};

CChannelScales& ScalesFor(DWORD colourWord)
{
    // Only the UI thread paints.
    static CChannelScales scales;
    scales.For(colourWord);
    return scales;
}

uint32_t Foretold(uint32_t atBlack, uint32_t toWhite, const CChannelScales& scales)
{
    return toWhite == 0 ? atBlack : atBlack + scales.Scale(toWhite);
}

#if defined(__i386__) || defined(__x86_64__)
// Four pixels at a time, with the tables' rounding: (distance * channel +
// 127) / 255, where below 65535 (x + 1 + (x >> 8)) >> 8 is x / 255.
__attribute__((target("sse2"))) size_t DrawFourAtATime(uint32_t* out, const uint32_t* atBlack,
                                                       const uint32_t* toWhite, size_t count,
                                                       const uint16_t* factorLanes)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i factors = _mm_loadu_si128(reinterpret_cast<const __m128i*>(factorLanes));
    const __m128i half = _mm_set1_epi16(127);
    const __m128i one = _mm_set1_epi16(1);
    size_t index = 0;
    for (; index + 4 <= count; index += 4) {
        const __m128i distance = _mm_loadu_si128(reinterpret_cast<const __m128i*>(toWhite + index));
        const __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(distance, zero), factors), half);
        const __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(distance, zero), factors), half);
        const __m128i lowScaled = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        const __m128i highScaled =
            _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
        const __m128i black = _mm_loadu_si128(reinterpret_cast<const __m128i*>(atBlack + index));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + index),
                         _mm_add_epi8(black, _mm_packus_epi16(lowScaled, highScaled)));
    }
    return index;
}

bool HasSse2()
{
#if defined(__SSE2__)
    return true;
#else
    static const bool has = __builtin_cpu_supports("sse2");
    return has;
#endif
}
#endif

// Draws a row of the picture; what is left past whole groups of four goes by the tables.
void DrawRow(uint32_t* out, const uint32_t* atBlack, const uint32_t* toWhite, size_t count,
             const CChannelScales& scales)
{
    size_t index = 0;
#if defined(__i386__) || defined(__x86_64__)
    if (HasSse2()) {
        index = DrawFourAtATime(out, atBlack, toWhite, count, scales.Factors());
    }
#endif
    for (; index < count; ++index) {
        out[index] = Foretold(atBlack[index], toWhite[index], scales);
    }
}

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// The distance from black to white channel by channel, or false when some
// channel darkens towards white or the alpha moves: no such picture is a
// blend over the LED.
bool DistanceOf(uint32_t atBlack, uint32_t atWhite, uint32_t& distance)
{
    if ((atBlack >> 24) != (atWhite >> 24)) {
        return false;
    }
    distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int step = Channel(atWhite, shift) - Channel(atBlack, shift);
        if (step < 0) {
            return false;
        }
        distance |= static_cast<uint32_t>(step) << shift;
    }
    return true;
}

bool Near(uint32_t foretold, uint32_t painted)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int gap = Channel(foretold, shift) - Channel(painted, shift);
        if (gap > ROUNDING_ALLOWED || gap < -ROUNDING_ALLOWED) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TLitKeyLook::operator==(const TLitKeyLook& other) const
{
    return ::EqualRect(&item, &other.item) && generation == other.generation && level == other.level &&
           buttonState == other.buttonState;
}

void CLitKeyPicture::Paint(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration,
                           DWORD colourWord, const TPaintAt& paintAt)
{
    if (m_kept && look == m_look && Draw(target, look, groundGeneration, colourWord)) {
        return;
    }
    const bool seenBefore = m_painted && look == m_lastPainted;
    m_lastPainted = look;
    m_painted = true;
    if (seenBefore && !(m_hasUnfit && look == m_unfit) && PixelCount(look.item) > 0) {
        Make(target, look, groundGeneration, colourWord, paintAt);
    } else {
        paintAt(colourWord);
    }
}

bool CLitKeyPicture::Draw(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration,
                          DWORD colourWord)
{
    const RECT& item = look.item;
    if (groundGeneration != m_groundSeen && !Holds(target, item, m_under)) {
        return false;
    }
    m_groundSeen = groundGeneration;
    const CChannelScales& scales = ScalesFor(colourWord);
    const size_t width = static_cast<size_t>(WidthOf(item));
    for (LONG y = item.top; y < item.bottom; ++y) {
        const size_t first = static_cast<size_t>(y - item.top) * width;
        DrawRow(RowOf(target, item, y), &m_atBlack[first], &m_toWhite[first], width, scales);
    }
    return true;
}

void CLitKeyPicture::Make(const TDcPixels& target, const TLitKeyLook& look, unsigned groundGeneration,
                          DWORD colourWord, const TPaintAt& paintAt)
{
    const RECT& item = look.item;
    m_kept = false;
    CopyOut(target, item, m_under);
    paintAt(BLACK_LED);
    CopyOut(target, item, m_atBlack);
    CopyIn(target, item, m_under);
    std::vector<uint32_t> atWhite;
    paintAt(WHITE_LED);
    CopyOut(target, item, atWhite);
    CopyIn(target, item, m_under);
    paintAt(colourWord);
    std::vector<uint32_t> painted;
    CopyOut(target, item, painted);

    const CChannelScales& scales = ScalesFor(colourWord);
    m_toWhite.resize(m_atBlack.size());
    for (size_t index = 0; index < m_atBlack.size(); ++index) {
        if (!DistanceOf(m_atBlack[index], atWhite[index], m_toWhite[index]) ||
            !Near(Foretold(m_atBlack[index], m_toWhite[index], scales), painted[index])) {
            m_unfit = look;
            m_hasUnfit = true;
            return;
        }
    }
    m_look = look;
    m_groundSeen = groundGeneration;
    m_kept = true;
}
