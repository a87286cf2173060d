/*
 * Pins down the CDuiString behaviour that callers rely on: wide formatting, slices that never fail
 * on out-of-range positions, replacement, and comparison without regard to case.
 */
#include <gtest/gtest.h>

#include "platform/duilib/dui_string.h"

TEST(DuiStringTest, FormatTakesWideStringsForPercentS)
{
    CDuiString name;
    name.Format(L"%s%d", L"key_", 12);
    EXPECT_EQ(name, L"key_12");
}

TEST(DuiStringTest, FormatGrowsPastItsFirstBuffer)
{
    std::wstring longText(1000, L'x');
    CDuiString text;
    text.Format(L"<%s>", longText.c_str());
    // The 1000 letters plus the two angle brackets make 1002, so nothing was cut off.
    EXPECT_EQ(text.GetLength(), 1002);
}

TEST(DuiStringTest, SlicesClampToTheText)
{
    // The text has 12 characters: index 11 is the final 3, index 40 lies past the end and gives an
    // empty string, and asking for 99 from the right gives the whole text.
    CDuiString text(L"DPI_slider_3");
    EXPECT_EQ(text.Left(4), L"DPI_");
    EXPECT_EQ(text.Mid(11), L"3");
    EXPECT_EQ(text.Mid(40), L"");
    EXPECT_EQ(text.Right(99), L"DPI_slider_3");
    EXPECT_EQ(text.ReverseFind(L'_'), 10);
    EXPECT_EQ(text.Find(L"slider"), 4);
    EXPECT_EQ(text.Find(L'z'), -1);
}

TEST(DuiStringTest, ReplaceAndCaseInsensitiveCompare)
{
    CDuiString text(L"aXbXc");
    // The result is the number of replacements. Inserted text is not searched again, or replacing
    // X with XX would never end.
    EXPECT_EQ(text.Replace(L"X", L"XX"), 2);
    EXPECT_EQ(text, L"aXXbXXc");
    EXPECT_EQ(CDuiString(L"Vid_1A2B").CompareNoCase(L"VID_1a2b"), 0);
}

TEST(DuiStringTest, CaseInsensitiveCompareFoldsLettersOnly)
{
    struct Row {
        const wchar_t* own;
        const wchar_t* other;
        int sign;
    };
    const Row rows[] = {
        {L"HorizontalLayout", L"horizontallayout", 0},
        {L"AZ", L"az", 0},
        {L"az", L"AZ", 0},
        {L"abc", L"ABD", -1},
        {L"b", L"A", 1},
        {L"ab", L"AB c", -1},
        {L"", L"", 0},
        // Neighbours of the letters are no letters.
        {L"[", L"{", -1},
        {L"@", L"`", -1},
        {L"Z", L"z[", -1},
    };
    for (const Row& row : rows) {
        const int result = CDuiString(row.own).CompareNoCase(row.other);
        // Only the sign of the result is compared, so the comparison may return any positive or
        // negative number. When one text is the start of the other, the shorter sorts first.
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << "\"" << row.own << "\" \"" << row.other << "\"";
    }
}
