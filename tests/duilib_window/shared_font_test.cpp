// Fonts shared by every window: a window's own font of an id and its own
// default font come first; the shared ones fill in the rest, each window
// making them at its own DPI.

#include <gtest/gtest.h>

#include <windows.h>

#include "platform/duilib/paint_manager.h"

namespace {

int CharacterHeight(HFONT font)
{
    LOGFONTW logFont = {};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    // lfHeight is negative when it gives the character height and positive when it gives the cell
    // height. Dropping the sign lets either be compared with a size in pixels.
    return logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
}

class SharedFonts : public ::testing::Test {
protected:
    // Shared fonts belong to the class and not to one manager, so they would outlive the managers
    // of a test and leak into the next one.
    void TearDown() override { CPaintManagerUI::RemoveAllSharedFonts(); }
};

TEST_F(SharedFonts, ServeEveryWindowWhereItHasNoFontOfItsOwn)
{
    CPaintManagerUI sharing;
    CPaintManagerUI owning;
    // Id 2 is taken here before the shared font of the same id exists. The size 30 must survive
    // the shared 18, and the default 11 the shared 14.
    owning.AddFont(2, L"Arial", 30, false, false, false);
    owning.SetDefaultFont(L"Arial", 11, false, false, false);

    sharing.AddFont(2, L"DejaVu Sans", 18, true, false, false, true);
    sharing.SetDefaultFont(L"DejaVu Sans", 14, false, false, false, true);

    // Made after the shared fonts were added, so the loop covers a manager that was there before
    // them and one that came later.
    CPaintManagerUI later;
    for (CPaintManagerUI* manager : {&sharing, &later}) {
        const TFontInfo& two = manager->GetFontTable().GetFontInfo(2);
        EXPECT_EQ(two.face, L"DejaVu Sans");
        EXPECT_TRUE(two.bold);
        EXPECT_EQ(manager->GetFontTable().GetFontInfo(CFontTable::DEFAULT_FONT_ID).size, 14);
        // Id 7 is declared nowhere, so both managers must fall back to the default font.
        EXPECT_EQ(manager->GetFont(7), manager->GetFont(CFontTable::DEFAULT_FONT_ID));
    }
    EXPECT_EQ(owning.GetFontTable().GetFontInfo(2).size, 30);
    EXPECT_EQ(owning.GetFontTable().GetFontInfo(CFontTable::DEFAULT_FONT_ID).size, 11);
}

TEST_F(SharedFonts, AreMadeAtEachWindowsDpiAndGoneWhenRemoved)
{
    CPaintManagerUI normal;
    CPaintManagerUI large;
    large.SetDPI(144);
    normal.AddFont(3, L"DejaVu Sans", 20, false, false, false, true);
    EXPECT_NEAR(CharacterHeight(normal.GetFont(3)), 20, 1);
    // At 144 DPI the size 20 becomes 20 * 144 / 96 = 30 pixels. One pixel is allowed for rounding.
    EXPECT_NEAR(CharacterHeight(large.GetFont(3)), 30, 1);
    CPaintManagerUI::RemoveAllSharedFonts();
    EXPECT_FALSE(normal.GetFontTable().GetFontInfo(3).face == L"DejaVu Sans");
    EXPECT_EQ(large.GetFont(3), large.GetFont(CFontTable::DEFAULT_FONT_ID));
}

// A language change reapplies a whole set, mostly of the fonts already made.
TEST_F(SharedFonts, ASetReplacedByMuchTheSameKeepsTheFontsWhoseDescriptionStayed)
{
    CPaintManagerUI window;
    window.AddFont(0, L"DejaVu Sans", 15, false, false, false, true);
    window.AddFont(1, L"DejaVu Sans", 14, false, true, false, true);
    window.AddFont(2, L"DejaVu Sans", 12, false, false, false, true);
    window.SetDefaultFont(L"DejaVu Sans", 14, false, false, false, true);
    // The handles are kept from before the removal, so that the later checks compare identity and
    // not just equal descriptions.
    const HFONT zero = window.GetFont(0);
    const HFONT one = window.GetFont(1);
    const HFONT defaultFont = window.GetFont(CFontTable::DEFAULT_FONT_ID);

    CPaintManagerUI::RemoveAllSharedFonts();
    window.AddFont(0, L"DejaVu Sans", 15, false, false, false, true);
    // Id 1 changes from 14 to 18 and needs a new font. Id 2 is not declared again and must fall
    // back to the default.
    window.AddFont(1, L"DejaVu Sans", 18, false, true, false, true);
    window.SetDefaultFont(L"DejaVu Sans", 14, false, false, false, true);

    EXPECT_EQ(window.GetFont(0), zero);
    // An equal handle value alone would not prove that the font still lives, so GDI is asked as
    // well.
    EXPECT_EQ(::GetObjectType(zero), static_cast<DWORD>(OBJ_FONT));
    EXPECT_NE(window.GetFont(1), one);
    EXPECT_NEAR(CharacterHeight(window.GetFont(1)), 18, 1);
    EXPECT_EQ(window.GetFont(2), window.GetFont(CFontTable::DEFAULT_FONT_ID));
    EXPECT_EQ(window.GetFont(CFontTable::DEFAULT_FONT_ID), defaultFont);
}

TEST_F(SharedFonts, ALayoutsSharedFontDeclarationServesOtherWindows)
{
    CPaintManagerUI declaring;
    declaring.AddFontDefinition({{L"id", L"4"}, {L"name", L"DejaVu Sans"}, {L"size", L"16"}, {L"shared", L"true"}});
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    declaring.Init(window);
    LRESULT result = 0;
    // The paint message goes straight to the handler, after Init has given the manager a window.
    // The other manager looks the font up after both steps.
    declaring.MessageHandler(WM_PAINT, 0, 0, result);
    CPaintManagerUI other;
    EXPECT_EQ(other.GetFontTable().GetFontInfo(4).size, 16);
    ::DestroyWindow(window);
}

}  // namespace
