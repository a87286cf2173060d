/*
 * Turns the text that describes an image into a TImageDescription and remembers the result per
 * text. A cursor walks the name='value' pairs, and each complete pair is looked up in a table
 * whose reader fills in one setting. Description and modifier are applied in turn to the same
 * struct, so a later value overwrites an earlier one and whatever neither names keeps its default.
 */
#include "platform/duilib/image_description.h"

#include <cwchar>
#include <cwctype>
#include <utility>

#include "platform/duilib/ui_values.h"

namespace {

BYTE ParseFade(const CDuiString& value)
{
    // Text that is not a number reads as 0, which is fully transparent; "300" is held at 255 and
    // "-5" at 0.
    const long fade = std::wcstol(value.GetData(), nullptr, 10);
    return static_cast<BYTE>(fade < 0 ? 0 : (fade > 255 ? 255 : fade));
}

using PairReader = void (*)(const CDuiString& value, TImageDescription& image);

struct TPairName {
    const wchar_t* name;
    PairReader read;
};

// Supporting another pair takes one more row here; the parsing loop knows none of the names.
const TPairName PAIR_NAMES[] = {
    {L"file", [](const CDuiString& value, TImageDescription& image) { image.file = value; }},
    {L"res", [](const CDuiString& value, TImageDescription& image) { image.resource = value; }},
    {L"restype", [](const CDuiString& value, TImageDescription& image) { image.resourceType = value; }},
    {L"dest",
     [](const CDuiString& value, TImageDescription& image) {
         // The flag tells a rectangle that was given, even an all-zero one, from one that was left
         // out.
         image.dest = ParseRect(value);
         image.hasDest = true;
     }},
    {L"source",
     [](const CDuiString& value, TImageDescription& image) {
         image.source = ParseRect(value);
         image.hasSource = true;
     }},
    {L"corner", [](const CDuiString& value, TImageDescription& image) { image.corner = ParseRect(value); }},
    {L"mask", [](const CDuiString& value, TImageDescription& image) { image.mask = ParseColor(value); }},
    {L"fade", [](const CDuiString& value, TImageDescription& image) { image.fade = ParseFade(value); }},
    {L"hole", [](const CDuiString& value, TImageDescription& image) { image.hole = ParseBool(value); }},
    {L"xtiled", [](const CDuiString& value, TImageDescription& image) { image.xTiled = ParseBool(value); }},
    {L"ytiled", [](const CDuiString& value, TImageDescription& image) { image.yTiled = ParseBool(value); }},
    {L"hsl", [](const CDuiString& value, TImageDescription& image) { image.hsl = ParseBool(value); }},
};

void ApplyPair(const CDuiString& name, const CDuiString& value, TImageDescription& image)
{
    for (const TPairName& pair : PAIR_NAMES) {
        if (name == pair.name) {
            pair.read(value, image);
            return;
        }
    }
}

bool IsPairList(const wchar_t* text)
{
    // One quote directly after an equals sign is enough for the whole text to be read as pairs.
    // Without one, the text is taken as a file name, even if it contains an equals sign.
    return std::wcsstr(text, L"='") != nullptr || std::wcsstr(text, L"=\"") != nullptr;
}

void ApplyPairs(const wchar_t* text, TImageDescription& image)
{
    const wchar_t* cursor = text;
    for (;;) {
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        const wchar_t* nameStart = cursor;
        // Stopping at white space as well as at the equals sign allows "fade = '128'" within a
        // list; the blanks are skipped separately below.
        while (*cursor != L'\0' && *cursor != L'=' && !std::iswspace(*cursor)) {
            ++cursor;
        }
        const CDuiString name(nameStart, static_cast<int>(cursor - nameStart));
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        // This is also the normal way out: after the last pair the cursor stands on the terminator
        // and the name is empty.
        if (name.IsEmpty() || *cursor != L'=') {
            return;
        }
        ++cursor;
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
        const wchar_t quote = *cursor;
        if (quote != L'\'' && quote != L'"') {
            return;
        }
        // The value runs to the next quote of the kind that opened it, so it may contain the other
        // kind. There is no escape for the opening kind.
        const wchar_t* valueStart = ++cursor;
        while (*cursor != L'\0' && *cursor != quote) {
            ++cursor;
        }
        // A value whose quote never closes is dropped, while the pairs applied before it stay.
        if (*cursor != quote) {
            return;
        }
        ApplyPair(name, CDuiString(valueStart, static_cast<int>(cursor - valueStart)), image);
        ++cursor;
    }
}

void ApplyDescription(const wchar_t* text, TImageDescription& image)
{
    if (text == nullptr) {
        return;
    }
    if (IsPairList(text)) {
        ApplyPairs(text, image);
        return;
    }
    CDuiString bareName(text);
    bareName.Trim();
    // A bare name replaces only the file, so a bare modifier keeps the rectangles and flags of the
    // description. Blank text changes nothing.
    if (!bareName.IsEmpty()) {
        image.file = bareName;
    }
}

}  // namespace

TImageDescription ParseImageDescription(const wchar_t* description, const wchar_t* modify)
{
    TImageDescription image;
    ApplyDescription(description, image);
    ApplyDescription(modify, image);
    return image;
}

const TImageDescription& CImageDescriptionCache::Parse(const wchar_t* description, const wchar_t* modify)
{
    // No description holds a NUL, so one parts the two texts in the key.
    std::wstring key = description != nullptr ? description : L"";
    // A null modifier and an empty one share an entry, since both parse to the same result.
    if (modify != nullptr && *modify != L'\0') {
        key += L'\0';
        key += modify;
    }
    const auto found = m_parsed.find(key);
    if (found != m_parsed.end()) {
        return found->second;
    }
    // Clearing destroys the descriptions handed out earlier, so a returned reference must not be
    // kept across another Parse call. Insertion alone would leave such references valid.
    if (m_parsed.size() >= MAX_DESCRIPTIONS) {
        m_parsed.clear();
    }
    return m_parsed.emplace(std::move(key), ParseImageDescription(description, modify)).first->second;
}
