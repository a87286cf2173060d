#pragma once
// The languages the program offers ("Language.config" in the default data
// folder), in the order of the language choice, and the saved choice in
// the current user's registry.

#include <windows.h>

#include <vector>

#include "platform/duilib/dui_string.h"

struct LanguageEntry {
    int id = 0;          // the value saved in the registry
    CDuiString name;     // the resource manager's language name
    CDuiString file;     // the language file in the skin folder
    CDuiString text;     // the name shown in the language choice
};

// The list; empty when it cannot be read. An entry whose language file is
// not a plain file name of the skin folder is left out, since the name
// comes from a data file.
std::vector<LanguageEntry> ReadLanguageList();

// The position of the first entry with this id; -1 when none has it.
int FindLanguageById(const std::vector<LanguageEntry>& languages, int id);

// "SOFTWARE\QORANT" of the current user, which the installer creates; the
// program never creates it.
constexpr const wchar_t* LANGUAGE_KEY_PATH = L"SOFTWARE\\QORANT";
constexpr const wchar_t* LANGUAGE_VALUE_NAME = L"LANGUAGE";

// The saved id; false when the key or the value cannot be read.
bool ReadSavedLanguageId(DWORD& id);
// Stores the id when the key exists; true when it is stored (an id already
// stored is not written again).
bool WriteSavedLanguageId(DWORD id);
