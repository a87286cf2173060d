/*
 * Turns the text of layout attributes into numbers, colours, rectangles, alignment flags and
 * name/value pairs. The parsers report no errors: null gives zeros, false, an empty list or, for
 * alignment, the flags passed in. The rectangle and size parsers share NextListNumber, which moves
 * one cursor through the list, so their calls must stay in field order.
 */
#include "platform/duilib/ui_values.h"

#include <cwchar>
#include <cwctype>

namespace {

// Reads the next integer of a comma-separated list and moves past its comma.
int NextListNumber(LPCTSTR& cursor)
{
    if (cursor == nullptr || *cursor == L'\0') {
        return 0;
    }
    wchar_t* end = nullptr;
    long number = std::wcstol(cursor, &end, 10);
    // Without digits wcstol leaves end at the start, so an empty entry counts as 0: "4,,7" reads
    // as 4, 0, 7 and then 0.
    cursor = end;
    while (*cursor != L'\0' && *cursor != L',') {
        ++cursor;
    }
    if (*cursor == L',') {
        ++cursor;
    }
    return static_cast<int>(number);
}

struct AlignWord {
    const wchar_t* word;
    UINT clear;
    UINT set;
};

// Each word clears its rivals on the same axis before setting its own flag. DT_LEFT and DT_TOP are
// 0, so those two words work by clearing alone.
const AlignWord ALIGN_WORDS[] = {
    {L"left", DT_CENTER | DT_RIGHT, DT_LEFT},
    {L"center", DT_LEFT | DT_RIGHT, DT_CENTER},
    {L"right", DT_LEFT | DT_CENTER, DT_RIGHT},
    {L"top", DT_BOTTOM | DT_VCENTER, DT_TOP},
    {L"vcenter", DT_TOP | DT_BOTTOM, DT_VCENTER},
    {L"bottom", DT_TOP | DT_VCENTER, DT_BOTTOM},
};

}  // namespace

bool ParseBool(LPCTSTR value)
{
    return value != nullptr && CDuiString(value).CompareNoCase(L"true") == 0;
}

int ParseInt(LPCTSTR value)
{
    return value == nullptr ? 0 : static_cast<int>(std::wcstol(value, nullptr, 10));
}

DWORD ParseColor(LPCTSTR value)
{
    if (value == nullptr) {
        return 0;
    }
    while (*value == L' ') {
        ++value;
    }
    int base = 16;
    if (*value == L'#') {
        ++value;
    } else if (value[0] == L'0' && (value[1] == L'x' || value[1] == L'X')) {
        value += 2;
    } else {
        base = 10;
    }
    wchar_t* end = nullptr;
    DWORD color = static_cast<DWORD>(std::wcstoul(value, &end, base));
    // The prefix is already skipped, so this counts digits: "#336699" becomes 0xFF336699, while
    // the eight digits of "#80336699" keep their own alpha.
    bool sixDigits = base == 16 && end - value == 6;
    return sixDigits ? (color | 0xFF000000u) : color;
}

RECT ParseRect(LPCTSTR value)
{
    RECT rect;
    rect.left = NextListNumber(value);
    rect.top = NextListNumber(value);
    rect.right = NextListNumber(value);
    rect.bottom = NextListNumber(value);
    return rect;
}

SIZE ParseSize(LPCTSTR value)
{
    SIZE size;
    size.cx = NextListNumber(value);
    size.cy = NextListNumber(value);
    return size;
}

UINT ParseTextAlign(LPCTSTR value, UINT current)
{
    const wchar_t* cursor = value != nullptr ? value : L"";
    while (*cursor != L'\0') {
        const wchar_t* wordStart = cursor;
        while (*cursor != L'\0' && *cursor != L' ' && *cursor != L',') {
            ++cursor;
        }
        CDuiString word(wordStart, static_cast<int>(cursor - wordStart));
        for (const AlignWord& align : ALIGN_WORDS) {
            if (word.CompareNoCase(align.word) == 0) {
                // Starting from DT_CENTER, "right,vcenter" ends as DT_RIGHT | DT_VCENTER; unknown
                // words change nothing.
                current = (current & ~align.clear) | align.set;
            }
        }
        while (*cursor == L' ' || *cursor == L',') {
            ++cursor;
        }
    }
    return current;
}

AttributeList ParseAttributeList(LPCTSTR text)
{
    AttributeList attributes;
    if (text == nullptr) {
        return attributes;
    }
    const wchar_t* cursor = text;
    while (*cursor != L'\0') {
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        const wchar_t* nameStart = cursor;
        while (*cursor != L'\0' && *cursor != L'=' && !std::iswspace(*cursor)) {
            ++cursor;
        }
        CDuiString name(nameStart, static_cast<int>(cursor - nameStart));
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        // A name without an equals sign ends the parse, as does trailing space; the pairs read so
        // far are kept.
        if (*cursor != L'=') {
            break;
        }
        ++cursor;
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        wchar_t quote = *cursor;
        if (quote != L'"' && quote != L'\'') {
            break;
        }
        const wchar_t* valueStart = ++cursor;
        // Only the same quote character closes the value, so the other kind may appear inside it.
        while (*cursor != L'\0' && *cursor != quote) {
            ++cursor;
        }
        attributes.emplace_back(name, CDuiString(valueStart, static_cast<int>(cursor - valueStart)));
        // An unclosed value runs to the end of the text and has been kept.
        if (*cursor == L'\0') {
            break;
        }
        ++cursor;
    }
    return attributes;
}
