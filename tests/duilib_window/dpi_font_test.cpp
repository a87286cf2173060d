/*
 * Covers scaling by DPI, the font table built on it, and the loading of private font files. Sizes
 * are given for 96 DPI; the table makes fonts at the scaled size but keeps the unscaled one, so
 * fonts can be made again for another DPI. Lookups for an unknown id fall back to the default
 * font. Real font heights vary slightly, so they are compared with a tolerance of 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/duilib/dpi_scale.h"
#include "platform/duilib/font_table.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(DpiScaleTest, ScalesLayoutSizesFrom96Dpi)
{
    // Halves round up: 10 at 120 DPI is 12.5 and gives 13, and 10 at 72 DPI is 7.5 and gives 8.
    // Negative values scale as well, -4 at 144 DPI giving -6.
    const struct {
        int dpi;
        int value;
        int scaled;
        int percent;
    } cases[] = {
        {96, 10, 10, 100}, {120, 10, 13, 125}, {144, 10, 15, 150}, {192, 10, 20, 200}, {72, 10, 8, 75},
        {144, -4, -6, 150},
    };
    for (const auto& test : cases) {
        const CDpiScale dpi(test.dpi);
        EXPECT_EQ(dpi.Scale(test.value), test.scaled) << test.dpi;
        EXPECT_EQ(dpi.GetScale(), test.percent) << test.dpi;
    }
    const RECT scaled = CDpiScale(144).Scale(RECT{10, 20, 30, 40});
    EXPECT_EQ(scaled.left, 15);
    EXPECT_EQ(scaled.bottom, 60);
}

TEST(DpiScaleTest, RejectsADpiThatIsNotPositive)
{
    // The constructor cannot report a bad value, so it falls back to 96, while SetDPI refuses one
    // and keeps what it had.
    CDpiScale dpi(0);
    EXPECT_EQ(dpi.GetDPI(), 96);
    EXPECT_TRUE(dpi.SetDPI(144));
    EXPECT_FALSE(dpi.SetDPI(0));
    EXPECT_FALSE(dpi.SetDPI(-96));
    EXPECT_EQ(dpi.GetDPI(), 144);
}

TEST(DpiScaleTest, TheMonitorDpiIsTheSystemDpiOnAPlainDisplay)
{
    const int system = CDpiScale::GetSystemDPI();
    EXPECT_GT(system, 0);
    EXPECT_EQ(CDpiScale::GetMonitorDPI(::GetDesktopWindow()), system);
}

// The cell height less its internal leading is the character height, which is the measure a
// requested font size is compared with here.
int CharacterHeight(const TFontInfo& info)
{
    return info.metrics.tmHeight - info.metrics.tmInternalLeading;
}

TEST(FontTableTest, FontsAreMadeAtTheWindowDpi)
{
    CFontTable fonts;
    const CDpiScale dpi(144);
    ASSERT_NE(fonts.AddFont(2, L"Tahoma", 18, false, false, false, dpi), nullptr);
    ASSERT_NE(fonts.AddFont(50, L"Tahoma", 18, true, true, true, dpi), nullptr);
    // 18 at 144 DPI is 18 * 144 / 96 = 27.
    EXPECT_NEAR(CharacterHeight(fonts.GetFontInfo(2)), 27, 1);
    const TFontInfo& styled = fonts.GetFontInfo(50);
    EXPECT_EQ(styled.face, L"Tahoma");
    // The stored size stays as requested, not the 27 the font was made with.
    EXPECT_EQ(styled.size, 18);
    EXPECT_GE(styled.metrics.tmWeight, FW_BOLD);
    EXPECT_TRUE(styled.metrics.tmUnderlined);
    EXPECT_TRUE(styled.metrics.tmItalic);
    EXPECT_EQ(fonts.GetFontCount(), 2);
}

TEST(FontTableTest, UnknownIdsGetTheDefaultFont)
{
    CFontTable fonts;
    // Until a default is set, the system's stock GUI font stands in.
    EXPECT_EQ(fonts.GetDefaultFont(), ::GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 14, false, false, false, CDpiScale(96)));
    EXPECT_NE(fonts.GetDefaultFont(), ::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(fonts.GetFont(CFontTable::DEFAULT_FONT_ID), fonts.GetDefaultFont());
    EXPECT_EQ(fonts.GetFont(7), fonts.GetDefaultFont());
    // GetFont gives the default for this id, so only HasFont tells whether the id itself is known.
    EXPECT_FALSE(fonts.HasFont(7));
    EXPECT_NEAR(CharacterHeight(fonts.GetFontInfo(7)), 14, 1);
}

TEST(FontTableTest, AnIdIsReplacedAndRemoveAllKeepsTheDefault)
{
    CFontTable fonts;
    const CDpiScale dpi(96);
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 14, false, false, false, dpi));
    const HFONT first = fonts.AddFont(1, L"Tahoma", 14, false, true, false, dpi);
    // Adding under an id already in use replaces its font, so the count stays at 1.
    const HFONT replaced = fonts.AddFont(1, L"Tahoma", 20, false, false, false, dpi);
    EXPECT_NE(first, replaced);
    EXPECT_EQ(fonts.GetFont(1), replaced);
    EXPECT_EQ(fonts.GetFontCount(), 1);
    const HFONT defaultFont = fonts.GetDefaultFont();
    fonts.RemoveAllFonts();
    EXPECT_EQ(fonts.GetFontCount(), 0);
    // With its own font gone, id 1 falls back to the default, which RemoveAllFonts leaves alone.
    EXPECT_EQ(fonts.GetFont(1), defaultFont);
}

TEST(FontTableTest, TheSameDescriptionAtTheSameDpiKeepsTheFontMade)
{
    CFontTable fonts;
    const HFONT made = fonts.AddFont(1, L"Tahoma", 14, false, false, false, CDpiScale(96));
    EXPECT_EQ(fonts.AddFont(1, L"Tahoma", 14, false, false, false, CDpiScale(96)), made);
    // Only the DPI differs from the call before, and that is enough for a new font: 14 * 192 / 96
    // = 28.
    const HFONT larger = fonts.AddFont(1, L"Tahoma", 14, false, false, false, CDpiScale(192));
    EXPECT_NE(larger, made);
    EXPECT_NEAR(CharacterHeight(fonts.GetFontInfo(1)), 28, 1);
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 12, false, false, false, CDpiScale(96)));
    const HFONT defaultFont = fonts.GetDefaultFont();
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 12, false, false, false, CDpiScale(96)));
    EXPECT_EQ(fonts.GetDefaultFont(), defaultFont);
    // Changing the bold flag alone must not be mistaken for the same description.
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 12, true, false, false, CDpiScale(96)));
    EXPECT_TRUE(fonts.GetFontInfo(CFontTable::DEFAULT_FONT_ID).bold);
}

TEST(FontTableTest, ResetDpiRemakesEveryFont)
{
    CFontTable fonts;
    ASSERT_NE(fonts.AddFont(0, L"Tahoma", 16, false, false, false, CDpiScale(96)), nullptr);
    ASSERT_TRUE(fonts.SetDefaultFont(L"Tahoma", 14, false, false, false, CDpiScale(96)));
    fonts.ResetDPI(CDpiScale(192));
    // Both fonts are made from their stored sizes, 16 giving 32 and the default's 14 giving 28.
    EXPECT_NEAR(CharacterHeight(fonts.GetFontInfo(0)), 32, 1);
    EXPECT_NEAR(CharacterHeight(fonts.GetFontInfo(CFontTable::DEFAULT_FONT_ID)), 28, 1);
    // Because the stored size is not scaled, later DPI changes do not build on one another.
    EXPECT_EQ(fonts.GetFontInfo(0).size, 16);
}

// The folder has to end in a backslash, as the pattern and the found name are appended directly.
// An empty result means no match.
std::wstring FirstTrueTypeFile(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((folder + L"*.ttf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    ::FindClose(search);
    return folder + found.cFileName;
}

// A TrueType file of the system's own: its fonts folder, or under Wine the
// host's DejaVu fonts.
std::wstring SystemFontFile()
{
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring own = FirstTrueTypeFile(std::wstring(windows) + L"\\Fonts\\");
    return !own.empty() ? own : FirstTrueTypeFile(L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\");
}

TEST(PrivateFontFilesTest, OnlyFontFilesAreLoaded)
{
    // Declared before the font files object, so it is destroyed after it and the folder outlives
    // the loaded font.
    TempFolder folder;
    // The right extension with the wrong content, so a check of the name alone would not pass.
    ASSERT_TRUE(WriteBytes(folder.File(L"fake.ttf"), "not a font"));
    CPrivateFontFiles files;
    EXPECT_FALSE(files.AddFontFile(folder.File(L"absent.ttf").c_str()));
    EXPECT_FALSE(files.AddFontFile(folder.File(L"fake.ttf").c_str()));
    EXPECT_FALSE(files.AddFontFile(nullptr));
    EXPECT_EQ(files.GetCount(), 0);

    const std::wstring system = SystemFontFile();
    if (system.empty()) {
        // Skipping only here lets the refusals above be tested even on a system without a font
        // file.
        GTEST_SKIP() << "no font file on this system";
    }
    const std::wstring copy = folder.File(L"copy.ttf");
    ASSERT_TRUE(::CopyFileW(system.c_str(), copy.c_str(), FALSE));
    EXPECT_TRUE(files.AddFontFile(copy.c_str()));
    EXPECT_EQ(files.GetCount(), 1);
}

}  // namespace
