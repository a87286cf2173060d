/*
 * Reads the CPU time of host processes from Linux's /proc, reached through Wine's Z: drive.
 * FindHostProcessFolder turns an executable name into a process folder, and TakeCpuSample reads
 * that folder's threads one by one and the wine server's as a single sum. The times are running
 * totals, so a caller takes two samples and divides the difference by the wall time between them.
 */
#include "bench/program/cpu_sample.h"

#include <cstdlib>
#include <cwctype>
#include <vector>

namespace {

// Upper limit of one read; a longer file is cut here.
constexpr size_t MAX_PROC_FILE = 4096;

// Returns an empty string when the file cannot be opened, as happens when a thread ends between
// being listed and being read.
std::string ReadProcFile(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string text(MAX_PROC_FILE, '\0');
    DWORD read = 0;
    ::ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
    ::CloseHandle(file);
    text.resize(read);
    return text;
}

// The numbered entries of a /proc folder: processes, or a process's threads.
std::vector<std::wstring> NumberedEntries(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        // Testing the first character is enough to drop ".", ".." and named entries such as
        // "self".
        if (std::iswdigit(found.cFileName[0])) {
            names.emplace_back(found.cFileName);
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

double ThreadSeconds(const std::wstring& taskFolder)
{
    constexpr double NANOSECONDS = 1e9;
    // The first field of schedstat is the time spent on the CPU in nanoseconds, and strtod stops
    // at the space after it: "2500000000 ..." gives 2.5. An empty text gives 0.
    return std::strtod(ReadProcFile(taskFolder + L"\\schedstat").c_str(), nullptr) / NANOSECONDS;
}

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// A /proc name file's text: one line.
std::string NameIn(const std::wstring& path)
{
    std::string name = ReadProcFile(path);
    while (!name.empty() && name.back() == '\n') {
        name.pop_back();
    }
    return name;
}

// A thread that named itself is shown by that name; the others carry the
// process's name.
std::wstring ThreadLabel(const std::wstring& taskFolder, const std::wstring& taskId, const std::string& processName)
{
    const std::string name = NameIn(taskFolder + L"\\comm");
    return name.empty() || name == processName ? L"thread " + taskId : Widen(name);
}

double ProcessSeconds(const std::wstring& processFolder)
{
    double seconds = 0.0;
    for (const std::wstring& task : NumberedEntries(processFolder + L"\\task")) {
        seconds += ThreadSeconds(processFolder + L"\\task\\" + task);
    }
    return seconds;
}

std::wstring Lowered(std::wstring text)
{
    for (wchar_t& letter : text) {
        letter = static_cast<wchar_t>(std::towlower(letter));
    }
    return text;
}

// A command line in /proc is its arguments, each ended by a zero.
std::wstring CommandFileName(const std::string& commandLine)
{
    // Going through c_str() stops at the first zero and so keeps only the program's own path;
    // "C:\Apps\Tool.exe" then becomes "tool.exe".
    const std::string command = commandLine.c_str();
    const size_t slash = command.find_last_of("\\/");
    return Lowered(Widen(slash == std::string::npos ? command : command.substr(slash + 1)));
}

}  // namespace

double WallSeconds()
{
    // The counter's frequency is fixed while the system runs, so it is queried once.
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return value;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring FindHostProcessFolder(const std::wstring& exeFileName)
{
    const std::wstring wanted = Lowered(exeFileName);
    const std::wstring proc = L"Z:\\proc";
    for (const std::wstring& process : NumberedEntries(proc)) {
        const std::wstring folder = proc + L"\\" + process;
        // Both sides are lower case, and the first match in listing order wins.
        if (CommandFileName(ReadProcFile(folder + L"\\cmdline")) == wanted) {
            return folder;
        }
    }
    return {};
}

CpuSample TakeCpuSample(const std::wstring& processFolder, const std::wstring& wineServerFolder)
{
    CpuSample sample;
    sample.wallSeconds = WallSeconds();
    const std::wstring processId = processFolder.substr(processFolder.find_last_of(L'\\') + 1);
    const std::string processName = NameIn(processFolder + L"\\comm");
    for (const std::wstring& task : NumberedEntries(processFolder + L"\\task")) {
        const std::wstring taskFolder = processFolder + L"\\task\\" + task;
        // On Linux the first thread's id equals the process id, which is how the main thread is
        // recognised.
        const std::wstring label = task == processId ? L"UI thread" : ThreadLabel(taskFolder, task, processName);
        // Keyed by thread id, so that a thread can be matched between two samples even if its
        // label changes.
        sample.threads[std::wcstoul(task.c_str(), nullptr, 10)] = ThreadCpu{label, ThreadSeconds(taskFolder)};
    }
    sample.wineServerSeconds = ProcessSeconds(wineServerFolder);
    return sample;
}
