/*
 * Loads a font that lies beside the program and checks the loader's state after loading, unloading
 * and failing. The last test builds a folder of exact length to try the longest path Windows
 * normally takes.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/font_loader.h"
#include "tests/shell_windows/shipped_skin.h"
#include "tests/support/temp_folder.h"

namespace {

const wchar_t* const TEST_FONT = L"Font\\TestSans.ttf";

TEST(FontLoader, StartsFromTheProgramFolder)
{
    CFontLoader loader;
    EXPECT_EQ(std::wstring(loader.GetPath()), ProgramFolder());
}

TEST(FontLoader, LoadsAFontBesideTheProgramUntilUnloaded)
{
    CFontLoader loader;
    ASSERT_TRUE(loader.Load(TEST_FONT));
    EXPECT_TRUE(loader.IsLoaded());
    loader.Unload();
    EXPECT_FALSE(loader.IsLoaded());
}

TEST(FontLoader, AMissingFileLoadsNothing)
{
    CFontLoader loader;
    EXPECT_FALSE(loader.Load(L"Font\\Missing-Regular.otf"));
    EXPECT_FALSE(loader.IsLoaded());
}

// A folder nested deep enough that folder and font name together take
// `length` characters.
std::wstring NestedFolder(const TempFolder& root, size_t length, size_t fontNameLength)
{
    // For a root of 40 characters, a length of 259 and a name of 5, the room is 214; three folders
    // of 60 leave 34, filled by 33 letters and a backslash, which gives 254 + 5 = 259. The room is
    // unsigned, so the root must leave at least two characters.
    std::wstring folder = root.Path() + L"\\";
    auto room = [&] { return length - fontNameLength - folder.size(); };
    while (room() > 70) {
        folder += std::wstring(59, L'd') + L"\\";
        ::CreateDirectoryW(folder.c_str(), nullptr);
    }
    folder += std::wstring(room() - 1, L'e') + L"\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// The usual limit of 260 counts the closing null, which leaves 259 characters for the path.
TEST(FontLoader, APathOf259CharactersLoadsAndALongerOneFailsWithoutOpeningAShorterName)
{
    TempFolder root;
    const std::wstring fontName = L"F.ttf";
    const std::wstring folder = NestedFolder(root, 259, fontName.size());
    ASSERT_EQ(folder.size() + fontName.size(), 259u);
    ASSERT_TRUE(::CopyFileW((ProgramFolder() + TEST_FONT).c_str(), (folder + fontName).c_str(), FALSE));

    CFontLoader fits(folder.c_str());
    EXPECT_TRUE(fits.Load(fontName.c_str()));

    // One character more: the cut name would be the existing file.
    CFontLoader tooLong(folder.c_str());
    EXPECT_FALSE(tooLong.Load((fontName + L"x").c_str()));
    EXPECT_FALSE(tooLong.IsLoaded());
    // A failed load must leave the loader's folder as it was.
    EXPECT_EQ(std::wstring(tooLong.GetPath()), folder);
}

}  // namespace
