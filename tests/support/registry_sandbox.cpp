/*
 * Creates a key under the real current user and redirects HKEY_CURRENT_USER to it. If either step
 * fails, m_root stays null and the real registry remains in use, so check IsActive before writing.
 */
#include "tests/support/registry_sandbox.h"

namespace {

constexpr const wchar_t* SANDBOX_PARENT = L"Software\\QorantTestSandbox";

}  // namespace

RegistrySandbox::RegistrySandbox()
{
    static int count = 0;
    // Process 1234 gets "1234_1", then "1234_2".
    m_path = std::wstring(SANDBOX_PARENT) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
             std::to_wstring(++count);
    HKEY root = nullptr;
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &root, nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (::RegOverridePredefKey(HKEY_CURRENT_USER, root) != ERROR_SUCCESS) {
        ::RegCloseKey(root);
        return;
    }
    m_root = root;
}

RegistrySandbox::~RegistrySandbox()
{
    // The redirection is lifted first, because m_path is relative to the real current user.
    if (m_root == nullptr) {
        return;
    }
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegDeleteTreeW(m_root, nullptr);
    ::RegCloseKey(m_root);
    ::RegDeleteKeyW(HKEY_CURRENT_USER, m_path.c_str());
}

bool RegistrySandbox::CreateKey(const wchar_t* path)
{
    HKEY key = nullptr;
    // Volatile because a volatile parent accepts no other subkeys. An existing key also counts as
    // success.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}
