#pragma once
// Conversions between the program's wide strings and the UTF-8, ANSI and OEM
// byte strings that files, the registry and the update request need, and
// small text helpers.

#include <string>

#include "platform/duilib/dui_string.h"

CDuiString Utf8ToDuiString(const std::string& utf8);
CString Utf8ToCString(const char* utf8);
std::string WideToUtf8(const wchar_t* wide);

// New zero-terminated buffers in the ANSI and OEM code pages, owned by the
// caller (delete[]). WideToAnsi of null is null.
char* WideToAnsi(const wchar_t* wide);
char* CStringToOem(const CString& wide);

// Removes every occurrence of a character in place.
void RemoveChar(char* text, char removed);
void RemoveChar(std::string& text, char removed);

// True when nothing but white space is left after trimming.
bool IsBlankText(const CDuiString& text);

// Splits a numbered control name ("key_12") at its last underscore into the
// prefix with the underscore ("key_") and the decimal index (12; 0 when the
// rest is not a number). False, with both outputs untouched, when the name
// has no underscore.
bool SplitNameIndex(const CDuiString& name, CDuiString& prefix, int& index);
