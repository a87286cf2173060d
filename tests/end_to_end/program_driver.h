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

// Runs this thread's queue once.
void PumpMessages();
// The program's main window, or null.
HWND FindMainWindow();
// A system message box that the process shows, or null.
HWND FindMessageBoxOf(DWORD processId);
// The text of a system message box.
std::wstring MessageBoxText(HWND box);
