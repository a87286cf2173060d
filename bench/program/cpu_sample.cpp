#include "bench/program/cpu_sample.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

double SecondsOf(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

// Fields 14 and 15 of a /proc stat line (user and system ticks) follow the
// command name, which ends at the last ')'.
double WineServerSeconds(const WineServerStat& server)
{
    HANDLE file = ::CreateFileW(server.path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return 0.0;
    }
    char text[1024] = {};
    DWORD read = 0;
    ::ReadFile(file, text, sizeof(text) - 1, &read, nullptr);
    ::CloseHandle(file);
    const char* field = nullptr;
    for (const char* cursor = text; *cursor != '\0'; ++cursor) {
        if (*cursor == ')') {
            field = cursor + 1;
        }
    }
    if (field == nullptr) {
        return 0.0;
    }
    constexpr int FIELDS_BEFORE_USER_TICKS = 11;  // state .. cmajflt
    for (int skipped = 0; skipped < FIELDS_BEFORE_USER_TICKS && field != nullptr; ++skipped) {
        field = std::strchr(field + 1, ' ');
    }
    if (field == nullptr) {
        return 0.0;
    }
    char* end = nullptr;
    const double userTicks = std::strtod(field, &end);
    const double systemTicks = std::strtod(end, nullptr);
    return (userTicks + systemTicks) / server.ticksPerSecond;
}

using GetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PWSTR*);

std::wstring ThreadLabel(HANDLE thread, DWORD threadId, DWORD mainThreadId)
{
    if (threadId == mainThreadId) {
        return L"UI thread";
    }
    static const auto getDescription = reinterpret_cast<GetThreadDescriptionFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    if (getDescription != nullptr) {
        PWSTR description = nullptr;
        if (SUCCEEDED(getDescription(thread, &description)) && description != nullptr) {
            std::wstring label = description;
            ::LocalFree(description);
            if (!label.empty()) {
                return label;
            }
        }
    }
    return L"thread " + std::to_wstring(threadId);
}

void AddThreads(DWORD processId, DWORD mainThreadId, CpuSample& sample)
{
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) {
            continue;
        }
        HANDLE thread = ::OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        if (thread == nullptr) {
            continue;
        }
        FILETIME created, ended, kernel, user;
        if (::GetThreadTimes(thread, &created, &ended, &kernel, &user)) {
            sample.threads[entry.th32ThreadID] =
                ThreadCpu{ThreadLabel(thread, entry.th32ThreadID, mainThreadId), SecondsOf(kernel) + SecondsOf(user)};
        }
        ::CloseHandle(thread);
    }
    ::CloseHandle(snapshot);
}

}  // namespace

double WallSeconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER value;
        ::QueryPerformanceFrequency(&value);
        return value;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

CpuSample TakeCpuSample(DWORD processId, DWORD mainThreadId, const WineServerStat& server)
{
    CpuSample sample;
    sample.wallSeconds = WallSeconds();
    AddThreads(processId, mainThreadId, sample);
    sample.wineServerSeconds = WineServerSeconds(server);
    return sample;
}
