/*
 * Binds the three exports of the mouse hook library and forwards calls to them. The constructor
 * sets m_module last, once all three pointers are known, so that one handle vouches for the
 * pointers and each forwarding method tests it alone. A failed load is not retried, because the
 * constructor runs once per process.
 */
#include "device_link/hook_library.h"

#include <string>

#include "device_link/debug_log.h"

namespace {

std::wstring PathBesideProgram(const wchar_t* fileName)
{
    wchar_t programPath[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, programPath, MAX_PATH);
    // A length equal to MAX_PATH means the path was cut short, so it cannot be used to find the
    // folder.
    if (length == 0 || length >= MAX_PATH) {
        return fileName;
    }
    std::wstring path(programPath, length);
    // For C:\App\tool.exe the last separator is at index 6, so the first 7 characters, C:\App\,
    // are kept. Without a separator, npos + 1 wraps to 0 and only fileName remains.
    return path.substr(0, path.find_last_of(L"\\/") + 1) + fileName;
}

template <typename Function>
Function LookUp(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

CHookLibrary& CHookLibrary::Instance()
{
    static CHookLibrary library;
    return library;
}

CHookLibrary::CHookLibrary()
{
    HMODULE module = ::LoadLibraryW(PathBesideProgram(HOOK_LIBRARY_FILE_NAME).c_str());
    if (module == nullptr) {
        DebugLog(L"HookDLL.dll not found: mouse recording is unavailable");
        return;
    }
    m_installHook = LookUp<InstallHookFunction>(module, "InstallHook");
    m_unInstallHook = LookUp<UnInstallHookFunction>(module, "UnInstallHook");
    m_reportedMouseEvent = LookUp<ReportedMouseEventFunction>(module, "ReportedMouseEvent");
    if (m_installHook == nullptr || m_unInstallHook == nullptr || m_reportedMouseEvent == nullptr) {
        DebugLog(L"HookDLL.dll lacks an export: mouse recording is unavailable");
        ::FreeLibrary(module);
        // The pointers lead into the module just released, so they are cleared with it.
        m_installHook = nullptr;
        m_unInstallHook = nullptr;
        m_reportedMouseEvent = nullptr;
        return;
    }
    m_module = module;
}

CHookLibrary::~CHookLibrary()
{
    if (m_module != nullptr) {
        ::FreeLibrary(m_module);
    }
}

void CHookLibrary::InstallHook(HWND window, int mode) const
{
    if (m_module != nullptr) {
        m_installHook(window, mode);
    }
}

void CHookLibrary::UnInstallHook(HWND window) const
{
    if (m_module != nullptr) {
        m_unInstallHook(window);
    }
}

const MOUSEHOOKSTRUCTEX* CHookLibrary::ReportedMouseEvent(LPARAM lParam) const
{
    return m_module != nullptr ? m_reportedMouseEvent(lParam) : nullptr;
}
