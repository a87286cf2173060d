/*
 * Covers text markup from parsing to painted pixels. The parser tests flatten the styled runs into
 * one string per input and compare it with a table. The drawing tests use the same markup through
 * the render engine, either measuring it or counting pixels on a canvas, because exact glyph
 * shapes depend on the system's fonts. The last two tests go through labels built from XML, laid
 * out and then painted.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/duilib/duilib.h"
#include "platform/duilib/html_text.h"
#include "platform/duilib/render_engine.h"
#include "tests/duilib_scroll/canvas.h"

namespace {

const DWORD WHITE = 0xFFFFFFFF;

// Runs written as text: "text/flags" with b, i, u, the colour and the font.
std::wstring Describe(const std::vector<THtmlRun>& runs)
{
    // For example, bold x in red with the default font becomes "x/b FFFF0000 f-1"; a line break is
    // written as "<n>" without any style.
    std::wstring out;
    for (const THtmlRun& run : runs) {
        if (!out.empty()) {
            out += L" | ";
        }
        if (run.lineBreak) {
            out += L"<n>";
            continue;
        }
        wchar_t style[64] = {};
        // In Microsoft's wide printf family %s takes wide strings, and the cast makes the colour
        // match %lX.
        swprintf(style, 64, L"/%s%s%s %08lX f%d", run.bold ? L"b" : L"", run.italic ? L"i" : L"",
                 run.underline ? L"u" : L"", static_cast<unsigned long>(run.argb), run.font);
        out += run.text + style;
    }
    return out;
}

TEST(HtmlTextTest, MarkupSplitsTheTextIntoStyledRuns)
{
    // Six colour digits get full alpha, so FF0000 becomes FFFF0000, while eight digits carry their
    // own. Unknown tags and a stray closing tag vanish, but "<b" without its closing bracket stays
    // as text. Empty input yields no runs at all.
    const struct {
        const wchar_t* text;
        const wchar_t* runs;
    } cases[] = {
        {L"plain", L"plain/ FFFFFFFF f-1"},
        {L"a<b>b</b>c", L"a/ FFFFFFFF f-1 | b/b FFFFFFFF f-1 | c/ FFFFFFFF f-1"},
        {L"<b><i>x</i>y</b>", L"x/bi FFFFFFFF f-1 | y/b FFFFFFFF f-1"},
        {L"<u>u</u>", L"u/u FFFFFFFF f-1"},
        {L"<c #FF0000>r</c>", L"r/ FFFF0000 f-1"},
        {L"<c #8000FF00>g</c>", L"g/ 8000FF00 f-1"},
        {L"<f 2>big</f>", L"big/ FFFFFFFF f2"},
        // Closing a tag ends what was opened inside it.
        {L"<c #FF0000>r<b>x</c>y", L"r/ FFFF0000 f-1 | x/b FFFF0000 f-1 | y/ FFFFFFFF f-1"},
        {L"one<n>two", L"one/ FFFFFFFF f-1 | <n> | two/ FFFFFFFF f-1"},
        {L"<x>t<bogus 1>", L"t/ FFFFFFFF f-1"},
        {L"a<b", L"a<b/ FFFFFFFF f-1"},
        {L"</b>z", L"z/ FFFFFFFF f-1"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(ParseHtmlText(c.text, WHITE, -1)), c.runs) << "text " << std::wstring(c.text).c_str();
    }
}

class HtmlDrawTest : public ::testing::Test {
protected:
    // Id 1 is deliberately large, so tests can tell it from the default font, which is requested
    // as -1.
    void SetUp() override { ASSERT_NE(manager.AddFont(1, L"Arial", 32, false, false, false), nullptr); }

    SIZE Measure(const wchar_t* text, UINT style = 0)
    {
        // Only a device context is needed here: DT_CALCRECT returns the size through area, so the
        // canvas can be smaller than the text.
        Canvas canvas(8, 8);
        RECT area = {0, 0, 400, 400};
        CRenderEngine::DrawHtmlText(canvas.DC(), &manager, area, text, WHITE, -1, style | DT_CALCRECT);
        return SIZE{area.right - area.left, area.bottom - area.top};
    }

    template <class Test>
    int Ink(const wchar_t* text, Test test)
    {
        Canvas canvas(200, 60);
        RECT area = {0, 0, 200, 60};
        // One line starting at the left; the predicate decides which painted pixels count.
        CRenderEngine::DrawHtmlText(canvas.DC(), &manager, area, text, WHITE, -1, DT_SINGLELINE);
        return canvas.Count(test);
    }

    CPaintManagerUI manager;
};

TEST_F(HtmlDrawTest, TagsTakeNoRoom)
{
    const SIZE plain = Measure(L"abc");
    ASSERT_GT(plain.cx, 0);
    // The bold pair is empty because bold letters could be wider; what remains visible is "abc" in
    // one font.
    const SIZE tagged = Measure(L"<b></b>a<c #FF0000>b</c>c<x>");
    EXPECT_EQ(tagged.cx, plain.cx);
    EXPECT_EQ(tagged.cy, plain.cy);
}

TEST_F(HtmlDrawTest, ALineBreakStartsANewLineUnlessTheTextIsOneLine)
{
    const SIZE one = Measure(L"a");
    EXPECT_EQ(Measure(L"a<n>b").cy, 2 * one.cy);
    // In single line mode the break adds no height.
    EXPECT_EQ(Measure(L"a<n>b", DT_SINGLELINE).cy, one.cy);
    EXPECT_EQ(Measure(L"wide<n>b").cx, Measure(L"wide").cx) << "the widest line sets the width";
}

TEST_F(HtmlDrawTest, AFontTagUsesTheWindowsFontOfThatId)
{
    // A line is as tall as its largest font, so one letter in font 1 is enough.
    EXPECT_GT(Measure(L"a<f 1>a</f>").cy, Measure(L"aa").cy);
    EXPECT_EQ(Measure(L"<f 7>aa</f>").cy, Measure(L"aa").cy) << "an unknown id keeps the default font";
}

TEST_F(HtmlDrawTest, AColourTagDrawsInThatColour)
{
    // A low threshold rather than an exact count, since smoothing varies the number of strongly
    // red pixels.
    EXPECT_GT(Ink(L"<c #FF0000>XXXX</c>", IsReddish), 10);
    EXPECT_EQ(Ink(L"<c #FF0000>XXXX</c>", [](uint32_t rgb) { return rgb == 0xFFFFFF; }), 0);
    EXPECT_EQ(Ink(L"XXXX", IsReddish), 0);
}

TEST_F(HtmlDrawTest, BoldAndUnderlineAddInk)
{
    // The baseline uses the same font and letters, so any extra pixels come from the style alone.
    const int plain = Ink(L"<f 1>abc</f>", IsLit);
    ASSERT_GT(plain, 0);
    EXPECT_GT(Ink(L"<f 1><b>abc</b></f>", IsLit), plain);
    EXPECT_GT(Ink(L"<f 1><u>abc</u></f>", IsLit), plain);
}

TEST_F(HtmlDrawTest, TextIsAlignedWithinTheArea)
{
    Canvas canvas(200, 40);
    RECT area = {0, 0, 200, 40};
    CRenderEngine::DrawHtmlText(canvas.DC(), &manager, area, L"<b>ab</b>", WHITE, -1, DT_SINGLELINE | DT_RIGHT);
    const int width = Measure(L"<b>ab</b>").cx;
    // A lower bound, because a glyph may start slightly inside its measured width.
    EXPECT_GE(canvas.LeftmostInk(), 200 - width);
}

// A label with "showhtml" draws its text's markup; without it the tags are text.
TEST(HtmlLabelTest, ALabelShowsMarkupOnlyWhenAskedTo)
{
    for (bool html : {true, false}) {
        CPaintManagerUI manager;
        CDialogBuilder builder;
        // The XML parser turns the entities into angle brackets, so both labels hold the same text
        // and differ only in the attribute.
        CControlUI* root = builder.Create(
            html ? LR"(<Label showhtml="true" text="&lt;c #FF0000&gt;XX&lt;/c&gt;" textcolor="#FFFFFFFF"/>)"
                 : LR"(<Label text="&lt;c #FF0000&gt;XX&lt;/c&gt;" textcolor="#FFFFFFFF"/>)",
            nullptr, nullptr, &manager);
        ASSERT_NE(root, nullptr);
        manager.AttachDialog(root);
        // Layout gives the label its rectangle, so it has to come before painting.
        manager.UpdateLayout(RECT{0, 0, 200, 40});
        Canvas canvas(200, 40);
        root->DoPaint(canvas.DC(), RECT{0, 0, 200, 40}, nullptr);
        // The loop flag doubles as the expectation: red without white when markup is on, white
        // without red when the tags are drawn as text.
        EXPECT_EQ(canvas.Count(IsReddish) > 0, html) << "html " << html;
        EXPECT_EQ(canvas.Count([](uint32_t rgb) { return rgb == 0xFFFFFF; }) > 0, !html) << "html " << html;
    }
}

// Text paddings are given at 96 DPI like every other layout size.
TEST(TextPaddingTest, TheTextPaddingFollowsTheDpi)
{
    for (int dpi : {96, 192}) {
        CPaintManagerUI manager;
        // Set before the label is built and laid out.
        manager.SetDPI(dpi);
        CDialogBuilder builder;
        CControlUI* root = builder.Create(
            LR"(<Label text="XX" textpadding="30,0,0,0" align="left" textcolor="#FFFFFFFF"/>)", nullptr, nullptr,
            &manager);
        ASSERT_NE(root, nullptr);
        manager.AttachDialog(root);
        manager.UpdateLayout(RECT{0, 0, 200, 40});
        Canvas canvas(200, 40);
        root->DoPaint(canvas.DC(), RECT{0, 0, 200, 40}, nullptr);
        const int left = canvas.LeftmostInk();
        // At 96 DPI the ink must start in columns 30 to 39, at 192 in 60 to 69. The ten pixels of
        // slack allow for the blank edge of the first glyph.
        EXPECT_GE(left, 30 * dpi / 96) << "dpi " << dpi;
        EXPECT_LT(left, 30 * dpi / 96 + 10) << "dpi " << dpi;
    }
}

}  // namespace
