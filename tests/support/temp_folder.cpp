/*
 * Gives each object its own folder, named after the process id and a counter, and reads and writes
 * files as unchanged bytes. Folder errors are swallowed, so a failed creation first shows when a
 * file in it can't be written.
 */
#include "tests/support/temp_folder.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

TempFolder::TempFolder()
{
    static std::atomic<unsigned> counter{0};
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    wchar_t name[64] = {};
    std::swprintf(name, 64, L"qorant_test_%lu_%u", GetCurrentProcessId(), counter++);
    // No separator is needed, since GetTempPathW ends its path with a backslash.
    m_path = std::wstring(base) + name;
    std::error_code ignored;
    // An earlier process with the same id may have left files here.
    std::filesystem::remove_all(m_path, ignored);
    std::filesystem::create_directories(m_path, ignored);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::wstring TempFolder::File(const std::wstring& name) const
{
    return m_path + L"\\" + name;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes)
{
    // Creates the file but not missing folders on its path.
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
