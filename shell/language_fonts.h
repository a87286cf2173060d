#pragma once
// The shared font table that follows the language: which face each
// language's texts are drawn in, and when a language change remakes the
// table.

class CPaintManagerUI;

// The face for the language at this position of the language list. The
// positions with a script of their own (0 simplified Chinese, 2
// traditional Chinese, 15 Thai) have their own face; every other language
// shares one face for Latin and Cyrillic text. Each face is one the
// program ships in "Font\".
const wchar_t* LanguageFontFace(int languageIndex);

// A change from `current` (-1 before the first) to `next` remakes the
// table when either side has a face of its own, so changes among the
// languages that share a face keep the table.
bool LanguageChangeRebuildsFonts(int current, int next);

// Replaces every font of the window, and every shared font, with the
// table in that face: ids 0 to 11, 50 and the default font, all shared so
// every window of the program follows.
void ApplySharedFontTable(CPaintManagerUI& manager, const wchar_t* face);
