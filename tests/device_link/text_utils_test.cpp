/*
 * Checks the text helpers that split control names, convert between wide text, UTF-8 and code
 * pages, and strip characters. Every test calls the helpers directly on literals and shares no
 * state with the others. The tables hold the edge cases, so a new rule for a helper belongs there
 * as a new row.
 */
#include "device_link/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(TextUtilsTest, SplitNameIndexCases)
{
    struct Case {
        const wchar_t* name;
        bool split;
        const wchar_t* prefix;
        int index;
    };
    // "close" has no underscore, so both outputs must keep the values they start with. "key_x"
    // still splits but gives index 0, and so does 99999999999, which does not fit a 32-bit int.
    const Case cases[] = {
        {L"close", false, L"untouched", -7},
        {L"key_", true, L"key_", 0},
        {L"key_12", true, L"key_", 12},
        {L"DPI_slider_3", true, L"DPI_slider_", 3},
        {L"light_combo_7", true, L"light_combo_", 7},
        {L"key_x", true, L"key_", 0},
        {L"color_option_99999999999", true, L"color_option_", 0},
    };
    for (const Case& testCase : cases) {
        CDuiString prefix(L"untouched");
        int index = -7;
        EXPECT_EQ(SplitNameIndex(testCase.name, prefix, index), testCase.split) << testCase.name;
        EXPECT_EQ(prefix, testCase.prefix) << testCase.name;
        EXPECT_EQ(index, testCase.index) << testCase.name;
    }
}

TEST(TextUtilsTest, Utf8ConversionsRoundTrip)
{
    const wchar_t* texts[] = {L"", L"plain", L"灯光模式", L"emoji 🎮 beyond the basic plane"};
    for (const wchar_t* text : texts) {
        EXPECT_EQ(Utf8ToDuiString(WideToUtf8(text)), text);
    }
    // The exact bytes are pinned here, because a round trip alone would also pass if both
    // directions shared the same wrong encoding.
    EXPECT_EQ(WideToUtf8(L"é"), "\xC3\xA9");
    EXPECT_EQ(WideToUtf8(nullptr), "");
    EXPECT_TRUE(Utf8ToCString(nullptr).IsEmpty());
}

TEST(TextUtilsTest, CodePageBuffersAreOwnedAndTerminated)
{
    EXPECT_EQ(WideToAnsi(nullptr), nullptr);

    // The caller owns the returned array, and it must be released with delete[], hence
    // unique_ptr<char[]>.
    std::unique_ptr<char[]> ansi(WideToAnsi(L"1.0.3.7"));
    ASSERT_NE(ansi, nullptr);
    EXPECT_STREQ(ansi.get(), "1.0.3.7");

    std::unique_ptr<char[]> oem(CStringToOem(CString(L"profile")));
    ASSERT_NE(oem, nullptr);
    EXPECT_STREQ(oem.get(), "profile");

    std::unique_ptr<char[]> emptyOem(CStringToOem(CString()));
    ASSERT_NE(emptyOem, nullptr);
    EXPECT_EQ(emptyOem[0], '\0');
}

TEST(TextUtilsTest, RemoveCharClosesUpInPlace)
{
    char version[] = "1.0.3.7";
    RemoveChar(version, '.');
    EXPECT_STREQ(version, "1037");

    // Covers neighbouring matches at both ends, where closing up could skip a character.
    std::string text = "..a..";
    RemoveChar(text, '.');
    EXPECT_EQ(text, "a");
}

TEST(TextUtilsTest, IsBlankTextTrimsWhiteSpace)
{
    EXPECT_TRUE(IsBlankText(L""));
    EXPECT_TRUE(IsBlankText(L"   \t"));
    EXPECT_FALSE(IsBlankText(L" x "));
}
