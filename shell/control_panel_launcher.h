#pragma once
// Opens the system's keyboard settings (index 0) or mouse settings (index 1)
// from a short-lived thread, so the window does not wait for the shell. The
// shell call goes through a replaceable function, so tests see what would
// be run without running it.

#include <windows.h>

// file and parameters of a shell "open" with SW_SHOW.
using ShellOpenFunction = void (*)(const wchar_t* file, const wchar_t* parameters);

// The thread's body: any index other than 0 and 1 does nothing.
DWORD WINAPI OpenControlPanelThreadProc(LPVOID index);
// Starts the thread and lets go of its handle at once: nothing waits for it.
void StartControlPanelThread(int index);

// Replaces the shell call while in scope.
class ShellOpenScope {
public:
    explicit ShellOpenScope(ShellOpenFunction open);
    ~ShellOpenScope();
    ShellOpenScope(const ShellOpenScope&) = delete;
    ShellOpenScope& operator=(const ShellOpenScope&) = delete;

private:
    ShellOpenFunction m_previous;
};
