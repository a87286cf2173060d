/*
 * Reads a font file into memory and registers it for this process alone, under a handle held until
 * Unload. The constructor sets the folder, Load appends the relative path and registers the bytes,
 * and the destructor calls Unload.
 */
#include "shell/font_loader.h"

#include <cwchar>
#include <vector>

namespace {

bool ReadWholeFile(const wchar_t* path, std::vector<char>& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    LARGE_INTEGER size = {};
    // The upper bound lets the size fit the DWORD that ReadFile takes.
    bool read = ::GetFileSizeEx(file, &size) && size.QuadPart < MAXDWORD;
    if (read) {
        // The extra byte keeps the buffer non-empty even for an empty file; the resize below cuts
        // it to what was read.
        bytes.assign(static_cast<size_t>(size.QuadPart) + 1, 0);
        DWORD done = 0;
        read = ::ReadFile(file, bytes.data(), static_cast<DWORD>(size.QuadPart), &done, nullptr) != FALSE;
        bytes.resize(done);
    }
    ::CloseHandle(file);
    return read;
}

}  // namespace

CFontLoader::CFontLoader()
{
    const DWORD length = ::GetModuleFileNameW(nullptr, m_path, FONT_PATH_CAPACITY);
    if (length == 0 || length >= FONT_PATH_CAPACITY) {
        m_path[0] = L'\0';
        return;
    }
    wchar_t* lastSeparator = std::wcsrchr(m_path, L'\\');
    // Keeps the separator, as Load adds none: C:\App\a.exe becomes C:\App\.
    if (lastSeparator != nullptr) {
        lastSeparator[1] = L'\0';
    }
}

CFontLoader::CFontLoader(const wchar_t* folder)
{
    if (folder != nullptr && std::wcslen(folder) < FONT_PATH_CAPACITY) {
        std::wcscpy(m_path, folder);
    }
}

CFontLoader::~CFontLoader()
{
    Unload();
}

bool CFontLoader::Load(const wchar_t* relativePath)
{
    const size_t folderLength = std::wcslen(m_path);
    if (folderLength == 0 || relativePath == nullptr ||
        folderLength + std::wcslen(relativePath) >= FONT_PATH_CAPACITY) {
        return false;
    }
    std::wcscat(m_path, relativePath);
    std::vector<char> bytes;
    if (!ReadWholeFile(m_path, bytes) || bytes.empty()) {
        return false;
    }
    DWORD fonts = 0;
    // The system makes its own copy, so bytes may be released on return.
    m_font = ::AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &fonts);
    return m_font != nullptr;
}

void CFontLoader::Unload()
{
    if (m_font != nullptr) {
        ::RemoveFontMemResourceEx(m_font);
        // Clearing the handle makes a second call do nothing.
        m_font = nullptr;
    }
}
