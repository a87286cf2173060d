/*
 * Starts a program, finds its top-level window by process id and title, and measures how long it
 * takes to show that window and to exit. Start must succeed before the other calls, since they
 * work from the process information and start time it stores. The window handle is not cached:
 * each use enumerates the desktop again, so a window recreated during startup is still found.
 * Closing runs a debug loop on the calling thread, which yields both the exit time and the debug
 * strings logged meanwhile.
 */
#include "bench/program/program_process.h"

#include <vector>

#include "bench/program/cpu_sample.h"

namespace {

constexpr DWORD POLL_MS = 5;
// Longer than any spell a window is visible for while its program starts.
constexpr double SHOWN_SETTLE_SECONDS = 1.0;

// Carries the search terms into the enumeration callback and the result back out; the title is
// borrowed, so it must outlive the EnumWindows call.
struct WindowQuery {
    DWORD processId;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context)
{
    auto* query = reinterpret_cast<WindowQuery*>(context);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    wchar_t title[64] = {};
    ::GetWindowTextW(window, title, 64);
    // Both must match, because another process may have a window of the same title. The buffer
    // holds 63 characters and a terminator, so a longer wanted title can never match.
    if (owner == query->processId && ::lstrcmpW(title, query->title) == 0) {
        query->found = window;
        // FALSE ends the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

// The lines the program writes when a thread did not end within its bound
// and was ended by force.
bool IsForcedEndLine(const std::wstring& line)
{
    return line.find(L"超时") != std::wstring::npos || line.find(L"错误") != std::wstring::npos;
}

// Copies the logged text out of the debugged process, whose pointer means nothing in this one.
// This has to happen before the event is continued, while the process is still stopped and the
// string is in place.
std::wstring ReadDebugString(HANDLE process, const OUTPUT_DEBUG_STRING_INFO& info)
{
    const size_t length = info.nDebugStringLength;
    if (length == 0 || length > 4096) {
        return {};
    }
    if (info.fUnicode) {
        // The extra zero element keeps the text terminated even if the read fails, which then
        // gives an empty string.
        std::vector<wchar_t> text(length + 1, L'\0');
        ::ReadProcessMemory(process, info.lpDebugStringData, text.data(), length * sizeof(wchar_t), nullptr);
        return text.data();
    }
    std::vector<char> text(length + 1, '\0');
    ::ReadProcessMemory(process, info.lpDebugStringData, text.data(), length, nullptr);
    std::vector<wchar_t> wide(length + 1, L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), -1, wide.data(), static_cast<int>(wide.size()));
    return wide.data();
}

// The debugger owns the file handle that comes with a process or DLL event. Attaching reports each
// module already loaded, so without this every run would leak a batch of them.
void CloseEventHandles(const DEBUG_EVENT& event)
{
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT && event.u.CreateProcessInfo.hFile != nullptr) {
        ::CloseHandle(event.u.CreateProcessInfo.hFile);
    } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT && event.u.LoadDll.hFile != nullptr) {
        ::CloseHandle(event.u.LoadDll.hFile);
    }
}

}  // namespace

ProgramProcess::ProgramProcess(std::wstring path, std::wstring windowTitle)
    : m_path(std::move(path)), m_title(std::move(windowTitle))
{
}

ProgramProcess::~ProgramProcess()
{
    if (m_info.hProcess != nullptr) {
        // A zero wait only asks whether the process is still running, so one that has already
        // exited is not terminated.
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_info.hProcess, 1);
        }
        ::CloseHandle(m_info.hProcess);
        ::CloseHandle(m_info.hThread);
    }
}

bool ProgramProcess::Start()
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    // The quotes keep a path with spaces together as the first argument, and the string is a local
    // copy because CreateProcessW may write into its command line.
    std::wstring commandLine = L"\"" + m_path + L"\"";
    // The program finds skin\, Font\ and DefaultData\ beside itself.
    std::wstring folder = m_path.substr(0, m_path.find_last_of(L"\\/"));
    // Taken before the launch so that process creation counts towards the startup time.
    m_startedAt = WallSeconds();
    return ::CreateProcessW(m_path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &m_info) != FALSE;
}

HWND ProgramProcess::Window() const
{
    WindowQuery query = {m_info.dwProcessId, m_title.c_str(), nullptr};
    ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Polls until the window has stayed visible for the settle time, then reports when that spell
// began. With a timeout of 10, a window visible from 9.5 s settles at about 10.5 s, inside the
// limit of 11, and the result is 9.5.
double ProgramProcess::WaitShown(double timeoutSeconds)
{
    double visibleSince = -1.0;
    while (WallSeconds() - m_startedAt < timeoutSeconds + SHOWN_SETTLE_SECONDS) {
        // Serves as the pause between polls and also ends the wait at once if the program exits.
        if (::WaitForSingleObject(m_info.hProcess, POLL_MS) != WAIT_TIMEOUT) {
            return -1.0;
        }
        const double now = WallSeconds();
        HWND window = Window();
        if (window == nullptr || !::IsWindowVisible(window)) {
            // A hidden or missing window cancels the spell, so the settle time starts over at the
            // next sighting.
            visibleSince = -1.0;
            continue;
        }
        if (visibleSince < 0.0) {
            visibleSince = now;
        }
        if (now - visibleSince >= SHOWN_SETTLE_SECONDS) {
            return visibleSince - m_startedAt;
        }
    }
    return -1.0;
}

void ProgramProcess::Post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    HWND window = Window();
    if (window != nullptr) {
        ::PostMessageW(window, message, wParam, lParam);
    }
}

ProgramProcess::ExitFigures ProgramProcess::CloseAndWait(double timeoutSeconds)
{
    ExitFigures figures;
    HWND window = Window();
    // The figures returned here still hold their defaults: negative seconds and no forced ends.
    if (window == nullptr || !::DebugActiveProcess(m_info.dwProcessId)) {
        return figures;
    }
    ::DebugSetProcessKillOnExit(FALSE);
    double closedAt = 0.0;
    DEBUG_EVENT event = {};
    // The limit runs from the attach, while the reported seconds run from the posting of WM_CLOSE.
    const double deadline = WallSeconds() + timeoutSeconds;
    while (WallSeconds() < deadline) {
        // The short wait lets the loop look at the deadline even when no events arrive.
        if (!::WaitForDebugEvent(&event, 100)) {
            continue;
        }
        DWORD continueStatus = DBG_CONTINUE;
        if (event.dwDebugEventCode == EXCEPTION_DEBUG_EVENT) {
            // The attach break comes first; everything after it is the program's own.
            const bool attachBreak = closedAt == 0.0 &&
                                     event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT;
            if (attachBreak) {
                // Zero in closedAt means WM_CLOSE has not been posted yet. Posting only at the
                // attach break means the debugger is already listening when shutdown begins.
                closedAt = WallSeconds();
                ::PostMessageW(window, WM_CLOSE, 0, 0);
            } else {
                // Hands the exception to the program's own handlers; DBG_CONTINUE would swallow it
                // and change how the program behaves.
                continueStatus = DBG_EXCEPTION_NOT_HANDLED;
            }
        } else if (event.dwDebugEventCode == OUTPUT_DEBUG_STRING_EVENT) {
            figures.forcedThreadEnds += IsForcedEndLine(ReadDebugString(m_info.hProcess, event.u.DebugString));
        } else if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT) {
            figures.seconds = WallSeconds() - closedAt;
            ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
            // The exit event carries no file handle, so leaving before CloseEventHandles loses
            // nothing.
            break;
        }
        CloseEventHandles(event);
        ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
    }
    ::DebugActiveProcessStop(m_info.dwProcessId);
    ::WaitForSingleObject(m_info.hProcess, 2000);
    return figures;
}
