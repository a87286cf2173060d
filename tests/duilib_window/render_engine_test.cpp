#include <gtest/gtest.h>

#include "platform/duilib/render_engine.h"
#include "tests/support/test_images.h"
#include "tests/support/temp_folder.h"

namespace {

const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlue = 0x0000FF;
const uint32_t kYellow = 0xFFFF00;
const uint32_t kMagenta = 0xFF00FF;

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

class RenderEngineTest : public ::testing::Test {
protected:
    void SetUp() override { images.SetResourcePath(folder.Path().c_str()); }

    void MakeImage(const wchar_t* name, int width, int height, const PixelSource& pixel)
    {
        ASSERT_TRUE(WritePng(folder.File(name), width, height, pixel));
    }

    // 20 x 10: red on the left half, blue on the right.
    void MakeHalves() { MakeImage(L"halves.png", 20, 10, [](int x, int) { return Opaque(x < 10 ? kRed : kBlue); }); }

    bool Draw(TestCanvas& canvas, const RECT& item, const RECT& paint, const wchar_t* description)
    {
        return CRenderEngine::DrawImageString(canvas.DC(), images, dpi, item, paint, description);
    }

    bool DrawLed(TestCanvas& canvas, const RECT& item, const wchar_t* name, DWORD word, int level, bool flag)
    {
        return CRenderEngine::DrawImageString(canvas.DC(), images, dpi, item, item, name, nullptr, nullptr, word,
                                              level, flag);
    }

    TempFolder folder;
    CImageCache images;
    CDpiScale dpi;
};

// Channel c of the colour shown at `level` over black: c * level / 255.
uint32_t AtLevelOverBlack(uint32_t red, uint32_t green, uint32_t blue, uint32_t level)
{
    const auto scale = [level](uint32_t channel) { return (channel * level + 127) / 255; };
    return (scale(red) << 16) | (scale(green) << 8) | scale(blue);
}

TEST_F(RenderEngineTest, LedTintShowsTheColourDecodedFromTheWordAtTheLevel)
{
    // Opaque white on the left, half-transparent white on the right: only
    // the shape of the light image counts, not its colour.
    MakeImage(L"light.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
    const uint32_t red = 0x20, blue = 0x40, green = 0xC0;
    const DWORD word = red | blue << 8 | green << 16;
    struct Case {
        int level;
        uint32_t background;
        uint32_t expectedLeft;
    };
    const Case cases[] = {
        {255, kBlack, (red << 16) | (green << 8) | blue},
        {200, kBlack, AtLevelOverBlack(red, green, blue, 200)},
        {0, kBlack, kBlack},
        {300, kBlack, (red << 16) | (green << 8) | blue},  // above the scale: full
        {-5, kWhite, kWhite},                              // below the scale: dark
        {128, kWhite, AtLevelOverBlack(red, green, blue, 128) + AtLevelOverBlack(255, 255, 255, 127)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.level);
        TestCanvas canvas(16, 8, test.background);
        const RECT item = {0, 0, 8, 4};
        ASSERT_TRUE(DrawLed(canvas, item, L"light.png", word, test.level, true));
        EXPECT_TRUE(NearRgb(canvas.Rgb(1, 1), test.expectedLeft)) << std::hex << canvas.Rgb(1, 1);
        EXPECT_EQ(canvas.Rgb(9, 1), test.background);  // outside the item
    }
}

TEST_F(RenderEngineTest, LedTintFollowsTheImageAlpha)
{
    MakeImage(L"light.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFFFFFFu : 0x80FFFFFFu; });
    TestCanvas canvas(8, 4, kBlack);
    const RECT item = {0, 0, 8, 4};
    const DWORD word = 0xFF | 0x00 << 8 | 0x00 << 16;  // pure red
    ASSERT_TRUE(DrawLed(canvas, item, L"light.png", word, 255, true));
    EXPECT_TRUE(NearRgb(canvas.Rgb(1, 1), kRed));
    EXPECT_TRUE(NearRgb(canvas.Rgb(6, 1), 0x800000)) << std::hex << canvas.Rgb(6, 1);
}

TEST_F(RenderEngineTest, WithoutTheLedFlagTheImageKeepsItsColours)
{
    MakeImage(L"yellow.png", 4, 4, [](int, int) { return Opaque(kYellow); });
    TestCanvas canvas(4, 4, kBlack);
    const RECT item = {0, 0, 4, 4};
    ASSERT_TRUE(DrawLed(canvas, item, L"yellow.png", 0x0000FF, 255, false));
    EXPECT_EQ(canvas.Rgb(2, 2), kYellow);
}

TEST_F(RenderEngineTest, SourceSelectsPartOfTheImageAndIsLimitedToIt)
{
    MakeHalves();
    const RECT item = {0, 0, 10, 10};
    const struct {
        const wchar_t* description;
        uint32_t expected;
    } cases[] = {
        {L"file='halves.png' source='0,0,10,10'", kRed},
        {L"file='halves.png' source='10,0,20,10'", kBlue},
        // Reaches past the image: only the image's own pixels are drawn.
        {L"file='halves.png' source='10,0,40,30'", kBlue},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.description);
        TestCanvas canvas(10, 10, kBlack);
        ASSERT_TRUE(Draw(canvas, item, item, test.description));
        EXPECT_EQ(canvas.Rgb(0, 0), test.expected);
        EXPECT_EQ(canvas.Rgb(9, 9), test.expected);
    }
}

TEST_F(RenderEngineTest, DestIsRelativeToTheItemAndClippedToIt)
{
    MakeHalves();
    const RECT item = {20, 20, 60, 60};
    TestCanvas canvas(80, 80, kBlack);
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' dest='5,5,25,15'"));
    ExpectSamples(canvas, {{24, 24, kBlack}, {25, 25, kRed}, {44, 34, kBlue}, {45, 35, kBlack}});

    // Right and bottom past the item: the image is fitted into what is left.
    TestCanvas clipped(80, 80, kBlack);
    ASSERT_TRUE(Draw(clipped, item, item, L"file='halves.png' dest='30,0,50,60'"));
    ExpectSamples(clipped, {{49, 30, kBlack}, {50, 20, kRed}, {54, 59, kRed}, {55, 20, kBlue}, {59, 59, kBlue},
                            {60, 40, kBlack}, {55, 60, kBlack}});

    TestCanvas outside(80, 80, kBlack);
    EXPECT_TRUE(Draw(outside, item, item, L"file='halves.png' dest='50,50,70,70'"));
    EXPECT_EQ(outside.Rgb(59, 59), kBlack);
}

TEST_F(RenderEngineTest, DestAndCornersFollowTheDpiButSourceCountsImagePixels)
{
    MakeHalves();
    dpi.SetDPI(192);
    const RECT item = {0, 0, 60, 60};
    TestCanvas canvas(60, 60, kBlack);
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' source='10,0,20,10' dest='5,5,15,15'"));
    ExpectSamples(canvas, {{9, 9, kBlack}, {10, 10, kBlue}, {29, 29, kBlue}, {30, 30, kBlack}});
}

TEST_F(RenderEngineTest, OnlyThePaintAreaIsTouched)
{
    MakeHalves();
    TestCanvas canvas(20, 10, kBlack);
    const RECT item = {0, 0, 20, 10};
    const RECT paint = {5, 0, 15, 5};
    ASSERT_TRUE(Draw(canvas, item, paint, L"halves.png"));
    ExpectSamples(canvas, {{4, 2, kBlack}, {5, 2, kRed}, {14, 4, kBlue}, {15, 2, kBlack}, {10, 5, kBlack}});
}

// 9 x 9 with a 3-pixel frame: corners red, top and bottom edges green, left
// and right edges blue, middle yellow.
uint32_t FramePixel(int x, int y)
{
    const bool edgeX = x < 3 || x >= 6;
    const bool edgeY = y < 3 || y >= 6;
    if (edgeX && edgeY) {
        return Opaque(kRed);
    }
    if (edgeY) {
        return Opaque(kGreen);
    }
    return Opaque(edgeX ? kBlue : kYellow);
}

TEST_F(RenderEngineTest, CornersKeepTheirSizeWhileTheRestStretches)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    TestCanvas canvas(30, 30, kBlack);
    const RECT item = {0, 0, 30, 30};
    ASSERT_TRUE(Draw(canvas, item, item, L"file='frame.png' corner='3,3,3,3'"));
    ExpectSamples(canvas, {{0, 0, kRed}, {2, 2, kRed}, {27, 27, kRed}, {29, 0, kRed}, {3, 0, kGreen},
                           {26, 2, kGreen}, {15, 29, kGreen}, {0, 3, kBlue}, {29, 26, kBlue}, {3, 3, kYellow},
                           {26, 26, kYellow}, {15, 15, kYellow}});

    dpi.SetDPI(192);  // the corners are drawn twice as wide
    TestCanvas scaled(30, 30, kBlack);
    ASSERT_TRUE(Draw(scaled, item, item, L"file='frame.png' corner='3,3,3,3'"));
    ExpectSamples(scaled, {{5, 5, kRed}, {6, 0, kGreen}, {24, 24, kRed}, {15, 15, kYellow}});
    dpi.SetDPI(96);

    TestCanvas holed(30, 30, kBlack);
    ASSERT_TRUE(Draw(holed, item, item, L"file='frame.png' corner='3,3,3,3' hole='true'"));
    ExpectSamples(holed, {{15, 15, kBlack}, {15, 0, kGreen}});
}

TEST_F(RenderEngineTest, WithoutCornersTheWholeImageStretches)
{
    MakeImage(L"frame.png", 9, 9, FramePixel);
    TestCanvas canvas(30, 30, kBlack);
    const RECT item = {0, 0, 30, 30};
    ASSERT_TRUE(Draw(canvas, item, item, L"frame.png"));
    ExpectSamples(canvas, {{5, 5, kRed}, {15, 15, kYellow}});
}

TEST_F(RenderEngineTest, TiledImagesRepeatAtTheirOwnSize)
{
    MakeHalves();
    TestCanvas canvas(50, 10, kBlack);
    const RECT item = {0, 0, 50, 10};
    ASSERT_TRUE(Draw(canvas, item, item, L"file='halves.png' xtiled='true'"));
    // The last copy is cut: its left half still shows.
    ExpectSamples(canvas, {{9, 5, kRed}, {19, 5, kBlue}, {20, 5, kRed}, {45, 5, kRed}});
}

TEST_F(RenderEngineTest, FadeAndMaskChangeWhatShows)
{
    MakeImage(L"keyed.png", 4, 4, [](int x, int) { return Opaque(x < 2 ? kMagenta : kRed); });
    const RECT item = {0, 0, 4, 4};
    TestCanvas faded(4, 4, kBlack);
    ASSERT_TRUE(Draw(faded, item, item, L"file='keyed.png' fade='128'"));
    EXPECT_TRUE(NearRgb(faded.Rgb(3, 0), 0x800000)) << std::hex << faded.Rgb(3, 0);

    TestCanvas masked(4, 4, kBlack);
    ASSERT_TRUE(Draw(masked, item, item, L"file='keyed.png' mask='#FFFF00FF'"));
    EXPECT_EQ(masked.Rgb(0, 0), kBlack);
    EXPECT_EQ(masked.Rgb(3, 0), kRed);
}

TEST_F(RenderEngineTest, MissingOrUnnamedImagesReportFailure)
{
    TestCanvas canvas(4, 4, kBlack);
    const RECT item = {0, 0, 4, 4};
    EXPECT_FALSE(Draw(canvas, item, item, L"absent.png"));
    EXPECT_FALSE(Draw(canvas, item, item, L""));
    EXPECT_FALSE(Draw(canvas, item, item, L"dest='0,0,2,2'"));
    EXPECT_FALSE(Draw(canvas, item, item, L"res='4711' restype='PNG'"));
    EXPECT_EQ(canvas.Rgb(1, 1), kBlack);
}

TEST_F(RenderEngineTest, ColoursBlendByTheirAlpha)
{
    TestCanvas canvas(10, 10, kBlack);
    CRenderEngine::DrawColor(canvas.DC(), RECT{0, 0, 5, 10}, 0xFF00FF00);
    CRenderEngine::DrawColor(canvas.DC(), RECT{5, 0, 10, 10}, 0x800000FF);
    CRenderEngine::DrawColor(canvas.DC(), RECT{0, 0, 10, 10}, 0x00FFFFFF);
    EXPECT_EQ(canvas.Rgb(4, 9), kGreen);
    EXPECT_TRUE(NearRgb(canvas.Rgb(5, 0), 0x000080)) << std::hex << canvas.Rgb(5, 0);
}

TEST_F(RenderEngineTest, RectDrawsABorderInsideTheArea)
{
    TestCanvas canvas(10, 10, kBlack);
    CRenderEngine::DrawRect(canvas.DC(), RECT{1, 1, 9, 9}, 2, Opaque(kRed));
    ExpectSamples(canvas,
                  {{0, 0, kBlack}, {1, 1, kRed}, {2, 5, kRed}, {3, 5, kBlack}, {8, 8, kRed}, {9, 9, kBlack}});
}

int CountPixels(const TestCanvas& canvas, const RECT& area, uint32_t rgb)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            count += canvas.Rgb(x, y) == rgb ? 1 : 0;
        }
    }
    return count;
}

TEST_F(RenderEngineTest, TextIsDrawnInItsColourInsideItsArea)
{
    TestCanvas canvas(120, 40, kBlack);
    RECT area = {10, 10, 110, 30};
    CRenderEngine::DrawText(canvas.DC(), area, L"HHHH", Opaque(kWhite), nullptr,
                            DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_GT(CountPixels(canvas, area, kWhite), 10);
    EXPECT_EQ(CountPixels(canvas, RECT{0, 0, 120, 10}, kWhite), 0);
    EXPECT_EQ(CountPixels(canvas, RECT{0, 0, 10, 40}, kWhite), 0);

    RECT measured = {0, 0, 1000, 1000};
    CRenderEngine::DrawText(canvas.DC(), measured, L"HHHH", Opaque(kWhite), nullptr, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_GT(measured.right, 0);
    EXPECT_LT(measured.right, 1000);
    EXPECT_GT(measured.bottom, 0);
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
        MakeImage(L"pair.png", 10, 10, [](int, int) { return Opaque(kRed); });
        MakeImage(L"pair@2x.png", 20, 20, [](int x, int y) {
            const bool rim = x < 4 || y < 4 || x >= 16 || y >= 16;
            return Opaque(rim ? kBlue : (x < 10 ? kGreen : kYellow));
        });
    }
};

TEST_F(DoubleSizeImageTest, At96DpiTheImageItselfIsDrawn)
{
    MakePair();
    TestCanvas canvas(10, 10, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, L"pair.png"));
    ExpectSamples(canvas, {{0, 0, kRed}, {5, 5, kRed}});
}

TEST_F(DoubleSizeImageTest, AboveTheDefaultDpiTheDoubleSizeDrawingIsDrawn)
{
    MakePair();
    dpi.SetDPI(144);
    TestCanvas canvas(15, 15, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"pair.png"));
    ExpectSamples(canvas, {{0, 0, kBlue}, {14, 14, kBlue}});
}

TEST_F(DoubleSizeImageTest, WithoutADoubleSizeDrawingTheImageIsStretched)
{
    MakeImage(L"single.png", 10, 10, [](int, int) { return Opaque(kMagenta); });
    dpi.SetDPI(192);
    TestCanvas canvas(20, 20, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20}, L"single.png"));
    ExpectSamples(canvas, {{0, 0, kMagenta}, {19, 19, kMagenta}});
}

TEST_F(DoubleSizeImageTest, CornersKeepTheirSizeAtTheDpi)
{
    MakePair();
    dpi.SetDPI(192);
    // Corners of 2 at 96 DPI are 4 pixels at 192: the rim is 4 wide, not 8.
    TestCanvas canvas(40, 40, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40}, L"file='pair.png' corner='2,2,2,2'"));
    ExpectSamples(canvas, {{3, 3, kBlue}, {36, 36, kBlue}, {5, 5, kGreen}, {34, 5, kYellow}});
}

TEST_F(DoubleSizeImageTest, SourceNamesTheSamePartOfTheDoubleSizeDrawing)
{
    MakePair();
    dpi.SetDPI(192);
    // The right half of the middle at 96 DPI: x 5-8, y 2-8.
    TestCanvas canvas(8, 12, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 8, 12}, RECT{0, 0, 8, 12}, L"file='pair.png' source='5,2,8,8'"));
    ExpectSamples(canvas, {{0, 0, kYellow}, {7, 11, kYellow}, {4, 6, kYellow}});
}

TEST_F(DoubleSizeImageTest, AMissingDrawingIsLookedForOnceUntilTheImageIsRemoved)
{
    MakeImage(L"late.png", 10, 10, [](int, int) { return Opaque(kMagenta); });
    dpi.SetDPI(144);
    TestCanvas canvas(15, 15, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), kMagenta);

    MakeImage(L"late@2x.png", 20, 20, [](int, int) { return Opaque(kGreen); });
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), kMagenta);

    images.RemoveImage(L"late.png");
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 15, 15}, RECT{0, 0, 15, 15}, L"late.png"));
    EXPECT_EQ(canvas.Rgb(7, 7), kGreen);
}

}  // namespace
