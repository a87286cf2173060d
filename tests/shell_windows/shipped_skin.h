#pragma once
// The skin and language list that ship beside the program, as the tests
// find them beside the test exe.

#include <string>

// The program folder with its trailing separator.
std::wstring ProgramFolder();
// Points the window layer at "skin\" beside the exe and reads "res.xml".
bool UseShippedSkin();
// The language files that "DefaultData\Language.config" names, in order.
std::wstring LanguageListPath();
