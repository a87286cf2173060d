/*
 * Finds a marker in a device path and turns the hexadecimal digits right behind it into a number.
 * The four public functions differ only in the marker they hand to ParseHexAfterMarker, which
 * locates it with FindMarkerNoCase and stops at the first character HexDigitValue rejects. They
 * share no state.
 */
#include "device_link/hid_path.h"

#include <cwctype>

namespace {

const wchar_t* FindMarkerNoCase(const wchar_t* text, const wchar_t* marker)
{
    for (; *text != L'\0'; ++text) {
        const wchar_t* candidate = text;
        const wchar_t* wanted = marker;
        while (*wanted != L'\0' && *candidate != L'\0' &&
               std::towlower(*candidate) == std::towlower(*wanted)) {
            ++candidate;
            ++wanted;
        }
        if (*wanted == L'\0') {
            // Points just past the marker, so the caller can start on the digits at once.
            return candidate;
        }
    }
    return nullptr;
}

int HexDigitValue(wchar_t character)
{
    if (character >= L'0' && character <= L'9') {
        return character - L'0';
    }
    const wchar_t lower = static_cast<wchar_t>(std::towlower(character));
    if (lower >= L'a' && lower <= L'f') {
        return lower - L'a' + 10;
    }
    return -1;
}

// Reads digits the way "%x" does; wider numbers keep their low 16 bits.
uint16_t ParseHexAfterMarker(const wchar_t* path, const wchar_t* marker)
{
    if (path == nullptr) {
        return 0;
    }
    const wchar_t* digits = FindMarkerNoCase(path, marker);
    if (digits == nullptr) {
        return 0;
    }
    uint32_t value = 0;
    // The terminator is no hex digit either, so a path that ends in digits stops here too. In
    // "&mi_1a&col04" the value goes 1, then 0x1a, and '&' ends it.
    for (int digit = HexDigitValue(*digits); digit >= 0; digit = HexDigitValue(*++digits)) {
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    return static_cast<uint16_t>(value & 0xFFFF);
}

}  // namespace

uint16_t ParseVidFromPath(const wchar_t* path)
{
    return ParseHexAfterMarker(path, L"vid_");
}

uint16_t ParsePidFromPath(const wchar_t* path)
{
    return ParseHexAfterMarker(path, L"pid_");
}

uint16_t ParseMiFromPath(const wchar_t* path)
{
    return ParseHexAfterMarker(path, L"&mi_");
}

uint16_t ParseColFromPath(const wchar_t* path)
{
    return ParseHexAfterMarker(path, L"&col");
}
