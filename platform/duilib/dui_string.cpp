/*
 * Implements a wide string on top of std::wstring, with int lengths and positions and a tolerance
 * for odd arguments. Null text pointers are accepted, positions out of range give a null
 * character, no change or -1, and counts are clamped rather than refused. Left, Mid and Right
 * return copies, while trimming, case changes and Replace work in place. The formatting calls all
 * end in FormatV, and comparisons with a plain pointer go through Compare.
 */
#include "platform/duilib/dui_string.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// Layout tags and attribute names are plain ASCII and are compared by the
// thousand while a device page is built; under Wine a call into the C
// library for each letter costs far more than the comparison itself.
wint_t LowerCase(wchar_t character)
{
    if (character < 0x80) {
        const bool upper = character >= L'A' && character <= L'Z';
        return static_cast<wint_t>(upper ? character - L'A' + L'a' : character);
    }
    return std::towlower(static_cast<wint_t>(character));
}

std::size_t TextLength(const wchar_t* text, int length)
{
    if (text == nullptr) {
        return 0;
    }
    // The text must be terminated even when a length is given, since the whole of it is measured
    // first. A length beyond the end is cut: 5 for "abc" gives 3. A negative one takes it all.
    std::size_t full = std::wcslen(text);
    return length < 0 ? full : std::min<std::size_t>(full, static_cast<std::size_t>(length));
}

int ClampCount(int value, int limit)
{
    return std::max(0, std::min(value, limit));
}

}  // namespace

CDuiString::CDuiString(const wchar_t* text, int length) : m_text(text ? text : L"", TextLength(text, length)) {}

CDuiString::CDuiString(wchar_t character) : m_text(1, character) {}

wchar_t CDuiString::GetAt(int index) const
{
    return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : L'\0';
}

void CDuiString::SetAt(int index, wchar_t character)
{
    if (index >= 0 && index < GetLength()) {
        m_text[static_cast<std::size_t>(index)] = character;
    }
}

void CDuiString::Assign(const wchar_t* text, int length)
{
    m_text.assign(text ? text : L"", TextLength(text, length));
}

void CDuiString::Append(const wchar_t* text)
{
    // Null leaves the string as it is, unlike assignment from null, which empties it.
    if (text != nullptr) {
        m_text.append(text);
    }
}

CDuiString& CDuiString::operator=(const wchar_t* text)
{
    Assign(text);
    return *this;
}

CDuiString& CDuiString::operator=(wchar_t character)
{
    m_text.assign(1, character);
    return *this;
}

CDuiString& CDuiString::operator+=(const CDuiString& text)
{
    m_text += text.m_text;
    return *this;
}

CDuiString& CDuiString::operator+=(const wchar_t* text)
{
    Append(text);
    return *this;
}

CDuiString& CDuiString::operator+=(wchar_t character)
{
    m_text += character;
    return *this;
}

int CDuiString::Compare(const wchar_t* text) const
{
    // wcscmp stops at the first null character, so anything stored behind an embedded one is not
    // compared here; comparing two CDuiString objects looks at the whole of both.
    return std::wcscmp(m_text.c_str(), text ? text : L"");
}

int CDuiString::CompareNoCase(const wchar_t* text) const
{
    const wchar_t* other = text ? text : L"";
    const wchar_t* own = m_text.c_str();
    for (;; ++own, ++other) {
        const wint_t left = LowerCase(*own);
        const wint_t right = LowerCase(*other);
        // Equal zeros mean that both strings ended together. If one ends sooner, its terminator
        // differs from the other's letter, so the loop does not read past either end. "Tag"
        // against "tab" returns 'g' minus 'b', which is 5.
        if (left != right || left == 0) {
            return static_cast<int>(left) - static_cast<int>(right);
        }
    }
}

CDuiString CDuiString::Left(int count) const
{
    return CDuiString(m_text.substr(0, static_cast<std::size_t>(ClampCount(count, GetLength()))));
}

CDuiString CDuiString::Mid(int start, int count) const
{
    // The start is clamped first, then the count to what is left: start 4 and count 5 on "abcdef"
    // take 2 characters, "ef". A start past the end gives an empty string.
    int first = ClampCount(start, GetLength());
    int available = GetLength() - first;
    int taken = count < 0 ? available : ClampCount(count, available);
    return CDuiString(m_text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(taken)));
}

CDuiString CDuiString::Right(int count) const
{
    int taken = ClampCount(count, GetLength());
    return CDuiString(m_text.substr(static_cast<std::size_t>(GetLength() - taken)));
}

int CDuiString::Find(wchar_t character, int start) const
{
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    std::size_t found = m_text.find(character, static_cast<std::size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CDuiString::Find(const wchar_t* text, int start) const
{
    // A start equal to the length is valid, though nothing but an empty text can be found there.
    if (text == nullptr || start < 0 || start > GetLength()) {
        return -1;
    }
    std::size_t found = m_text.find(text, static_cast<std::size_t>(start));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CDuiString::ReverseFind(wchar_t character) const
{
    std::size_t found = m_text.rfind(character);
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

int CDuiString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty pattern matches at any position, so the loop below would not end.
    if (from == nullptr || *from == L'\0') {
        return 0;
    }
    // Both are copied first, because either pointer may lead into this string, which the loop
    // changes.
    const std::wstring pattern(from);
    const std::wstring replacement(to ? to : L"");
    int replaced = 0;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa" and returns 2.
    for (std::size_t at = m_text.find(pattern); at != std::wstring::npos;
         at = m_text.find(pattern, at + replacement.size())) {
        m_text.replace(at, pattern.size(), replacement);
        ++replaced;
    }
    return replaced;
}

CDuiString& CDuiString::MakeUpper()
{
    for (wchar_t& character : m_text) {
        character = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(character)));
    }
    return *this;
}

CDuiString& CDuiString::MakeLower()
{
    for (wchar_t& character : m_text) {
        character = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    }
    return *this;
}

CDuiString& CDuiString::Trim()
{
    return TrimRight().TrimLeft();
}

CDuiString& CDuiString::TrimLeft()
{
    auto first = std::find_if(m_text.begin(), m_text.end(),
                              [](wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); });
    m_text.erase(m_text.begin(), first);
    return *this;
}

CDuiString& CDuiString::TrimRight()
{
    // The reverse search stops at the last character to keep, and base() points just behind it. In
    // a string of nothing but white space base() is the beginning, so everything is erased.
    auto last = std::find_if(m_text.rbegin(), m_text.rend(),
                             [](wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); });
    m_text.erase(last.base(), m_text.end());
    return *this;
}

int CDuiString::Format(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = FormatV(format, arguments);
    va_end(arguments);
    return length;
}

int CDuiString::SmallFormat(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    int length = FormatV(format, arguments);
    va_end(arguments);
    return length;
}

// Formats into a separate buffer and assigns the result at the end, so arguments may point into
// this string's own text. Returns the number of characters, or 0 with the string emptied when the
// format is null or no attempt succeeds.
int CDuiString::FormatV(const wchar_t* format, va_list arguments)
{
    if (format == nullptr) {
        m_text.clear();
        return 0;
    }
    std::vector<wchar_t> buffer(256);
    for (;;) {
        // An attempt uses up its argument list, so each round works on a fresh copy of the
        // original.
        va_list attempt;
        va_copy(attempt, arguments);
        // The runtime's own formatter, so "%s" takes a wide string as every
        // caller of this class expects.
        int written = _vsnwprintf(buffer.data(), buffer.size() - 1, format, attempt);
        va_end(attempt);
        if (written >= 0) {
            // The length is passed along because the formatter writes no terminator when the
            // result exactly fills the allowed count.
            m_text.assign(buffer.data(), static_cast<std::size_t>(written));
            return written;
        }
        // Truncation is reported only as failure; give up past 1 MiB
        // characters rather than grow without end on a bad format.
        if (buffer.size() >= (1u << 20)) {
            m_text.clear();
            return 0;
        }
        // The buffer grows fourfold from 256 to 1048576 characters, so at most seven attempts are
        // made.
        buffer.resize(buffer.size() * 4);
    }
}

bool operator==(const CDuiString& left, const CDuiString& right) { return left.Str() == right.Str(); }
// A null pointer equals an empty string here, since Compare treats it as one.
bool operator==(const CDuiString& left, const wchar_t* right) { return left.Compare(right) == 0; }
bool operator==(const wchar_t* left, const CDuiString& right) { return right.Compare(left) == 0; }
bool operator!=(const CDuiString& left, const CDuiString& right) { return !(left == right); }
bool operator!=(const CDuiString& left, const wchar_t* right) { return !(left == right); }
bool operator!=(const wchar_t* left, const CDuiString& right) { return !(left == right); }
// Orders by character value, case-sensitively, which suits use as a key in ordered containers.
bool operator<(const CDuiString& left, const CDuiString& right) { return left.Str() < right.Str(); }

CDuiString operator+(const CDuiString& left, const CDuiString& right)
{
    CDuiString joined(left);
    joined += right;
    return joined;
}

CDuiString operator+(const CDuiString& left, const wchar_t* right)
{
    CDuiString joined(left);
    joined += right;
    return joined;
}

CDuiString operator+(const wchar_t* left, const CDuiString& right)
{
    CDuiString joined(left);
    joined += right;
    return joined;
}
