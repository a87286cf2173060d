#pragma once
// The test's side of the program: it starts the staged program, owns the
// top-level windows that hear the program's broadcasts and act as the
// companion program "BenchApp", and finds the program's main window.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class CProgramProcess {
public:
    CProgramProcess() = default;
    ~CProgramProcess();
    CProgramProcess(const CProgramProcess&) = delete;
    CProgramProcess& operator=(const CProgramProcess&) = delete;

    // Starts "<folder>\qorant.exe" beside the test exe.
    bool Start(const wchar_t* folder = L"program");
    // Waits for the end; false when it has not ended within the bound.
    bool WaitForEnd(DWORD boundMs, DWORD& exitCode);
    bool IsRunning() const;
    DWORD ProcessId() const { return m_process.dwProcessId; }

private:
    PROCESS_INFORMATION m_process = {};
};

// Hears the registered messages the program broadcasts (and any other
// message from WM_USER up), and answers as the companion program when titled
// "BenchApp".
class CListeningWindow {
public:
    explicit CListeningWindow(const wchar_t* title);
    ~CListeningWindow();
    CListeningWindow(const CListeningWindow&) = delete;
    CListeningWindow& operator=(const CListeningWindow&) = delete;

    HWND Window() const { return m_window; }
    // The wParam/lParam pairs of every message of this number received.
    std::vector<std::pair<WPARAM, LPARAM>> Received(UINT message) const;
    ULONG_PTR CopyDataId() const { return m_copyDataId; }
    const std::vector<uint8_t>& CopyData() const { return m_copyData; }
    size_t CopyDataCount() const { return m_copyDataCount; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    std::vector<MSG> m_received;
    ULONG_PTR m_copyDataId = 0;
    std::vector<uint8_t> m_copyData;
    size_t m_copyDataCount = 0;
};

// The current user's "SOFTWARE\QORANT" as an installer leaves it: the key
// with no language saved yet, and such values as the test sets; put back as
// it was afterwards.
class CInstalledSettingsKey {
public:
    CInstalledSettingsKey();
    ~CInstalledSettingsKey();
    CInstalledSettingsKey(const CInstalledSettingsKey&) = delete;
    CInstalledSettingsKey& operator=(const CInstalledSettingsKey&) = delete;

    // A text value, removed again afterwards.
    bool SetText(const wchar_t* name, const std::wstring& value);

private:
    HKEY m_key = nullptr;
    bool m_existed = false;
    DWORD m_savedLanguage = 0;
    std::vector<std::wstring> m_setValues;
};

// Runs this thread's queue once.
void PumpMessages();
// Starts the program and waits until its main window is shown; null when
// it is not within 30 s.
HWND StartAndWaitUntilShown(CProgramProcess& program);
// Closes the program through its main window; true when it ended cleanly.
bool CloseAndWaitForEnd(CProgramProcess& program, HWND mainWindow);
// The program's main window, or null.
HWND FindMainWindow();
// A visible top-level window of this class that the process shows, or null.
HWND FindShownWindowOf(DWORD processId, const wchar_t* className);
// A system message box that the process shows, or null.
HWND FindMessageBoxOf(DWORD processId);
// A left click at a point of the window's client area, as the mouse gives
// it, without moving the activation.
void ClickAt(HWND window, POINT point);
// The text of a system message box.
std::wstring MessageBoxText(HWND box);
