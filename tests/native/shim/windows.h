#pragma once
// The host build of the light engine: the few Win32 names its headers use,
// and nothing more. The engine itself touches no window and no device.

#include <cstdint>
#include <mutex>

// 32 bits as on Windows, so that tick differences wrap as they do there.
using DWORD = std::uint32_t;

struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};
inline void InitializeCriticalSection(CRITICAL_SECTION*) {}
inline void DeleteCriticalSection(CRITICAL_SECTION*) {}
inline void EnterCriticalSection(CRITICAL_SECTION* section) { section->mutex.lock(); }
inline void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex.unlock(); }
