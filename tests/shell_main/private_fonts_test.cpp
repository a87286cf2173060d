/*
 * Checks the order of the program's font list, then takes a font set through loading and unloading
 * with a list of its own. Loading runs beside the caller, so the first loading test waits before
 * it asks which fonts are loaded, and the second unloads without waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/private_fonts.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

// Entry 1 names a file that must not exist, between entries that must load.
const PrivateFontPaths TEST_FONTS = {
    L"Font\\Simplified_Chinese.ttf",
    L"Font\\Missing-Regular.otf",
    L"Font\\TestSans.ttf",
    L"Font\\Marlix-Regular.otf",
};

TEST(PrivateFontSet, TheProgramLoadsItsFourFontsInTheirOrder)
{
    const wchar_t* const expected[] = {L"Font\\Simplified_Chinese.ttf", L"Font\\Marlix-Regular.otf",
                                       L"Font\\NotoSansThai-Regular.ttf", L"Font\\NotoSansCJKtc-Regular.otf"};
    for (size_t index = 0; index < PRIVATE_FONT_COUNT; ++index) {
        EXPECT_EQ(std::wstring(PRIVATE_FONTS[index]), expected[index]) << index;
    }
}

TEST(PrivateFontSet, LoadsWhileTheCallerGoesOnAndSkipsAMissingFile)
{
    CPrivateFontSet fonts(TEST_FONTS, ProgramFolder().c_str());
    fonts.BeginLoading();
    ASSERT_TRUE(fonts.WaitLoaded(10000));
    EXPECT_TRUE(fonts.IsLoaded(0));
    EXPECT_FALSE(fonts.IsLoaded(1));
    EXPECT_TRUE(fonts.IsLoaded(2));
    EXPECT_TRUE(fonts.IsLoaded(3));

    fonts.Unload();
    for (size_t index = 0; index < PRIVATE_FONT_COUNT; ++index) {
        EXPECT_FALSE(fonts.IsLoaded(index)) << index;
    }
}

TEST(PrivateFontSet, AnUnloadWhileLoadingWaitsForTheReaderAndLeavesNothingLoaded)
{
    CPrivateFontSet fonts(TEST_FONTS, ProgramFolder().c_str());
    fonts.BeginLoading();
    // No wait comes first, so the unload can meet a load still running.
    fonts.Unload();
    for (size_t index = 0; index < PRIVATE_FONT_COUNT; ++index) {
        EXPECT_FALSE(fonts.IsLoaded(index)) << index;
    }
    // A zero timeout succeeds only if loading is already over.
    EXPECT_TRUE(fonts.WaitLoaded(0));
}

}  // namespace
