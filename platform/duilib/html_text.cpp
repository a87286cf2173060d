/*
 * Turns marked-up text into runs of a single style, then arranges the runs in lines and draws them
 * with GDI. The parser keeps a stack of open tags, each with the complete style in force inside
 * it, so closing a tag only shortens the stack. Drawing measures the lines first, because
 * alignment and DT_CALCRECT need the totals before output. Lines are not wrapped to the area's
 * width; only a line-break run starts a new one. The measured pieces point into the caller's runs
 * and use fonts held by RunFonts, so both must last until drawing ends.
 */
#include "platform/duilib/html_text.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/duilib/ui_values.h"

namespace {

struct OpenTag {
    wchar_t kind;
    THtmlRun style;
};

// Applies an opening tag to the style; false for a tag we do not know.
bool ApplyTag(wchar_t kind, const std::wstring& argument, THtmlRun& style)
{
    switch (kind) {
    case L'b':
        style.bold = true;
        return true;
    case L'i':
        style.italic = true;
        return true;
    case L'u':
        style.underline = true;
        return true;
    case L'c':
        style.argb = ParseColor(argument.c_str());
        return true;
    case L'f':
        style.font = ParseInt(argument.c_str());
        return true;
    default:
        return false;
    }
}

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    // For a letter with one space on each side, first and last are both 1, which gives a length of
    // 1.
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

class RunBuilder {
public:
    RunBuilder(DWORD argb, int font)
    {
        m_base.argb = argb;
        m_base.font = font;
    }

    void AddText(wchar_t character)
    {
        // A character joins the last run unless that is a line break or has another style, so an
        // unknown tag between two letters does not split them.
        if (m_runs.empty() || m_runs.back().lineBreak || !SameStyle(m_runs.back(), Current())) {
            THtmlRun run = Current();
            run.text.clear();
            m_runs.push_back(run);
        }
        m_runs.back().text += character;
    }

    // A tag's inside, without its angle brackets.
    void AddTag(const std::wstring& inside)
    {
        const std::wstring tag = Trimmed(inside);
        if (tag.empty()) {
            return;
        }
        if (tag[0] == L'/') {
            // Only the letter right after the slash counts. A lone slash passes a null character,
            // which matches no open tag.
            Close(tag.size() > 1 ? tag[1] : L'\0');
            return;
        }
        if (tag == L"n") {
            // The break carries the current style because its font gives an otherwise empty line
            // its height.
            THtmlRun lineBreak = Current();
            lineBreak.text.clear();
            lineBreak.lineBreak = true;
            m_runs.push_back(lineBreak);
            return;
        }
        // The name must be a single letter, alone or followed by a space, so a tag named "br" is
        // not taken for "b".
        const bool bareName = tag.size() == 1 || tag[1] == L' ';
        THtmlRun style = Current();
        if (bareName && ApplyTag(tag[0], Trimmed(tag.substr(1)), style)) {
            m_open.push_back(OpenTag{tag[0], style});
        }
    }

    std::vector<THtmlRun> Take() { return std::move(m_runs); }

private:
    const THtmlRun& Current() const { return m_open.empty() ? m_base : m_open.back().style; }

    void Close(wchar_t kind)
    {
        // Searches from the innermost tag outwards. With b, i and u open, closing i matches at i
        // == 2 and cuts the stack to one entry, leaving b; without a match the stack stays as it
        // is.
        for (size_t i = m_open.size(); i > 0; --i) {
            if (m_open[i - 1].kind == kind) {
                m_open.resize(i - 1);
                return;
            }
        }
    }

    static bool SameStyle(const THtmlRun& a, const THtmlRun& b)
    {
        return std::tie(a.argb, a.font, a.bold, a.italic, a.underline) ==
               std::tie(b.argb, b.font, b.bold, b.italic, b.underline);
    }

    THtmlRun m_base;
    std::vector<OpenTag> m_open;
    std::vector<THtmlRun> m_runs;
};

// The fonts one drawing needs: the window's, or made from them with the
// run's bold, italic and underline, kept until the drawing ends.
class RunFonts {
public:
    explicit RunFonts(const CFontTable* fonts) : m_fonts(fonts) {}
    ~RunFonts()
    {
        for (auto& made : m_made) {
            ::DeleteObject(made.second);
        }
    }
    RunFonts(const RunFonts&) = delete;
    RunFonts& operator=(const RunFonts&) = delete;

    // Returns either a font of the table, the stock font or one made here, so the caller must not
    // delete it. If a styled font cannot be made, the base font is used and the text still
    // appears.
    HFONT For(const THtmlRun& run)
    {
        HFONT base = m_fonts != nullptr ? m_fonts->GetFont(run.font) : nullptr;
        if (base == nullptr) {
            base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        }
        if (!run.bold && !run.italic && !run.underline) {
            return base;
        }
        // The key uses the font handle, not the run's id, so ids that lead to the same font share
        // the made one.
        const auto key = std::make_tuple(base, run.bold, run.italic, run.underline);
        auto found = m_made.find(key);
        if (found != m_made.end()) {
            return found->second;
        }
        LOGFONTW description = {};
        if (::GetObjectW(base, sizeof(description), &description) == 0) {
            return base;
        }
        if (run.bold) {
            description.lfWeight = FW_BOLD;
        }
        // Styles are only added: a base font that is already italic stays so for a run without the
        // italic flag.
        description.lfItalic = run.italic ? TRUE : description.lfItalic;
        description.lfUnderline = run.underline ? TRUE : description.lfUnderline;
        HFONT made = ::CreateFontIndirectW(&description);
        if (made == nullptr) {
            return base;
        }
        m_made[key] = made;
        return made;
    }

private:
    const CFontTable* m_fonts;
    std::map<std::tuple<HFONT, bool, bool, bool>, HFONT> m_made;
};

struct Piece {
    const THtmlRun* run;
    HFONT font;
    int width;
    int ascent;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

// Splits the runs into measured lines.
std::vector<Line> MeasureLines(HDC dc, const std::vector<THtmlRun>& runs, bool singleLine, RunFonts& fonts)
{
    std::vector<Line> lines(1);
    // Leaves the font selected in the context, which the text measurement below relies on. It
    // returns this font's own ascent, while the line keeps the largest one.
    auto measureHeight = [&](Line& line, HFONT font) {
        ::SelectObject(dc, font);
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc, &metrics);
        line.ascent = std::max<int>(line.ascent, metrics.tmAscent);
        line.descent = std::max<int>(line.descent, metrics.tmDescent);
        return static_cast<int>(metrics.tmAscent);
    };
    for (const THtmlRun& run : runs) {
        HFONT font = fonts.For(run);
        if (run.lineBreak) {
            if (!singleLine) {
                // An empty line still takes the height of its font.
                measureHeight(lines.back(), font);
                lines.emplace_back();
            }
            continue;
        }
        const int ascent = measureHeight(lines.back(), font);
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, run.text.c_str(), static_cast<int>(run.text.size()), &size);
        lines.back().pieces.push_back(Piece{&run, font, size.cx, ascent});
        lines.back().width += size.cx;
    }
    // Gives a height to a last line without text, as after a final line break or when there are no
    // runs at all.
    if (lines.back().pieces.empty() && lines.back().ascent == 0) {
        measureHeight(lines.back(), fonts.For(runs.empty() ? THtmlRun() : runs.back()));
    }
    return lines;
}

COLORREF ToColorRef(DWORD argb)
{
    // GDI colours have red in the lowest byte and no alpha: 0xFF112233 becomes 0x00332211.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

std::vector<THtmlRun> ParseHtmlText(const wchar_t* text, DWORD argb, int font)
{
    RunBuilder builder(argb, font);
    const std::wstring source = text != nullptr ? text : L"";
    size_t at = 0;
    while (at < source.size()) {
        const size_t close = source[at] == L'<' ? source.find(L'>', at) : std::wstring::npos;
        if (close == std::wstring::npos) {
            builder.AddText(source[at]);
            ++at;
            continue;
        }
        // With the brackets at 4 and 6, this passes the one character at 5 and parsing goes on at
        // 7.
        builder.AddTag(source.substr(at + 1, close - at - 1));
        at = close + 1;
    }
    return builder.Take();
}

void DrawHtmlRuns(HDC dc, RECT& area, const std::vector<THtmlRun>& runs, UINT style, const CFontTable* fonts)
{
    if (dc == nullptr) {
        return;
    }
    const int saved = ::SaveDC(dc);
    // Both ways out restore the context before this object is destroyed, so its fonts are no
    // longer selected when they are deleted.
    RunFonts runFonts(fonts);
    const std::vector<Line> lines = MeasureLines(dc, runs, (style & DT_SINGLELINE) != 0, runFonts);
    int height = 0;
    int width = 0;
    for (const Line& line : lines) {
        height += line.ascent + line.descent;
        width = std::max(width, line.width);
    }
    if ((style & DT_CALCRECT) != 0) {
        ::RestoreDC(dc, saved);
        area.right = area.left + width;
        area.bottom = area.top + height;
        return;
    }
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    ::SetBkMode(dc, TRANSPARENT);
    int top = area.top;
    if ((style & DT_VCENTER) != 0) {
        // Text taller than the area gives a negative offset: 30 pixels of text in 20 start 5 above
        // the top, and the clipping cuts both ends equally.
        top += (RectHeight(area) - height) / 2;
    } else if ((style & DT_BOTTOM) != 0) {
        top = area.bottom - height;
    }
    for (const Line& line : lines) {
        int x = area.left;
        if ((style & DT_CENTER) != 0) {
            x += (RectWidth(area) - line.width) / 2;
        } else if ((style & DT_RIGHT) != 0) {
            x = area.right - line.width;
        }
        for (const Piece& piece : line.pieces) {
            ::SelectObject(dc, piece.font);
            ::SetTextColor(dc, ToColorRef(piece.run->argb));
            // Pieces of different fonts share the line's baseline.
            ::TextOutW(dc, x, top + line.ascent - piece.ascent, piece.run->text.c_str(),
                       static_cast<int>(piece.run->text.size()));
            x += piece.width;
        }
        top += line.ascent + line.descent;
    }
    ::RestoreDC(dc, saved);
}
