#pragma once
// A profile document and its template in a fresh temporary folder, for the
// tests that load a device entry and look at what reached the file.

#include <json/json.h>

#include <string>

#include "device_link/basic_profile_data.h"
#include "tests/support/temp_folder.h"

class ProfileTestFiles {
public:
    std::wstring ProfilePath() const { return m_folder.File(L"profile.Json"); }
    std::wstring TemplatePath() const { return m_folder.File(L"template.Json"); }
    std::wstring File(const std::wstring& name) const { return m_folder.File(name); }

    void WriteProfile(const std::string& text) const;
    void WriteTemplate(const std::string& text) const;
    Json::Value ReadProfile() const;

    // Points the data object at these files and loads a profile whose
    // "Device"[0] is the entry given as JSON text.
    void LoadEntry(CBasicProfiledata& data, const std::string& entry) const;
    // Saves the cached entry and reads it back from the file.
    Json::Value SavedEntry(CBasicProfiledata& data) const;

private:
    TempFolder m_folder;
};
