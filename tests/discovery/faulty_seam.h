#pragma once
// The emulator's seam with two faults a test can arm: HID class listings that
// fail, and opens asking for write access that fail (the device refuses the
// command channel while it still enumerates and answers the probes).

#include <atomic>

#include "emulator/emulator_seam.h"

struct SeamFaults {
    std::atomic<int> ListingFailures{0};
    std::atomic<int> WriteOpenFailures{0};
    std::atomic<int> Listings{0};
};

// Installed over the emulator's seam for one scope; one at a time.
class FaultySeamScope {
public:
    explicit FaultySeamScope(SeamFaults& faults);
    ~FaultySeamScope();
    FaultySeamScope(const FaultySeamScope&) = delete;
    FaultySeamScope& operator=(const FaultySeamScope&) = delete;

private:
    HidSeam m_table;
    const HidSeam* m_previous = nullptr;
};
