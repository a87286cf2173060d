/*
 * Runs one of two fixed rundll32 commands on a thread of its own, through a function pointer that
 * a scope object can swap and later put back.
 */
#include "shell/control_panel_launcher.h"

#include <shellapi.h>

#include <atomic>
#include <cstdint>

namespace {

void ShellOpen(const wchar_t* file, const wchar_t* parameters)
{
    ::ShellExecuteW(nullptr, L"open", file, parameters, nullptr, SW_SHOW);
}

// Atomic because the launched thread loads it while another thread may be swapping it.
std::atomic<ShellOpenFunction> g_shellOpen{ShellOpen};

// Index 0 the keyboard page of the mouse-and-keyboard control panel item,
// index 1 its mouse page.
const wchar_t* const CONTROL_PANEL_PARAMETERS[] = {
    L"shell32.dll,Control_RunDLL main.cpl @1",
    L"shell32.dll,Control_RunDLL main.cpl @0",
};

}  // namespace

DWORD WINAPI OpenControlPanelThreadProc(LPVOID param)
{
    // The index travels in the pointer value itself, so no memory has to outlive the caller.
    const auto index = reinterpret_cast<std::intptr_t>(param);
    if (index == 0 || index == 1) {
        g_shellOpen.load()(L"rundll32.exe", CONTROL_PANEL_PARAMETERS[index]);
    }
    return 0;
}

void StartControlPanelThread(int index)
{
    HANDLE thread = ::CreateThread(nullptr, 0, OpenControlPanelThreadProc,
                                   reinterpret_cast<LPVOID>(static_cast<std::intptr_t>(index)), 0, nullptr);
    // Closing the handle does not end the thread, which runs on by itself.
    if (thread != nullptr) {
        ::CloseHandle(thread);
    }
}

ShellOpenScope::ShellOpenScope(ShellOpenFunction open) : m_previous(g_shellOpen.exchange(open)) {}

ShellOpenScope::~ShellOpenScope()
{
    // Nested scopes must end in reverse order, since each puts back what it found.
    g_shellOpen.store(m_previous);
}
