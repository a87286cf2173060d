#include <gtest/gtest.h>

#include "platform/duilib/image_cache.h"
#include "tests/duilib_window/test_images.h"
#include "tests/support/temp_folder.h"

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        images.SetResourcePath(folder.Path().c_str());
        // 6 x 3, opaque green except a half-transparent red pixel at (0, 0).
        ASSERT_TRUE(WritePng(folder.File(L"spot.png"), 6, 3,
                             [](int x, int y) { return x == 0 && y == 0 ? 0x80FF0000u : 0xFF00FF00u; }));
    }

    TempFolder folder;
    CImageCache images;
};

TEST_F(ImageCacheTest, LoadsAPngWithItsSizeAndAlpha)
{
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    const TImageInfo* image = images.GetImageEx(L"spot.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 6);
    EXPECT_EQ(image->GetHeight(), 3);
    EXPECT_TRUE(image->alphaChannel);
    // Kept premultiplied: half of red at half alpha.
    const uint32_t corner = image->bits.GetPixel(0, 0);
    EXPECT_NEAR(static_cast<int>(corner >> 24), 0x80, 1);
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 0x80, 1);
    EXPECT_EQ(image->bits.GetPixel(1, 0), 0xFF00FF00u);
}

TEST_F(ImageCacheTest, ASecondLookupReturnsTheCachedImage)
{
    const TImageInfo* first = images.GetImageEx(L"spot.png");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(::DeleteFileW(folder.File(L"spot.png").c_str()));
    EXPECT_EQ(images.GetImageEx(L"spot.png"), first);
    EXPECT_EQ(images.GetImage(L"spot.png"), first);

    images.RemoveImage(L"spot.png");
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    EXPECT_EQ(images.GetImageEx(L"spot.png"), nullptr);
}

TEST_F(ImageCacheTest, MissingOrUnreadableImagesGiveNull)
{
    ASSERT_TRUE(WriteBytes(folder.File(L"broken.png"), "not a picture"));
    EXPECT_EQ(images.GetImageEx(L"absent.png"), nullptr);
    EXPECT_EQ(images.GetImageEx(L"broken.png"), nullptr);
    EXPECT_EQ(images.GetImageEx(L""), nullptr);
    EXPECT_EQ(images.GetImageEx(nullptr), nullptr);
    EXPECT_EQ(images.GetImageEx(L"4711", L"PNG"), nullptr);
}

TEST_F(ImageCacheTest, AbsolutePathsIgnoreTheResourcePath)
{
    CImageCache elsewhere;
    elsewhere.SetResourcePath(L"C:\\no-such-folder");
    EXPECT_EQ(elsewhere.GetResourcePath(), L"C:\\no-such-folder\\");
    EXPECT_EQ(elsewhere.GetImageEx(L"spot.png"), nullptr);
    EXPECT_NE(elsewhere.GetImageEx(folder.File(L"spot.png").c_str()), nullptr);
}

TEST_F(ImageCacheTest, AMaskedImageIsCachedApartFromThePlainOne)
{
    const TImageInfo* plain = images.GetImageEx(L"spot.png");
    const TImageInfo* masked = images.GetImageEx(L"spot.png", nullptr, 0xFF00FF00);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(masked, nullptr);
    EXPECT_NE(plain, masked);
    EXPECT_EQ(masked->bits.GetPixel(1, 0), 0u);
    EXPECT_EQ(plain->bits.GetPixel(1, 0), 0xFF00FF00u);

    images.RemoveAllImages();
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    EXPECT_EQ(images.GetImage(L"spot.png", 0xFF00FF00), nullptr);
}

}  // namespace
