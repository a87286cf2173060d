/*
 * Wraps a Win32 critical section so that it is deleted with its owner and released on every way
 * out of a guarded scope. The owning thread may lock again, but needs one Unlock for each Lock.
 */
#pragma once
// A Win32 critical section with its owner's lifetime, and a guard that holds
// it for one scope.

#include <windows.h>

class CCriticalSection {
public:
    CCriticalSection() { InitializeCriticalSection(&m_section); }
    ~CCriticalSection() { DeleteCriticalSection(&m_section); }
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() { EnterCriticalSection(&m_section); }
    void Unlock() { LeaveCriticalSection(&m_section); }

private:
    CRITICAL_SECTION m_section;
};

class CCriticalSectionGuard {
public:
    explicit CCriticalSectionGuard(CCriticalSection& section) : m_section(section)
    {
        m_section.Lock();
    }
    ~CCriticalSectionGuard() { m_section.Unlock(); }
    CCriticalSectionGuard(const CCriticalSectionGuard&) = delete;
    CCriticalSectionGuard& operator=(const CCriticalSectionGuard&) = delete;

private:
    // Borrowed, so the section must outlive the guard.
    CCriticalSection& m_section;
};
