/*
 * Tests a cache that loads images from files or module resources and hands out pointers to what it
 * keeps. GetImage only looks in the cache, while GetImageEx also loads on a miss, and the tests
 * tell the two apart by deleting files or removing entries. The fixture writes one small PNG into
 * a temporary folder, and the resource test embeds that same PNG in a copy of the test program.
 */
#include <gtest/gtest.h>

#include "platform/duilib/image_cache.h"
#include "tests/support/test_images.h"
#include "tests/support/temp_folder.h"

namespace {

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Given without a trailing backslash; the cache adds one itself.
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
    // Nothing has been loaded yet, and this lookup does not load.
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    const TImageInfo* image = images.GetImageEx(L"spot.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 6);
    EXPECT_EQ(image->GetHeight(), 3);
    EXPECT_TRUE(image->alphaChannel);
    // Kept premultiplied: half of red at half alpha.
    const uint32_t corner = image->bits.GetPixel(0, 0);
    // Pixels are 0xAARRGGBB. Full red at alpha 0x80 premultiplies to 255 * 128 / 255 = 128, and
    // the tolerance of 1 allows for rounding.
    EXPECT_NEAR(static_cast<int>(corner >> 24), 0x80, 1);
    EXPECT_NEAR(static_cast<int>((corner >> 16) & 0xFF), 0x80, 1);
    EXPECT_EQ(image->bits.GetPixel(1, 0), 0xFF00FF00u);
}

TEST_F(ImageCacheTest, ASecondLookupReturnsTheCachedImage)
{
    const TImageInfo* first = images.GetImageEx(L"spot.png");
    ASSERT_NE(first, nullptr);
    // With the file gone, the same pointer can only come from the cache.
    ASSERT_TRUE(::DeleteFileW(folder.File(L"spot.png").c_str()));
    EXPECT_EQ(images.GetImageEx(L"spot.png"), first);
    EXPECT_EQ(images.GetImage(L"spot.png"), first);

    images.RemoveImage(L"spot.png");
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    // Once the entry is removed there is no file left to load it from, so even the loading lookup
    // gives null.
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
    // The same file loads by its full path, so the failure above came from the resource path being
    // put in front of the plain name.
    EXPECT_NE(elsewhere.GetImageEx(folder.File(L"spot.png").c_str()), nullptr);
}

TEST_F(ImageCacheTest, AMaskedImageIsCachedApartFromThePlainOne)
{
    const TImageInfo* plain = images.GetImageEx(L"spot.png");
    // The mask is the green of the image. Pixels of that colour become fully transparent, so (1,
    // 0) reads 0 here and stays green in the plain image.
    const TImageInfo* masked = images.GetImageEx(L"spot.png", nullptr, 0xFF00FF00);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(masked, nullptr);
    EXPECT_NE(plain, masked);
    EXPECT_EQ(masked->bits.GetPixel(1, 0), 0u);
    EXPECT_EQ(plain->bits.GetPixel(1, 0), 0xFF00FF00u);

    images.RemoveAllImages();
    EXPECT_EQ(images.GetImage(L"spot.png"), nullptr);
    // The mask is part of the lookup, so both entries have to be asked for separately.
    EXPECT_EQ(images.GetImage(L"spot.png", 0xFF00FF00), nullptr);
}

}  // namespace

namespace {

// A copy of this test program with the PNG added as resource 107 of type
// "PNG", loaded as data: a module whose resources hold an image.
class ResourceModule {
public:
    // Takes the raw bytes of a PNG file. A constructor cannot use ASSERT, so a failing step leaves
    // the module null and the test checks Get.
    ResourceModule(const TempFolder& folder, const std::string& png)
    {
        wchar_t self[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        const std::wstring copy = folder.File(L"skin.dll");
        if (!::CopyFileW(self, copy.c_str(), FALSE)) {
            return;
        }
        // FALSE keeps the resources the copy already has.
        HANDLE update = ::BeginUpdateResourceW(copy.c_str(), FALSE);
        if (update == nullptr) {
            return;
        }
        const BOOL added = ::UpdateResourceW(update, L"PNG", MAKEINTRESOURCEW(107), 0,
                                             const_cast<char*>(png.data()), static_cast<DWORD>(png.size()));
        // The last argument says whether to discard the changes, so a failed add ends the update
        // without writing. The call is needed either way to close the update handle, and the
        // module is loaded only if both steps worked.
        if (::EndUpdateResourceW(update, added ? FALSE : TRUE) && added) {
            // Mapped as data, so none of the copy's code runs; that is enough for reading
            // resources.
            m_module = ::LoadLibraryExW(copy.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        }
    }
    // The module is a local of the test and the folder belongs to the fixture, so the file is
    // released before the folder object is destroyed.
    ~ResourceModule()
    {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
    }
    // A copy would free the same module handle a second time.
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    HMODULE Get() const { return m_module; }

private:
    HMODULE m_module = nullptr;
};

TEST_F(ImageCacheTest, LoadsAnImageFromAModuleResource)
{
    const ResourceModule module(folder, ReadBytes(folder.File(L"spot.png")));
    ASSERT_NE(module.Get(), nullptr);
    EXPECT_EQ(images.GetImageEx(L"107", L"PNG"), nullptr);  // not in the program itself
    // The text "107" finds the resource added under the number 107. The failed lookup before it
    // does not stand in the way, as this one names another module.
    const TImageInfo* image = images.GetImageEx(L"107", L"PNG", 0, module.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 6);
    EXPECT_EQ(image->bits.GetPixel(1, 0), 0xFF00FF00u);

    CImageCache fromModule;
    // Makes the module the place to look when a call names none.
    fromModule.SetResourceInstance(module.Get());
    EXPECT_NE(fromModule.GetImageEx(L"107", L"PNG"), nullptr);
    EXPECT_EQ(fromModule.GetImageEx(L"108", L"PNG"), nullptr);
}

}  // namespace
