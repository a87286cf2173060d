/*
 * Converts text between wide strings and byte strings and offers small text helpers. The
 * conversions call the Windows API twice, first to measure and then to fill a buffer of that size.
 * Passing -1 as the length makes the terminator part of the count. The UTF-8 functions return an
 * empty string for null, empty or unconvertible input, while the ANSI and OEM ones share an
 * encoder that returns a raw buffer.
 */
#include "device_link/text_utils.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Encodes zero-terminated wide text in a code page into a new zero-filled
// buffer of at least `extra` spare bytes; null when the text is null.
char* EncodeToNewBuffer(const wchar_t* wide, UINT codePage, int extra)
{
    if (wide == nullptr) {
        return nullptr;
    }
    int bytes = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // A failed measurement counts as 0 bytes, so extra must be at least 1 for the last-byte write
    // below to stay inside the buffer. For "ab" in the ANSI code page the size is 3 + 2 = 5.
    int size = std::max(bytes, 0) + extra;
    char* buffer = new char[static_cast<std::size_t>(size)]();
    if (bytes > 0) {
        WideCharToMultiByte(codePage, 0, wide, -1, buffer, bytes, nullptr, nullptr);
    }
    buffer[size - 1] = '\0';
    return buffer;
}

}  // namespace

CString Utf8ToCString(const char* utf8)
{
    if (utf8 == nullptr || *utf8 == '\0') {
        return CString();
    }
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 0) {
        return CString();
    }
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    return CString(wide.data());
}

CDuiString Utf8ToDuiString(const std::string& utf8)
{
    return Utf8ToCString(utf8.c_str());
}

std::string WideToUtf8(const wchar_t* wide)
{
    if (wide == nullptr || *wide == L'\0') {
        return std::string();
    }
    int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return std::string();
    }
    std::vector<char> utf8(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
    // Built from the pointer, so the counted terminator does not become part of the string.
    return std::string(utf8.data());
}

char* WideToAnsi(const wchar_t* wide)
{
    // The terminator the encoder counts plus two spare zero bytes.
    return EncodeToNewBuffer(wide, CP_ACP, 2);
}

char* CStringToOem(const CString& wide)
{
    return EncodeToNewBuffer(wide.GetData(), CP_OEMCP, 1);
}

void RemoveChar(char* text, char removed)
{
    if (text == nullptr) {
        return;
    }
    // The write position never passes the read position, so no unread character is overwritten.
    char* kept = text;
    for (const char* next = text; *next != '\0'; ++next) {
        if (*next != removed) {
            *kept++ = *next;
        }
    }
    *kept = '\0';
}

void RemoveChar(std::string& text, char removed)
{
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
}

bool IsBlankText(const CDuiString& text)
{
    CDuiString trimmed(text);
    return trimmed.Trim().IsEmpty();
}

bool SplitNameIndex(const CDuiString& name, CDuiString& prefix, int& index)
{
    int underscore = name.ReverseFind(L'_');
    if (underscore < 0) {
        return false;
    }
    prefix = name.Left(underscore + 1);
    CDuiString digits = name.Mid(underscore + 1);
    // wcstol sets errno only on an error, so an ERANGE left by an earlier call would otherwise
    // turn a good index into 0.
    errno = 0;
    long number = std::wcstol(digits.GetData(), nullptr, 10);
    // An index too large for the type, as in "key_99999999999", becomes 0, and the split still
    // succeeds.
    index = (errno == ERANGE || number < INT_MIN || number > INT_MAX) ? 0 : static_cast<int>(number);
    return true;
}
