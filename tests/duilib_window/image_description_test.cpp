/*
 * Checks how an image text of name='value' pairs is turned into a TImageDescription, and how a
 * cache reuses the result. The parser tests pass one text, or a text and a modifying second one,
 * to ParseImageDescription and compare the fields with what the pairs say or with the defaults.
 * The cache test compares addresses and counts to tell a reused entry from a new one. The tests
 * share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/duilib/image_description.h"

namespace {

// RECT has no equality operator, so the sides are compared one by one; a failed check reports just
// false, not the side that differs.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ImageDescriptionTest, ABareNameIsTheFile)
{
    const TImageDescription image = ParseImageDescription(L"  keys/esc.png ");
    EXPECT_EQ(image.file, L"keys/esc.png");
    EXPECT_EQ(image.ImageName(), L"keys/esc.png");
    EXPECT_FALSE(image.hasDest);
    EXPECT_FALSE(image.hasSource);
    EXPECT_EQ(image.fade, 255);
}

TEST(ImageDescriptionTest, EveryNameIsRead)
{
    const TImageDescription image = ParseImageDescription(
        L"file='a.png' dest='1,2,3,4' source='5,6,7,8' corner='2,3,4,5' mask='#FFFF00FF' fade='128' "
        L"hole='true' xtiled='true' ytiled='TRUE' hsl='true'");
    // The four numbers of a rectangle differ from each other, so two swapped sides would fail.
    // 'TRUE' beside 'true' shows that the case of the value doesn't matter.
    EXPECT_EQ(image.file, L"a.png");
    EXPECT_TRUE(image.hasDest);
    EXPECT_TRUE(SameRect(image.dest, RECT{1, 2, 3, 4}));
    EXPECT_TRUE(image.hasSource);
    EXPECT_TRUE(SameRect(image.source, RECT{5, 6, 7, 8}));
    EXPECT_TRUE(SameRect(image.corner, RECT{2, 3, 4, 5}));
    EXPECT_EQ(image.mask, 0xFFFF00FFu);
    EXPECT_EQ(image.fade, 128);
    EXPECT_TRUE(image.hole);
    EXPECT_TRUE(image.xTiled);
    EXPECT_TRUE(image.yTiled);
    EXPECT_TRUE(image.hsl);
}

TEST(ImageDescriptionTest, AResourceIsNamedByResAndRestype)
{
    const TImageDescription image = ParseImageDescription(L"res='107' restype='PNG'");
    EXPECT_TRUE(image.file.IsEmpty());
    EXPECT_EQ(image.resource, L"107");
    EXPECT_EQ(image.resourceType, L"PNG");
    // With no file given, ImageName falls back to the resource name.
    EXPECT_EQ(image.ImageName(), L"107");
}

TEST(ImageDescriptionTest, ValuesAreReadLeniently)
{
    // Out-of-range fades are clamped: 300 becomes 255 and -4 becomes 0. A rectangle with three
    // numbers keeps 0 for its bottom, and double quotes work like single ones. Each text must name
    // the file 'a', because the loop checks that too.
    const struct {
        const wchar_t* text;
        BYTE fade;
        DWORD mask;
        RECT source;
    } cases[] = {
        {L"file='a' fade='300'", 255, 0, {}},
        {L"file='a' fade='-4'", 0, 0, {}},
        {L"file='a' mask='0xFF00FF00'", 255, 0xFF00FF00, {}},
        {L"file='a' source='1, 2 ,3'", 255, 0, {1, 2, 3, 0}},
        {L"file=\"a\" source=\"4,5,6,7\"", 255, 0, {4, 5, 6, 7}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        const TImageDescription image = ParseImageDescription(test.text);
        EXPECT_EQ(image.file, L"a");
        EXPECT_EQ(image.fade, test.fade);
        EXPECT_EQ(image.mask, test.mask);
        EXPECT_TRUE(SameRect(image.source, test.source));
    }
}

TEST(ImageDescriptionTest, ParsingStopsAtAMalformedPair)
{
    const TImageDescription image = ParseImageDescription(L"file='a.png' dest='1,1,2,2 source='0,0,1,1'");
    EXPECT_EQ(image.file, L"a.png");
    EXPECT_TRUE(image.hasDest);  // the value ran up to the next quote
    EXPECT_FALSE(image.hasSource);

    // The value 12 has no opening quote, so reading ends there: fade keeps its default of 255, and
    // the well-formed hole after it is not read.
    const TImageDescription unquoted = ParseImageDescription(L"file='b.png' fade=12 hole='true'");
    EXPECT_EQ(unquoted.file, L"b.png");
    EXPECT_EQ(unquoted.fade, 255);
    EXPECT_FALSE(unquoted.hole);
}

TEST(ImageDescriptionTest, UnknownNamesAreSkipped)
{
    // The unknown pair comes first, so the file is found only if the parser steps over the whole
    // pair and goes on.
    const TImageDescription image = ParseImageDescription(L"shape='round' file='c.png'");
    EXPECT_EQ(image.file, L"c.png");
}

TEST(ImageDescriptionTest, ModifyOverridesTheDescription)
{
    const TImageDescription image =
        ParseImageDescription(L"file='a.png' source='0,0,10,10' fade='40'", L"source='10,0,20,10'");
    EXPECT_EQ(image.file, L"a.png");
    EXPECT_TRUE(SameRect(image.source, RECT{10, 0, 20, 10}));
    EXPECT_EQ(image.fade, 40);

    // A bare name as the second text replaces just the file.
    EXPECT_EQ(ParseImageDescription(L"file='a.png' fade='40'", L"b.png").file, L"b.png");
}

TEST(ImageDescriptionCacheTest, EachTextIsParsedOnceAndTheCacheStaysBounded)
{
    CImageDescriptionCache cache;
    const TImageDescription& first = cache.Parse(L"file='a.png' fade='40'");
    EXPECT_EQ(first.file, L"a.png");
    EXPECT_EQ(first.fade, 40);
    // The same address means the stored entry was handed back, not an equal copy.
    EXPECT_EQ(&cache.Parse(L"file='a.png' fade='40'"), &first);
    // The modify text is part of what was parsed.
    EXPECT_EQ(cache.Parse(L"file='a.png' fade='40'", L"b.png").file, L"b.png");
    EXPECT_EQ(cache.Parse(L"file='a.png' fade='40'", L"").file, L"a.png");
    // An empty modify text finds the same entry as none at all, so the four calls leave two
    // entries: the plain text and the one modified by b.png.
    EXPECT_EQ(cache.Count(), 2u);

    // Twice as many different texts as the limit force the cache to drop entries, so the reference
    // taken above isn't used from here on.
    for (size_t index = 0; index < 2 * CImageDescriptionCache::MAX_DESCRIPTIONS; ++index) {
        cache.Parse((L"image" + std::to_wstring(index) + L".png").c_str());
    }
    EXPECT_LE(cache.Count(), CImageDescriptionCache::MAX_DESCRIPTIONS);
    EXPECT_EQ(cache.Parse(L"image7.png").file, L"image7.png");
}

}  // namespace
