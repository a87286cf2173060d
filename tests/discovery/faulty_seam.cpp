/*
 * Lets a test make a chosen number of HID listings or write opens fail, and passes the remaining
 * calls on to the emulator. The scope copies the emulator's table, replaces two entries and
 * installs the copy. The replacements are free functions, so they reach the test's counters
 * through a global pointer, which is why only one scope can exist at a time.
 */
#include "tests/discovery/faulty_seam.h"

namespace {

SeamFaults* g_faults = nullptr;

bool TakeOne(std::atomic<int>& count)
{
    int left = count.load();
    while (left > 0) {
        // A failed exchange reloads left, so concurrent callers never take the count below zero:
        // armed with 1, exactly one call fails.
        if (count.compare_exchange_weak(left, left - 1)) {
            return true;
        }
    }
    return false;
}

HDEVINFO FaultyGetClassDevices(const GUID* classGuid, DWORD flags)
{
    ++g_faults->Listings;
    if (TakeOne(g_faults->ListingFailures)) {
        SetLastError(ERROR_GEN_FAILURE);
        return INVALID_HANDLE_VALUE;
    }
    return EmulatorHidSeam().GetClassDevices(classGuid, flags);
}

HANDLE FaultyOpenPath(const wchar_t* path, DWORD access, DWORD share, DWORD flags)
{
    if ((access & GENERIC_WRITE) != 0 && TakeOne(g_faults->WriteOpenFailures)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return EmulatorHidSeam().OpenPath(path, access, share, flags);
}

}  // namespace

FaultySeamScope::FaultySeamScope(SeamFaults& faults) : m_table(EmulatorHidSeam())
{
    // Set before the table is installed and cleared only after the old one is back, because the
    // replacements dereference it unchecked.
    g_faults = &faults;
    m_table.GetClassDevices = FaultyGetClassDevices;
    m_table.OpenPath = FaultyOpenPath;
    m_previous = HidSeamInstall(&m_table);
}

FaultySeamScope::~FaultySeamScope()
{
    HidSeamInstall(m_previous);
    g_faults = nullptr;
}
