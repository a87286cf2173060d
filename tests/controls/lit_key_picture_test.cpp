#include "panels/controls/lit_key_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_images.h"

namespace {

const int SURFACE_WIDTH = 12;
const int SURFACE_HEIGHT = 8;
const RECT ITEM = {3, 2, 10, 7};
const POINT LEGEND_PIXEL = {5, 4};
const uint32_t GROUND = 0xFF203040;

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// A key as GDI paints one: its LED (of many alphas) blended over what lies
// under it, then a legend pixel half covered in white.
uint32_t PaintedPixel(uint32_t under, DWORD colourWord, int x, int y)
{
    const int alpha = (x * 40 + y * 30) % 256;
    const int red = colourWord & 0xFF;
    const int blue = (colourWord >> 8) & 0xFF;
    const int green = (colourWord >> 16) & 0xFF;
    const int led[] = {blue, green, red};
    uint32_t pixel = under & 0xFF000000u;
    for (int channel = 0; channel < 3; ++channel) {
        int value = (led[channel] * alpha + 127) / 255 + (Channel(under, channel * 8) * (255 - alpha) + 127) / 255;
        if (x == LEGEND_PIXEL.x && y == LEGEND_PIXEL.y) {
            value = (255 * 128 + value * 127 + 127) / 255;
        }
        pixel |= static_cast<uint32_t>(value) << (channel * 8);
    }
    return pixel;
}

class LitKeyPictureTest : public ::testing::Test {
protected:
    // The key's parent paints what lies under it, as before every key; a
    // new ground is drawn after a repaint was asked for it.
    void PaintGround(uint32_t ground = GROUND)
    {
        if (ground != lastGround) {
            ++groundGeneration;
            lastGround = ground;
        }
        surface.assign(SURFACE_WIDTH * SURFACE_HEIGHT, ground);
    }

    TDcPixels Target()
    {
        TDcPixels target;
        target.pixels = surface.data();
        target.stride = SURFACE_WIDTH;
        target.clip = RECT{0, 0, SURFACE_WIDTH, SURFACE_HEIGHT};
        return target;
    }

    void PaintKey(DWORD colourWord, int level = 255)
    {
        TLitKeyLook look;
        look.item = ITEM;
        look.level = level;
        picture.Paint(Target(), look, groundGeneration, colourWord, [this](DWORD colour) { PaintAt(colour); });
    }

    // Two paints at one look, over the usual ground: the picture is made.
    void KeepPictureAt(DWORD colourWord)
    {
        PaintGround();
        PaintKey(colourWord);
        PaintGround();
        PaintKey(colourWord);
    }

    void PaintAt(DWORD colourWord)
    {
        ++paints;
        for (int y = ITEM.top; y < ITEM.bottom; ++y) {
            for (int x = ITEM.left; x < ITEM.right; ++x) {
                uint32_t& pixel = surface[y * SURFACE_WIDTH + x];
                pixel = linear ? PaintedPixel(pixel, colourWord, x, y) : (colourWord >= 0x808080 ? ~0u : 0xFF000000u);
            }
        }
    }

    void ExpectKeyAt(DWORD colourWord, uint32_t ground = GROUND)
    {
        for (int y = 0; y < SURFACE_HEIGHT; ++y) {
            for (int x = 0; x < SURFACE_WIDTH; ++x) {
                const bool inKey = x >= ITEM.left && x < ITEM.right && y >= ITEM.top && y < ITEM.bottom;
                const uint32_t expected = inKey ? PaintedPixel(ground, colourWord, x, y) : ground;
                const uint32_t actual = surface[y * SURFACE_WIDTH + x];
                // Only the legend's own blend rounds apart from the picture's.
                const bool legend = x == LEGEND_PIXEL.x && y == LEGEND_PIXEL.y;
                ASSERT_TRUE(NearRgb(actual & 0xFFFFFF, expected & 0xFFFFFF, legend ? 2 : 0))
                    << std::hex << "at " << std::dec << x << "," << y << std::hex << ": " << actual << " for "
                    << expected;
                ASSERT_EQ(actual >> 24, expected >> 24);
            }
        }
    }

    std::vector<uint32_t> surface;
    uint32_t lastGround = GROUND;
    unsigned groundGeneration = 0;
    CLitKeyPicture picture;
    int paints = 0;
    bool linear = true;
};

TEST_F(LitKeyPictureTest, ALookPaintedTwiceIsKeptAndLaterColoursAreDrawnWithoutPainting)
{
    PaintGround();
    PaintKey(0x00102030);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(picture.IsKept());
    PaintGround();
    PaintKey(0x00102030);
    EXPECT_EQ(paints, 4);  // at black, at white, at its colour
    ASSERT_TRUE(picture.IsKept());
    ExpectKeyAt(0x00102030);

    // red | blue << 8 | green << 16
    const DWORD colours[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x00808080, 0x00FFFFFF, 0x00000000, 0x00C83A07};
    for (DWORD colour : colours) {
        SCOPED_TRACE(colour);
        PaintGround();
        PaintKey(colour);
        ExpectKeyAt(colour);
    }
    EXPECT_EQ(paints, 4);
}

TEST_F(LitKeyPictureTest, WhatLiesUnderTheKeyChangingMakesThePictureAgain)
{
    KeepPictureAt(0x000000FF);
    ASSERT_TRUE(picture.IsKept());
    const uint32_t otherGround = 0xFF605040;
    PaintGround(otherGround);
    PaintKey(0x0000FF00);
    ExpectKeyAt(0x0000FF00, otherGround);
    EXPECT_EQ(paints, 7);
    PaintGround(otherGround);
    PaintKey(0x00FF0000);
    ExpectKeyAt(0x00FF0000, otherGround);
    EXPECT_EQ(paints, 7);
}

// Nothing under the key is drawn differently unless a repaint was asked for
// it: while the generation stays, the pixels under the key are not read.
TEST_F(LitKeyPictureTest, WhileTheGroundsGenerationStaysWhatLiesUnderTheKeyIsNotCompared)
{
    KeepPictureAt(0x000000FF);
    ASSERT_TRUE(picture.IsKept());
    const uint32_t otherGround = 0xFF605040;
    surface.assign(SURFACE_WIDTH * SURFACE_HEIGHT, otherGround);
    PaintKey(0x0000FF00);
    EXPECT_EQ(paints, 4);
    EXPECT_EQ(surface[ITEM.top * SURFACE_WIDTH + ITEM.left], PaintedPixel(GROUND, 0x0000FF00, ITEM.left, ITEM.top));
    // A moved generation with the same ground: compared, and drawn without a paint.
    ++groundGeneration;
    PaintGround();
    PaintKey(0x00FF0000);
    EXPECT_EQ(paints, 4);
    ExpectKeyAt(0x00FF0000);
}

// A breathing effect moves the level on every frame: no picture is made
// only to be thrown away.
TEST_F(LitKeyPictureTest, ALookThatChangesOnEveryPaintIsOnlyPainted)
{
    for (int level = 100; level < 110; ++level) {
        PaintGround();
        PaintKey(0x000000FF, level);
    }
    EXPECT_EQ(paints, 10);
    EXPECT_FALSE(picture.IsKept());
}

TEST_F(LitKeyPictureTest, APictureThatIsNotABlendOfItsColourIsPaintedEveryTime)
{
    linear = false;
    PaintGround();
    PaintKey(0x00606060);
    PaintGround();
    PaintKey(0x00606060);
    EXPECT_EQ(paints, 4);
    EXPECT_FALSE(picture.IsKept());
    EXPECT_EQ(surface[ITEM.top * SURFACE_WIDTH + ITEM.left], 0xFF000000u);  // left painted at its own colour
    PaintGround();
    PaintKey(0x00606060);
    PaintGround();
    PaintKey(0x00F0F0F0);
    EXPECT_EQ(paints, 6);
    EXPECT_EQ(surface[ITEM.top * SURFACE_WIDTH + ITEM.left], ~0u);
}

}  // namespace
