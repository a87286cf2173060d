#include "platform/duilib/image_description.h"

#include <cwchar>
#include <cwctype>

namespace {

RECT ParseRect(const CDuiString& value)
{
    long parts[4] = {};
    const wchar_t* cursor = value.GetData();
    for (long& part : parts) {
        wchar_t* end = nullptr;
        part = std::wcstol(cursor, &end, 10);
        if (end == cursor) {
            break;
        }
        cursor = end;
        while (*cursor == L',' || std::iswspace(*cursor)) {
            ++cursor;
        }
    }
    return RECT{parts[0], parts[1], parts[2], parts[3]};
}

DWORD ParseColour(const CDuiString& value)
{
    const wchar_t* digits = value.GetData();
    while (std::iswspace(*digits) || *digits == L'#') {
        ++digits;
    }
    if (digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X')) {
        digits += 2;
    }
    return static_cast<DWORD>(std::wcstoul(digits, nullptr, 16));
}

bool ParseFlag(const CDuiString& value)
{
    return value.CompareNoCase(L"true") == 0;
}

BYTE ParseFade(const CDuiString& value)
{
    const long fade = std::wcstol(value.GetData(), nullptr, 10);
    return static_cast<BYTE>(fade < 0 ? 0 : (fade > 255 ? 255 : fade));
}

void ApplyPair(const CDuiString& name, const CDuiString& value, TImageDescription& image)
{
    if (name == L"file") {
        image.file = value;
    } else if (name == L"res") {
        image.resource = value;
    } else if (name == L"restype") {
        image.resourceType = value;
    } else if (name == L"dest") {
        image.dest = ParseRect(value);
        image.hasDest = true;
    } else if (name == L"source") {
        image.source = ParseRect(value);
        image.hasSource = true;
    } else if (name == L"corner") {
        image.corner = ParseRect(value);
    } else if (name == L"mask") {
        image.mask = ParseColour(value);
    } else if (name == L"fade") {
        image.fade = ParseFade(value);
    } else if (name == L"hole") {
        image.hole = ParseFlag(value);
    } else if (name == L"xtiled") {
        image.xTiled = ParseFlag(value);
    } else if (name == L"ytiled") {
        image.yTiled = ParseFlag(value);
    } else if (name == L"hsl") {
        image.hsl = ParseFlag(value);
    }
}

bool IsPairList(const wchar_t* text)
{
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
        while (*cursor != L'\0' && *cursor != L'=' && !std::iswspace(*cursor)) {
            ++cursor;
        }
        const CDuiString name(nameStart, static_cast<int>(cursor - nameStart));
        while (std::iswspace(*cursor)) {
            ++cursor;
        }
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
        const wchar_t* valueStart = ++cursor;
        while (*cursor != L'\0' && *cursor != quote) {
            ++cursor;
        }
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
