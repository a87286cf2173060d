/*
 * Cuts a bar-separated filter into trimmed parts and joins them again with NULs.
 */
#include "shell/open_file_filter.h"

namespace {

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        return std::wstring();
    }
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

}  // namespace

std::wstring BuildOpenFileFilter(const wchar_t* barSeparated)
{
    // Null is read as an empty text; the result is then a single NUL.
    const std::wstring source = barSeparated != nullptr ? barSeparated : L"";
    std::wstring filter;
    size_t start = 0;
    for (;;) {
        const size_t bar = source.find(L'|', start);
        const std::wstring part = Trimmed(source.substr(start, bar == std::wstring::npos ? bar : bar - start));
        // The first empty or blank part ends the list, so the closing "||" stops it and anything
        // behind is dropped.
        if (part.empty()) {
            break;
        }
        filter += part;
        // Appended as a character, since a NUL in a string literal would add nothing. The result
        // holds inner NULs, so copying it as a C string would cut it after the first part.
        filter += L'\0';
        if (bar == std::wstring::npos) {
            break;
        }
        start = bar + 1;
    }
    filter += L'\0';
    return filter;
}
