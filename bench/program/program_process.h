// A program started for the benchmark: its process, its top-level window
// found by title, the wait for that window to be shown and the close by
// WM_CLOSE with the time to exit and the forced thread ends it logged.
#pragma once

#include <windows.h>

#include <string>

class ProgramProcess {
public:
    ProgramProcess(std::wstring path, std::wstring windowTitle);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool Start();
    // Seconds from Start to the window shown for good: the beginning of the
    // first visible spell that lasts a settle time (a window is invisible
    // while it is created, and one created visible may hide again while it
    // starts). A negative value when it was not shown in time.
    double WaitShown(double timeoutSeconds);
    HWND Window() const;
    const std::wstring& Path() const { return m_path; }
    void Post(UINT message, WPARAM wParam, LPARAM lParam) const;

    struct ExitFigures {
        double seconds = -1.0;  // negative: it did not end in time
        int forcedThreadEnds = 0;
    };
    // Attached as a debugger to read what the program logs while it closes.
    ExitFigures CloseAndWait(double timeoutSeconds);

private:
    std::wstring m_path;
    std::wstring m_title;
    PROCESS_INFORMATION m_info = {};
    double m_startedAt = 0.0;
};
