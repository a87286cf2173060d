/*
 * Builds the paths of the shipped resources from the running exe's own folder, not the current
 * directory, so the tests can be started from anywhere.
 */
#include "tests/shell_windows/shipped_skin.h"

#include <windows.h>

#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"

std::wstring ProgramFolder()
{
    wchar_t module[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring path(module, length);
    // The + 1 keeps the backslash, so callers append names directly.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

bool UseShippedSkin()
{
    CPaintManagerUI::SetResourcePath((ProgramFolder() + L"skin\\").c_str());
    return CResourceManager::GetInstance()->LoadResource(L"res.xml");
}

std::wstring LanguageListPath()
{
    return ProgramFolder() + L"DefaultData\\Language.config";
}
