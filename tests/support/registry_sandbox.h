#pragma once
// Points the current user's registry of this process at a fresh volatile
// key for as long as the object lives, so a test reads and writes its own
// settings and never those of the program or of another test run.

#include <windows.h>

#include <string>

class RegistrySandbox {
public:
    RegistrySandbox();
    ~RegistrySandbox();
    RegistrySandbox(const RegistrySandbox&) = delete;
    RegistrySandbox& operator=(const RegistrySandbox&) = delete;

    bool IsActive() const { return m_root != nullptr; }
    // Creates a key below the sandboxed current user, as an installer would.
    bool CreateKey(const wchar_t* path);

private:
    std::wstring m_path;
    HKEY m_root = nullptr;
};
