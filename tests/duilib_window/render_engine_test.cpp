/*
 * Draws images, colours, borders and text through CRenderEngine onto small canvases and reads
 * single pixels back. The fixture writes PNG files into a temporary folder, points an image cache
 * at it, and passes that cache and a DPI scale to each image drawing. A test therefore writes its
 * images first, sets the DPI if it needs another, draws, then samples. The later fixtures build on
 * the first one: one adds double-size drawings, the other compares layers drawn together with the
 * same layers drawn one by one.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "platform/duilib/render_engine.h"
#include "tests/support/test_images.h"
#include "tests/support/temp_folder.h"

namespace {

// Colours are 0xRRGGBB, the order in which TestCanvas::Rgb reports them. This is the reverse of a
// Windows COLORREF, which has red in the low byte.
const uint32_t BLACK = 0x000000;
const uint32_t WHITE = 0xFFFFFF;
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t BLUE = 0x0000FF;
const uint32_t YELLOW = 0xFFFF00;
const uint32_t MAGENTA = 0xFF00FF;

// Adds full alpha in the top byte, as the pixel functions for MakeImage must return 0xAARRGGBB;
// without it a pixel would be fully transparent.
uint32_t Opaque(uint32_t rgb)
{
    return 0xFF000000 | rgb;
}

struct TSample {
    int x;
    int y;
    uint32_t rgb;
};

// Checks the colour of each sample point of the canvas.
void ExpectSamples(const TestCanvas& canvas, std::initializer_list<TSample> samples)
{
    for (const TSample& sample : samples) {
        EXPECT_EQ(canvas.Rgb(sample.x, sample.y), sample.rgb) << "at " << sample.x << "," << sample.y;
    }
}

// GoogleTest builds a new fixture for each test, so cached images and a changed DPI don't carry
// over from one test to the next.
class RenderEngineTest : public ::testing::Test {
protected:
    // Runs before the test body, so names such as "halves.png" in a description are looked up in
    // the temporary folder.
    void SetUp() override { images.SetResourcePath(folder.Path().c_str()); }

    void MakeImage(const wchar_t* name, int width, int height, const PixelSource& pixel)
    {
        // A failed write marks the test as failed but leaves just this helper; the test body goes
        // on.
        ASSERT_TRUE(WritePng(folder.File(name), width, height, pixel));
    }

    // 20 x 10: red on the left half, blue on the right.
    void MakeHalves() { MakeImage(L"halves.png", 20, 10, [](int x, int) { return Opaque(x < 10 ? RED : BLUE); }); }

    bool Draw(TestCanvas& canvas, const RECT& item, const RECT& paint, const wchar_t* description)
    {
        return CRenderEngine::DrawImageString(canvas.DC(), images, dpi, item, paint, description);
    }

    // Paints the whole item, with `word` as the packed colour and `level` as the brightness. With
    // `flag` false both are ignored and the image keeps its own colours.
    bool DrawLed(TestCanvas& canvas, const RECT& item, const wchar_t* name, DWORD word, int level, bool flag)
    {
        return CRenderEngine::DrawImageString(canvas.DC(), images, dpi, item, item, name, nullptr, nullptr, word,
                                              level, flag);
    }

    // Members are destroyed in reverse order, so the image cache goes before the folder it reads
    // from.
    TempFolder folder;
    CImageCache images;
    CDpiScale dpi;
};

// Channel c of the colour shown at `level` over black: c * level / 255.
uint32_t AtLevelOverBlack(uint32_t red, uint32_t green, uint32_t blue, uint32_t level)
{
    // Adding 127 rounds to the nearest value instead of down: 192 at level 200 is 38400 / 255 =
    // 150.6, and (38400 + 127) / 255 gives 151.
    const auto scale = [level](uint32_t channel) { return (channel * level + 127) / 255; };
    return (scale(red) << 16) | (scale(green) << 8) | scale(blue);
}

TEST_F(RenderEngineTest, LedTintShowsTheColourDecodedFromTheWordAtTheLevel)
{
    // Opaque white on the left, half-transparent white on the right: only
    // the shape of the light image counts, not its colour.
    MakeImage(L"light.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
    const uint32_t red = 0x20, blue = 0x40, green = 0xC0;
    // The word holds red in the low byte, then blue, then green: 0xC04020 here, which must show as
    // RGB 0x20C040. Three different values make a swapped pair of channels visible.
    const DWORD word = red | blue << 8 | green << 16;
    struct Case {
        int level;
        uint32_t background;
        uint32_t expectedLeft;
    };
    // The level acts as opacity, so at 0 or below the background stays, white included. In the
    // last case the tint at 128 and white at 127 add up per channel: red 16 + 127 = 143, green 96
    // + 127 = 223, blue 32 + 127 = 159. No channel passes 255, so the packed values can be added
    // directly.
    const Case cases[] = {
        {255, BLACK, (red << 16) | (green << 8) | blue},
        {200, BLACK, AtLevelOverBlack(red, green, blue, 200)},
        {0, BLACK, BLACK},
        {300, BLACK, (red << 16) | (green << 8) | blue},  // above the scale: full
        {-5, WHITE, WHITE},                              // below the scale: dark
        {128, WHITE, AtLevelOverBlack(red, green, blue, 128) + AtLevelOverBlack(255, 255, 255, 127)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        TestCanvas canvas(16, 8, test.background);
        const RECT item = {0, 0, 8, 4};
        ASSERT_TRUE(DrawLed(canvas, item, L"light.png", word, test.level, true));
        // A blended colour may be off by rounding, so it is compared with a tolerance; the
        // background beside the item must be exact.
        EXPECT_TRUE(NearRgb(canvas.Rgb(1, 1), test.expectedLeft)) << std::hex << canvas.Rgb(1, 1);
        EXPECT_EQ(canvas.Rgb(9, 1), test.background);  // outside the item
    }
}

TEST_F(RenderEngineTest, LedTintFollowsTheImageAlpha)
{
    MakeImage(L"light.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
    TestCanvas canvas(8, 4, BLACK);
    const RECT item = {0, 0, 8, 4};
    const DWORD word = 0xFF | 0x00 << 8 | 0x00 << 16;  // pure red
    ASSERT_TRUE(DrawLed(canvas, item, L"light.png", word, 255, true));
    EXPECT_TRUE(NearRgb(canvas.Rgb(1, 1), RED));
    // Column 6 has alpha 0x80, so full red over black comes out as 255 * 128 / 255 = 0x80.
    EXPECT_TRUE(NearRgb(canvas.Rgb(6, 1), 0x800000)) << std::hex << canvas.Rgb(6, 1);
}

TEST_F(RenderEngineTest, WithoutTheLedFlagTheImageKeepsItsColours)
{
    MakeImage(L"yellow.png", 4, 4, [](int, int) { return Opaque(YELLOW); });
    TestCanvas canvas(4, 4, BLACK);
    const RECT item = {0, 0, 4, 4};
    // Read as a tint, this word would turn the image red; yellow proves that it was ignored.
    ASSERT_TRUE(DrawLed(canvas, item, L"yellow.png", 0x0000FF, 255, false));
    EXPECT_EQ(canvas.Rgb(2, 2), YELLOW);
}

TEST_F(RenderEngineTest, SourceSelectsPartOfTheImageAndIsLimitedToIt)
{
    MakeHalves();
    const RECT item = {0, 0, 10, 10};
    // Item and source are both 10 x 10 in the first two cases, so nothing is scaled and the
    // colours are exact. In the last one the source is cut to 10,0,20,10, the blue half, before it
    // is stretched.
    const struct {
        const wchar_t* description;
        uint32_t expected;
    } cases[] = {
        {L"file='halves.png' source='0,0,10,10'", RED},
        {L"file='halves.png' source='10,0,20,10'", BLUE},
        // Reaches past the image: only the image's own pixels are drawn.
        {L"file='halves.png' source='10,0,40,30'", BLUE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        TestCanvas canvas(10, 10, BLACK);
        ASSERT_TRUE(Draw(canvas, item, item, test.description));
        EXPECT_EQ(canvas.Rgb(0, 0), test.expected);
        EXPECT_EQ(canvas.Rgb(9, 9), test.expected);
    }
}

TEST_F(RenderEngineTest, DestIsRelativeToTheItemAndClippedToIt)
{
    MakeHalves();
    const RECT item = {20, 20, 60, 60};
    TestCanvas canvas(80, 80, BLACK);
    // Dest is offset by the item's corner, so 5,5,25,15 becomes 25,25 to 45,35. The samples take
    // the first and last pixel inside and the nearest ones outside; right and bottom are
    // exclusive.
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' dest='5,5,25,15'"));
    ExpectSamples(canvas, {{24, 24, BLACK}, {25, 25, RED}, {44, 34, BLUE}, {45, 35, BLACK}});

    // Right and bottom past the item: the image is fitted into what is left.
    TestCanvas clipped(80, 80, BLACK);
    // The dest covers 50,20 to 70,80 and is cut to 50,20 to 60,60. The whole image is squeezed
    // into these 10 columns, so red meets blue at x = 55. Cropping the image instead would leave
    // all ten columns red.
    ASSERT_TRUE(Draw(clipped, item, item, L"file='halves.png' dest='30,0,50,60'"));
    ExpectSamples(clipped, {{49, 30, BLACK}, {50, 20, RED}, {54, 59, RED}, {55, 20, BLUE}, {59, 59, BLUE},
                            {60, 40, BLACK}, {55, 60, BLACK}});

    TestCanvas outside(80, 80, BLACK);
    // The dest starts at 70,70, past the item's end at 60,60. Having nothing to draw still counts
    // as success, unlike an image that can't be found.
    EXPECT_TRUE(Draw(outside, item, item, L"file='halves.png' dest='50,50,70,70'"));
    EXPECT_EQ(outside.Rgb(59, 59), BLACK);
}

TEST_F(RenderEngineTest, DestAndCornersFollowTheDpiButSourceCountsImagePixels)
{
    MakeHalves();
    dpi.SetDPI(192);
    const RECT item = {0, 0, 60, 60};
    TestCanvas canvas(60, 60, BLACK);
    // At 192 DPI the dest doubles to 10,10 to 30,30, while the source stays 10,0,20,10. A doubled
    // source would start at x = 20, beyond the image's last column.
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' source='10,0,20,10' dest='5,5,15,15'"));
    ExpectSamples(canvas, {{9, 9, BLACK}, {10, 10, BLUE}, {29, 29, BLUE}, {30, 30, BLACK}});
}

TEST_F(RenderEngineTest, OnlyThePaintAreaIsTouched)
{
    MakeHalves();
    TestCanvas canvas(20, 10, BLACK);
    const RECT item = {0, 0, 20, 10};
    const RECT paint = {5, 0, 15, 5};
    // The image keeps its place in the item, with red up to x = 9 and blue from x = 10; the paint
    // rectangle merely limits which pixels change.
    ASSERT_TRUE(Draw(canvas, item, paint, L"halves.png"));
    ExpectSamples(canvas, {{4, 2, BLACK}, {5, 2, RED}, {14, 4, BLUE}, {15, 2, BLACK}, {10, 5, BLACK}});
}

// 9 x 9 with a 3-pixel frame: corners red, top and bottom edges green, left
// and right edges blue, middle yellow.
uint32_t FramePixel(int x, int y)
{
    const bool edgeX = x < 3 || x >= 6;
    const bool edgeY = y < 3 || y >= 6;
    if (edgeX && edgeY) {
        return Opaque(RED);
    }
    if (edgeY) {
        return Opaque(GREEN);
    }
    return Opaque(edgeX ? BLUE : YELLOW);
}

TEST_F(RenderEngineTest, CornersKeepTheirSizeWhileTheRestStretches)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    TestCanvas canvas(30, 30, BLACK);
    const RECT item = {0, 0, 30, 30};
    // The corners take pixels 0-2 and 27-29 of the item, and the 3 pixels between them in the
    // image stretch over the remaining 24. The samples sit on both sides of these borders, such as
    // 26,2 in green and 27,27 in red.
    ASSERT_TRUE(Draw(canvas, item, item, L"file='frame.png' corner='3,3,3,3'"));
    ExpectSamples(canvas, {{0, 0, RED}, {2, 2, RED}, {27, 27, RED}, {29, 0, RED}, {3, 0, GREEN},
                           {26, 2, GREEN}, {15, 29, GREEN}, {0, 3, BLUE}, {29, 26, BLUE}, {3, 3, YELLOW},
                           {26, 26, YELLOW}, {15, 15, YELLOW}});

    dpi.SetDPI(192);  // the corners are drawn twice as wide
    TestCanvas scaled(30, 30, BLACK);
    ASSERT_TRUE(Draw(scaled, item, item, L"file='frame.png' corner='3,3,3,3'"));
    // Corners of 3 are now 6 pixels: 5,5 is the last of the top left corner and 24,24 the first of
    // the bottom right one.
    ExpectSamples(scaled, {{5, 5, RED}, {6, 0, GREEN}, {24, 24, RED}, {15, 15, YELLOW}});
    dpi.SetDPI(96);

    TestCanvas holed(30, 30, BLACK);
    // With hole set, the middle is left out and the canvas shows through, while the edges are
    // still drawn.
    ASSERT_TRUE(Draw(holed, item, item, L"file='frame.png' corner='3,3,3,3' hole='true'"));
    ExpectSamples(holed, {{15, 15, BLACK}, {15, 0, GREEN}});
}

// Every pixel of `part` in both canvases is the same.
void ExpectSamePixels(const TestCanvas& expected, const TestCanvas& actual, const RECT& part)
{
    for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x) {
            // ASSERT leaves the function at the first difference, so a wrong drawing gives one
            // message instead of one for each pixel.
            ASSERT_EQ(actual.Rgb(x, y), expected.Rgb(x, y)) << "at " << x << "," << y;
        }
    }
}

TEST_F(RenderEngineTest, APartialRepaintShowsWhatAWholePaintShows)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    // Masking with 0x60FFFFFF lowers the alpha of columns 5 to 8 and keeps their colour, so the
    // tinted drawing has both solid and translucent parts.
    MakeImage(L"light.png", 9, 9, [](int x, int y) { return FramePixel(x, y) & (x < 5 ? 0xFFFFFFFFu : 0x60FFFFFFu); });
    // The item is 37 x 25, no multiple of the 9-pixel image, and doesn't start at 0,0. Scaling a
    // part on its own, with its own rounding, would then pick other pixels than the whole drawing
    // does.
    const RECT item = {3, 2, 40, 27};
    const RECT paints[] = {{10, 7, 25, 19}, {3, 2, 6, 5}, {30, 20, 40, 27}, {0, 0, 8, 40}};
    const wchar_t* descriptions[] = {L"file='frame.png' corner='3,2,3,4'", L"file='frame.png' source='1,1,8,7'",
                                     L"file='frame.png' corner='3,3,3,3' dest='2,3,31,20' fade='200'"};
    for (const wchar_t* description : descriptions) {
        for (const RECT& paint : paints) {
            SCOPED_TRACE(testing::Message() << description << " paint " << paint.left << "," << paint.top);
            TestCanvas whole(44, 30, WHITE);
            ASSERT_TRUE(Draw(whole, item, item, description));
            TestCanvas part(44, 30, WHITE);
            ASSERT_TRUE(Draw(part, item, paint, description));
            // The comparison covers just the painted area, because the rest of the second canvas
            // is meant to stay white.
            ExpectSamePixels(whole, part, paint);
        }
    }
    TestCanvas wholeLight(44, 30, GREEN);
    ASSERT_TRUE(DrawLed(wholeLight, item, L"file='light.png' corner='3,3,3,3'", 0x2080C0, 170, true));
    TestCanvas partLight(44, 30, GREEN);
    // DrawLed paints the entire item, so the partial tinted drawing calls the engine directly.
    ASSERT_TRUE(CRenderEngine::DrawImageString(partLight.DC(), images, dpi, item, paints[0],
                                               L"file='light.png' corner='3,3,3,3'", nullptr, nullptr, 0x2080C0,
                                               170, true));
    ExpectSamePixels(wholeLight, partLight, paints[0]);
}

TEST_F(RenderEngineTest, AnImageIsStretchedOncePerSizeItIsDrawnAt)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    const wchar_t* description = L"file='frame.png' corner='3,3,3,3'";
    TestCanvas canvas(60, 60, BLACK);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, description));
    // The entry belongs to the cache and is read until the end of the test, so the image must not
    // be removed from the cache in between.
    const TImageInfo* image = images.GetImage(L"frame.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scaled.Count(), 1u);
    // Elsewhere, in part, or lit: the same drawing serves.
    ASSERT_TRUE(Draw(canvas, RECT{30, 30, 60, 60}, RECT{35, 35, 50, 50}, description));
    ASSERT_TRUE(DrawLed(canvas, RECT{0, 30, 30, 60}, description, 0xFF, 255, true));
    EXPECT_EQ(image->scaled.Count(), 1u);
    // Another size and, below, other corners at the first size each need a drawing of their own,
    // which brings the count from 1 to 3. Position, paint area and tint didn't add any.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 20, 30}, RECT{0, 0, 20, 30}, description));
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, L"file='frame.png' corner='2,2,2,2'"));
    EXPECT_EQ(image->scaled.Count(), 3u);
    // A window resized step by step leaves no pile of drawings behind.
    for (int width = 1; width <= 2 * static_cast<int>(CScaledImageCache::MAX_DRAWINGS); ++width) {
        ASSERT_TRUE(Draw(canvas, RECT{0, 0, width, 10}, RECT{0, 0, width, 10}, description));
    }
    EXPECT_LE(image->scaled.Count(), CScaledImageCache::MAX_DRAWINGS);
    // Twice the limit of widths has passed through the cache. Whether the first drawing was kept
    // or must be made again, it has to look the same.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 30, 30}, RECT{0, 0, 30, 30}, description));
    ExpectSamples(canvas, {{0, 0, RED}, {3, 0, GREEN}, {0, 3, BLUE}, {15, 15, YELLOW}});
}

TEST_F(RenderEngineTest, TranslucentPixelsLetWhatLiesUnderThemShow)
{
    // Columns 0-1 are solid blue and 2-3 fully transparent; stretched to 8 pixels they meet at x =
    // 4, so both samples lie well away from the border.
    MakeImage(L"glass.png", 4, 4, [](int x, int) { return x < 2 ? 0xFF0000FFu : 0x00000000u; });
    MakeImage(L"solid.png", 4, 4, [](int, int) { return Opaque(BLUE); });
    const RECT item = {0, 0, 8, 8};
    TestCanvas canvas(8, 8, WHITE);
    ASSERT_TRUE(Draw(canvas, item, item, L"glass.png"));
    ExpectSamples(canvas, {{1, 1, BLUE}, {6, 6, WHITE}});
    // Just a one-pixel frame of solid.png is drawn. Inside the hole 1,1 still shows the blue of
    // glass.png, and 4,4 the white that its transparent half let through.
    ASSERT_TRUE(Draw(canvas, item, item, L"file='solid.png' corner='1,1,1,1' hole='true'"));
    ExpectSamples(canvas, {{0, 4, BLUE}, {1, 1, BLUE}, {4, 4, WHITE}, {7, 7, BLUE}});

    // Soft corners around a solid middle: the corners still blend.
    MakeImage(L"soft.png", 9, 9,
              [](int x, int y) { return FramePixel(x, y) == Opaque(RED) ? 0x80800000u : Opaque(BLUE); });
    TestCanvas framed(30, 30, WHITE);
    const RECT frame = {0, 0, 30, 30};
    // The paint area ends at row 29, so the last row stays white even though the item covers it.
    ASSERT_TRUE(Draw(framed, frame, RECT{0, 0, 30, 29}, L"file='soft.png' corner='3,3,3,3'"));
    for (const POINT corner : {POINT{1, 1}, POINT{28, 28}}) {
        // The colour in the file isn't multiplied by its alpha: red 0x80 at alpha 0x80 gives 64,
        // plus 127 from the white, 191 = 0xBF. Green and blue get the 127 alone, 0x7F.
        EXPECT_TRUE(NearRgb(framed.Rgb(corner.x, corner.y), 0xBF7F7F)) << std::hex << framed.Rgb(corner.x, corner.y);
    }
    ExpectSamples(framed, {{15, 15, BLUE}, {3, 0, BLUE}, {1, 10, BLUE}, {28, 10, BLUE}, {15, 28, BLUE},
                           {15, 29, WHITE}});
}

TEST_F(RenderEngineTest, AnImageHidesAnAreaOnlyWhereEachOfItsPixelsThereIsOpaque)
{
    // Solid but for the outermost pixel of each corner.
    MakeImage(L"rounded.png", 9, 9, [](int x, int y) {
        const bool outermost = (x == 0 || x == 8) && (y == 0 || y == 8);
        return outermost ? 0x00000000u : Opaque(BLUE);
    });
    MakeImage(L"solid.png", 4, 4, [](int, int) { return Opaque(RED); });
    const RECT item = {10, 10, 50, 40};
    // With corners, the transparent pixels stay within 3 pixels of the item's corners, so 20,10 to
    // 40,40 is hidden right up to the edge. With the dest of 0,0,10,10 the image covers 10,10 to
    // 20,20, and an area one column wider is no longer hidden. A missing image hides nothing.
    const struct {
        const wchar_t* description;
        RECT area;
        bool hides;
    } cases[] = {
        {L"file='rounded.png' corner='3,3,3,3'", {20, 10, 40, 40}, true},   // between the left and right corners
        {L"file='rounded.png' corner='3,3,3,3'", {14, 14, 46, 36}, true},   // within all four
        {L"file='rounded.png' corner='3,3,3,3'", {10, 10, 14, 14}, false},  // a soft corner
        {L"file='rounded.png' corner='3,3,3,3'", {20, 10, 40, 41}, false},  // below the item
        {L"rounded.png", {20, 20, 30, 30}, false},                         // corners smeared into the middle
        {L"solid.png", {10, 10, 50, 40}, true},
        {L"file='solid.png' fade='128'", {20, 20, 30, 30}, false},
        {L"file='solid.png' dest='0,0,10,10'", {10, 10, 20, 20}, true},
        {L"file='solid.png' dest='0,0,10,10'", {10, 10, 21, 20}, false},
        {L"missing.png", {20, 20, 30, 30}, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(CRenderEngine::ImageHides(images, dpi, item, test.description, test.area), test.hides)
            << test.description << " over " << test.area.left << "," << test.area.top << "," << test.area.right << ","
            << test.area.bottom;
    }
}

TEST_F(RenderEngineTest, WithoutCornersTheWholeImageStretches)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    TestCanvas canvas(30, 30, BLACK);
    const RECT item = {0, 0, 30, 30};
    ASSERT_TRUE(Draw(canvas, item, item, L"frame.png"));
    // The 3-pixel frame grows to 10 pixels, so 5,5 is still red; with corners of 3 it would lie in
    // the yellow middle.
    ExpectSamples(canvas, {{5, 5, RED}, {15, 15, YELLOW}});
}

TEST_F(RenderEngineTest, TiledImagesRepeatAtTheirOwnSize)
{
    MakeHalves();
    TestCanvas canvas(50, 10, BLACK);
    const RECT item = {0, 0, 50, 10};
    // Copies of 20 pixels start at 0, 20 and 40, and the last has room for 10. Squeezed into that
    // room instead of cut, its blue half would begin at x = 45, which must be red.
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' xtiled='true'"));
    // The last copy is cut: its left half still shows.
    ExpectSamples(canvas, {{9, 5, RED}, {19, 5, BLUE}, {20, 5, RED}, {45, 5, RED}});
}

TEST_F(RenderEngineTest, FadeAndMaskChangeWhatShows)
{
    MakeImage(L"keyed.png", 4, 4, [](int x, int) { return Opaque(x < 2 ? MAGENTA : RED); });
    const RECT item = {0, 0, 4, 4};
    TestCanvas faded(4, 4, BLACK);
    // Fade multiplies the alpha: solid red at 128 over black gives 255 * 128 / 255 = 0x80.
    ASSERT_TRUE(Draw(faded, item, item, L"file='keyed.png' fade='128'"));
    EXPECT_TRUE(NearRgb(faded.Rgb(3, 0), 0x800000)) << std::hex << faded.Rgb(3, 0);

    TestCanvas masked(4, 4, BLACK);
    // The mask equals the colour of columns 0 and 1, so these are left out and the black canvas
    // stays, while the red columns are drawn unchanged.
    ASSERT_TRUE(Draw(masked, item, item, L"file='keyed.png' mask='#FFFF00FF'"));
    EXPECT_EQ(masked.Rgb(0, 0), BLACK);
    EXPECT_EQ(masked.Rgb(3, 0), RED);
}

TEST_F(RenderEngineTest, MissingOrUnnamedImagesReportFailure)
{
    TestCanvas canvas(4, 4, BLACK);
    const RECT item = {0, 0, 4, 4};
    EXPECT_FALSE(Draw(canvas, item, item, L"absent.png"));
    EXPECT_FALSE(Draw(canvas, item, item, L""));
    // This text parses without trouble but names no image, which is a failure just like a name
    // without a file. After all four attempts the canvas must be untouched.
    EXPECT_FALSE(Draw(canvas, item, item, L"dest='0,0,2,2'"));
    EXPECT_FALSE(Draw(canvas, item, item, L"res='4711' restype='PNG'"));
    EXPECT_EQ(canvas.Rgb(1, 1), BLACK);
}

TEST_F(RenderEngineTest, ColoursBlendByTheirAlpha)
{
    TestCanvas canvas(10, 10, BLACK);
    CRenderEngine::DrawColor(canvas.DC(), RECT{0, 0, 5, 10}, 0xFF00FF00);
    CRenderEngine::DrawColor(canvas.DC(), RECT{5, 0, 10, 10}, 0x800000FF);
    // A colour with alpha 0 must change nothing; drawn as solid it would turn the entire canvas
    // white and fail both checks below.
    CRenderEngine::DrawColor(canvas.DC(), RECT{0, 0, 10, 10}, 0x00FFFFFF);
    EXPECT_EQ(canvas.Rgb(4, 9), GREEN);
    EXPECT_TRUE(NearRgb(canvas.Rgb(5, 0), 0x000080)) << std::hex << canvas.Rgb(5, 0);
}

TEST_F(RenderEngineTest, RectDrawsABorderInsideTheArea)
{
    TestCanvas canvas(10, 10, BLACK);
    // The border grows inwards from the area: columns 1 and 2 are red, 3 is already untouched
    // inside, and 8 is the last one since 9 is exclusive.
    CRenderEngine::DrawRect(canvas.DC(), RECT{1, 1, 9, 9}, 2, Opaque(RED));
    ExpectSamples(canvas,
                  {{0, 0, BLACK}, {1, 1, RED}, {2, 5, RED}, {3, 5, BLACK}, {8, 8, RED}, {9, 9, BLACK}});
}

int CountPixels(const TestCanvas& canvas, const RECT& area, uint32_t rgb)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Only exact matches count, so smoothed glyph edges that mix with the background are
            // left out.
            count += canvas.Rgb(x, y) == rgb ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RenderEngineTest, TextIsDrawnInItsColourInsideItsArea)
{
    TestCanvas canvas(120, 40, BLACK);
    RECT area = {10, 10, 110, 30};
    ::SetBkMode(canvas.DC(), OPAQUE);
    ::SetTextColor(canvas.DC(), RGB(1, 2, 3));
    CRenderEngine::DrawText(canvas.DC(), area, L"HHHH", Opaque(WHITE), nullptr,
                            DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // A loose lower bound, since the number of fully white pixels depends on the font and on
    // smoothing.
    EXPECT_GT(CountPixels(canvas, area, WHITE), 10);
    // The DC keeps its mode and colour; the font drawn with stays selected.
    EXPECT_EQ(::GetBkMode(canvas.DC()), OPAQUE);
    EXPECT_EQ(::GetTextColor(canvas.DC()), RGB(1, 2, 3));
    EXPECT_EQ(::GetCurrentObject(canvas.DC(), OBJ_FONT), ::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(CountPixels(canvas, RECT{0, 0, 120, 10}, WHITE), 0);
    EXPECT_EQ(CountPixels(canvas, RECT{0, 0, 10, 40}, WHITE), 0);

    // DT_CALCRECT makes the drawing write the size the text needs into the rectangle and paint
    // nothing. The 1000 x 1000 start is far larger than the text, so a rectangle left as it was
    // would be noticed.
    const auto measure = [&canvas](HFONT font) {
        RECT measured = {0, 0, 1000, 1000};
        CRenderEngine::DrawText(canvas.DC(), measured, L"HHHH", Opaque(WHITE), font, DT_SINGLELINE | DT_CALCRECT);
        return measured;
    };
    const RECT inGuiFont = measure(nullptr);
    EXPECT_GT(inGuiFont.right, 0);
    EXPECT_LT(inGuiFont.right, 1000);
    EXPECT_GT(inGuiFont.bottom, 0);
    // Each text is measured in its own font, whichever the DC held before.
    HFONT large = ::CreateFontW(-40, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
    EXPECT_GT(measure(large).bottom, inGuiFont.bottom);
    // Passing null must select the GUI font again, as the large one is still in the DC. For the
    // same reason a stock font is selected before the large one is deleted: GDI doesn't delete a
    // font that a DC is using.
    EXPECT_EQ(measure(nullptr).bottom, inGuiFont.bottom);
    ::SelectObject(canvas.DC(), ::GetStockObject(SYSTEM_FONT));
    ::DeleteObject(large);
}

}  // namespace

namespace {

// Above 96 DPI a drawing at twice the size, saved as "name@2x.ext", stands in
// for the image; its "source" and "corner" stay counted in 96-DPI pixels.
class DoubleSizeImageTest : public RenderEngineTest {
protected:
    // 1x: 10 x 10 red; 2x: 20 x 20, a 4-pixel blue rim round green, the
    // right half of the middle yellow.
    void MakePair()
    {
        // The two files share no colour, so a single sample tells which one was drawn.
        MakeImage(L"pair.png", 10, 10, [](int, int) { return Opaque(RED); });
        MakeImage(L"pair@2x.png", 20, 20, [](int x, int y) {
            const bool rim = x < 4 || y < 4 || x >= 16 || y >= 16;
            return Opaque(rim ? BLUE : (x < 10 ? GREEN : YELLOW));
        });
    }
};

TEST_F(DoubleSizeImageTest, At96DpiTheImageItselfIsDrawn)
{
    MakePair();
    TestCanvas canvas(10, 10, BLACK);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, L"pair.png"));
    ExpectSamples(canvas, {{0, 0, RED}, {5, 5, RED}});
}

TEST_F(DoubleSizeImageTest, AboveTheDefaultDpiTheDoubleSizeDrawingIsDrawn)
{
    MakePair();
    // At 144 DPI the 10-pixel image takes 15 pixels, and the 20-pixel drawing is scaled down to
    // fit. The double-size file is thus used between 96 and 192 DPI too, not just at exactly twice
    // the size.
    dpi.SetDPI(144);
    TestCanvas canvas(15, 15, BLACK);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"pair.png"));
    ExpectSamples(canvas, {{0, 0, BLUE}, {14, 14, BLUE}});
}

TEST_F(DoubleSizeImageTest, WithoutADoubleSizeDrawingTheImageIsStretched)
{
    MakeImage(L"single.png", 10, 10, [](int, int) { return Opaque(MAGENTA); });
    dpi.SetDPI(192);
    TestCanvas canvas(20, 20, BLACK);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20}, L"single.png"));
    ExpectSamples(canvas, {{0, 0, MAGENTA}, {19, 19, MAGENTA}});
}

TEST_F(DoubleSizeImageTest, CornersKeepTheirSizeAtTheDpi)
{
    MakePair();
    dpi.SetDPI(192);
    // Corners of 2 at 96 DPI are 4 pixels at 192: the rim is 4 wide, not 8.
    TestCanvas canvas(40, 40, BLACK);
    // In the 20-pixel file the corners are 4 pixels as well, matching its rim. Its middle of 12
    // pixels stretches over 32, so green meets yellow at x = 20.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40}, L"file='pair.png' corner='2,2,2,2'"));
    ExpectSamples(canvas, {{3, 3, BLUE}, {36, 36, BLUE}, {5, 5, GREEN}, {34, 5, YELLOW}});
}

TEST_F(DoubleSizeImageTest, SourceNamesTheSamePartOfTheDoubleSizeDrawing)
{
    MakePair();
    dpi.SetDPI(192);
    // The right half of the middle at 96 DPI: x 5-8, y 2-8.
    TestCanvas canvas(8, 12, BLACK);
    // The source doubles to 10,4,16,16 in the larger file, which is entirely yellow. Taken
    // undoubled, 5,2,8,8 would show the blue rim and green instead.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 8, 12}, RECT{0, 0, 8, 12}, L"file='pair.png' source='5,2,8,8'"));
    ExpectSamples(canvas, {{0, 0, YELLOW}, {7, 11, YELLOW}, {4, 6, YELLOW}});
}

TEST_F(DoubleSizeImageTest, AMissingDrawingIsLookedForOnceUntilTheImageIsRemoved)
{
    MakeImage(L"late.png", 10, 10, [](int, int) { return Opaque(MAGENTA); });
    dpi.SetDPI(144);
    TestCanvas canvas(15, 15, BLACK);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), MAGENTA);

    MakeImage(L"late@2x.png", 20, 20, [](int, int) { return Opaque(GREEN); });
    // The first drawing found no double-size file and the cache remembers that, so one written
    // later isn't noticed, and repainting doesn't search the disk again.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), MAGENTA);

    // Removing the image also forgets the failed search, so the next drawing finds the new file
    // and turns green.
    images.RemoveImage(L"late.png");
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), GREEN);
}

}  // namespace

namespace {

// Translucent pixels of every kind, the same on every run.
uint32_t Speckled(int x, int y, uint32_t seed)
{
    // Unsigned arithmetic wraps on overflow by definition, so the result is the same everywhere.
    // The seed makes the pictures differ from each other, and the top byte serves as alpha unless
    // the caller replaces it.
    uint32_t value = (static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u + seed) * 2654435761u;
    value ^= value >> 13;
    return value * 2246822519u;
}

class ImageLayersTest : public RenderEngineTest {
protected:
    // A key's pictures: a frame with soft corners, a light shape of many
    // alphas, and a mark in one corner; and a background of many colours.
    void MakeKeyImages()
    {
        // The ground is made opaque, so the canvas colour below it can't influence the comparison.
        MakeImage(L"ground.png", 12, 12, [](int x, int y) { return Opaque(Speckled(x, y, 1) & 0xFFFFFF); });
        MakeImage(L"face.png", 12, 12, [](int x, int y) {
            const bool edge = x < 3 || y < 3 || x >= 9 || y >= 9;
            return edge ? Speckled(x, y, 2) : Opaque(0x303438);
        });
        // The OR turns the colour white and keeps the varied alpha, so just the shape of the light
        // changes from pixel to pixel.
        MakeImage(L"glow.png", 12, 12, [](int x, int y) { return Speckled(x, y, 3) | 0x00FFFFFFu; });
        MakeImage(L"mark.png", 6, 6, [](int x, int y) { return Speckled(x, y, 4); });
    }

    enum class Drawn { ONE_BY_ONE, COPIED_THROUGH_THE_DC, IN_THE_SURFACE };

    // The canvas's background, then the layers: one by one, or together
    // through copies to and from the DC, or together in the canvas's own
    // pixels.
    void PaintKey(TestCanvas& canvas, const RECT& item, const TLedTint& tint, Drawn drawn)
    {
        const RECT whole = {0, 0, 40, 30};
        ASSERT_TRUE(Draw(canvas, whole, whole, L"ground.png"));
        // The layers are painted in this order, later ones over earlier ones. The fields are the
        // description, a fallback description and the tint; the tint is held by pointer, so it
        // must outlive the call.
        const TImageLayer layers[] = {{L"file='face.png' corner='3,3,3,3'", nullptr, nullptr},
                                      {L"file='glow.png' corner='4,4,4,4'", nullptr, &tint},
                                      {L"file='mark.png' dest='14,10,20,16'", nullptr, nullptr}};
        if (drawn != Drawn::ONE_BY_ONE) {
            // A null surface makes the engine copy the pixels out of the DC and back; otherwise it
            // works in the canvas's own pixels.
            CImageBits* surface = drawn == Drawn::IN_THE_SURFACE ? &canvas.Bits() : nullptr;
            ASSERT_TRUE(CRenderEngine::DrawImageLayers(canvas.DC(), surface, images, dpi, item, layers,
                                                       std::size(layers)));
            return;
        }
        for (const TImageLayer& layer : layers) {
            // This call gets the colour word and level for all layers, but the flag is set just
            // for the one with a tint, so the face and the mark keep their colours.
            ASSERT_TRUE(CRenderEngine::DrawImageString(canvas.DC(), images, dpi, item, item, layer.description,
                                                       nullptr, nullptr, tint.colourWord, tint.level,
                                                       layer.tint != nullptr));
        }
    }

    // The ground, then the face drawn together with nothing else inside the clip.
    void PaintFaceInside(TestCanvas& canvas, HRGN clip, CImageBits* surface)
    {
        const RECT whole = {0, 0, 40, 30};
        // The ground is drawn before the clip is selected and so covers the full canvas. Windows
        // copies the region on selection, so the caller still owns it and deletes it.
        ASSERT_TRUE(Draw(canvas, whole, whole, L"ground.png"));
        ::SelectClipRgn(canvas.DC(), clip);
        const TImageLayer face[] = {{L"face.png", nullptr, nullptr}};
        ASSERT_TRUE(CRenderEngine::DrawImageLayers(canvas.DC(), surface, images, dpi, RECT{5, 4, 35, 26}, face, 1));
        ::SelectClipRgn(canvas.DC(), nullptr);
    }
};

TEST_F(ImageLayersTest, LayersDrawnTogetherLookAsDrawnOneByOneAtEveryDpiAndInsideTheClip)
{
    MakeKeyImages();
    const RECT item = {5, 4, 35, 26};
    // A medium level, full white and a level of 0, where the light must add nothing in either way
    // of drawing.
    const TLedTint tints[] = {{0x2080C0, 170}, {0xFFFFFF, 255}, {0x00FF00, 0}};
    for (const int shownDpi : {96, 144, 192}) {
        dpi.SetDPI(shownDpi);
        for (const TLedTint& tint : tints) {
            TestCanvas oneByOne(40, 30, WHITE);
            PaintKey(oneByOne, item, tint, Drawn::ONE_BY_ONE);
            for (const Drawn drawn : {Drawn::COPIED_THROUGH_THE_DC, Drawn::IN_THE_SURFACE}) {
                SCOPED_TRACE(testing::Message() << "dpi " << shownDpi << " level " << tint.level << " drawn "
                                                << static_cast<int>(drawn));
                TestCanvas together(40, 30, WHITE);
                PaintKey(together, item, tint, drawn);
                // The comparison is exact and covers the whole canvas, so a rounding difference or
                // a pixel changed outside the item fails too.
                ExpectSamePixels(oneByOne, together, RECT{0, 0, 40, 30});
            }
        }
    }
    // A repaint of part of the window, one rectangle or several: nothing
    // outside its clip changes.
    dpi.SetDPI(96);
    // The ground alone serves as the reference for pixels outside the clip; it has to be drawn at
    // the same DPI as the clipped canvases, hence the reset to 96 after the loop.
    TestCanvas untouched(40, 30, WHITE);
    ASSERT_TRUE(Draw(untouched, RECT{0, 0, 40, 30}, RECT{0, 0, 40, 30}, L"ground.png"));
    HRGN band = ::CreateRectRgn(10, 8, 20, 30);
    HRGN twoBands = ::CreateRectRgn(10, 8, 20, 30);
    HRGN second = ::CreateRectRgn(30, 0, 40, 10);
    ::CombineRgn(twoBands, twoBands, second, RGN_OR);
    for (HRGN clip : {band, twoBands}) {
        for (const bool inTheSurface : {false, true}) {
            SCOPED_TRACE(testing::Message() << "several rectangles " << (clip == twoBands) << " in the surface "
                                            << inTheSurface);
            TestCanvas clipped(40, 30, WHITE);
            PaintFaceInside(clipped, clip, inTheSurface ? &clipped.Bits() : nullptr);
            EXPECT_EQ(clipped.Rgb(15, 15), 0x303438u);
            // These three rectangles lie outside both clips. The last one is inside the bounding
            // box of the two bands but in neither band, so clipping to the box alone would fail
            // here. The top right corner is left out because the second band allows drawing there.
            ExpectSamePixels(untouched, clipped, RECT{0, 0, 10, 30});
            ExpectSamePixels(untouched, clipped, RECT{20, 10, 40, 30});
            ExpectSamePixels(untouched, clipped, RECT{20, 0, 30, 10});
        }
    }
    ::DeleteObject(second);
    ::DeleteObject(twoBands);
    ::DeleteObject(band);
}

TEST_F(ImageLayersTest, AnUnreadableImageGivesWayToItsFallbackAndAFadingLayerToOneByOneDrawing)
{
    MakeImage(L"blue.png", 4, 4, [](int, int) { return Opaque(BLUE); });
    MakeImage(L"red.png", 4, 4, [](int, int) { return Opaque(RED); });
    const RECT item = {0, 0, 4, 4};
    TestCanvas canvas(4, 4, BLACK);
    // The first layer can't be read and is replaced by blue.png. The second has an empty
    // description and no fallback; it draws nothing and doesn't make the call fail.
    const TImageLayer fallback[] = {{L"missing.png", L"blue.png", nullptr}, {L"", nullptr, nullptr}};
    ASSERT_TRUE(CRenderEngine::DrawImageLayers(canvas.DC(), &canvas.Bits(), images, dpi, item, fallback,
                                               std::size(fallback)));
    EXPECT_EQ(canvas.Rgb(2, 2), BLUE);

    const TImageLayer fading[] = {{L"red.png", nullptr, nullptr}, {L"file='blue.png' fade='128'", nullptr, nullptr}};
    TestCanvas untouched(4, 4, BLACK);
    // A fading layer makes the call return false before anything is painted, the red layer below
    // it included. The caller can then draw the layers one by one without painting any of them
    // twice.
    EXPECT_FALSE(CRenderEngine::DrawImageLayers(untouched.DC(), &untouched.Bits(), images, dpi, item, fading,
                                                std::size(fading)));
    EXPECT_EQ(untouched.Rgb(2, 2), BLACK);
}

}  // namespace
