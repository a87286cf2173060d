#pragma once
// The mouse hook library HookDLL.dll, loaded from beside the program on first
// use and kept for the life of the process. Without it mouse recording is
// unavailable: the calls do nothing and no mouse event is ever reported.

#include <windows.h>

#include "platform/hookdll/hook_dll.h"

class CHookLibrary {
public:
    static CHookLibrary& Instance();

    CHookLibrary(const CHookLibrary&) = delete;
    CHookLibrary& operator=(const CHookLibrary&) = delete;
    ~CHookLibrary();

    bool IsLoaded() const { return m_module != nullptr; }
    void InstallHook(HWND window, int mode) const;
    void UnInstallHook(HWND window) const;
    // The record of the mouse message being handled when lParam is the one
    // the library is reporting right now; nullptr for anything else.
    const MOUSEHOOKSTRUCTEX* ReportedMouseEvent(LPARAM lParam) const;

private:
    CHookLibrary();

    HMODULE m_module = nullptr;
    InstallHookFunction m_installHook = nullptr;
    UnInstallHookFunction m_unInstallHook = nullptr;
    ReportedMouseEventFunction m_reportedMouseEvent = nullptr;
};
