#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.

#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return m_path; }
    // The folder's path joined with a relative name ("a\\b.json").
    std::wstring File(const std::wstring& name) const;

private:
    std::wstring m_path;
};

// Writes raw bytes to a file, replacing it; false when it cannot.
bool WriteBytes(const std::wstring& path, const std::string& bytes);
// Reads a whole file as raw bytes; empty when it cannot.
std::string ReadBytes(const std::wstring& path);
