#pragma once
// File-dialog filters written the short way, "(*.png) | *.png |(*.*)|*.*||",
// turned into what the system's dialog takes: description and pattern
// pairs, each NUL-terminated, spaces around them trimmed, the list ended by
// a second NUL.

#include <string>

std::wstring BuildOpenFileFilter(const wchar_t* barSeparated);
