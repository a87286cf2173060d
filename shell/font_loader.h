#pragma once
// One private font read from a file below the program's folder: visible to
// this process only, by its face name, until unloaded.

#include <windows.h>

constexpr size_t FONT_PATH_CAPACITY = 260;

class CFontLoader {
public:
    // Starts from the folder of the program's executable.
    CFontLoader();
    // Starts from the given folder (with its trailing separator); a folder
    // that does not fit leaves the path empty, so every load fails.
    explicit CFontLoader(const wchar_t* folder);
    ~CFontLoader();
    CFontLoader(const CFontLoader&) = delete;
    CFontLoader& operator=(const CFontLoader&) = delete;

    // Appends the relative path and adds the file's font. A path that does
    // not fit fails rather than open a shortened name. Once per object.
    bool Load(const wchar_t* relativePath);
    void Unload();
    bool IsLoaded() const { return m_font != nullptr; }
    const wchar_t* GetPath() const { return m_path; }

private:
    wchar_t m_path[FONT_PATH_CAPACITY] = {};
    HANDLE m_font = nullptr;
};
