/*
 * Keeps one process-wide atomic pointer to the HID table in use, where null stands for the Windows
 * table; both functions translate it, so callers never receive null.
 */
#include "device_link/hid_seam.h"

#include <atomic>

namespace {

std::atomic<const HidSeam*>& InstalledSeam()
{
    static std::atomic<const HidSeam*> seam{nullptr};
    return seam;
}

}  // namespace

const HidSeam& HidSeamCurrent()
{
    const HidSeam* seam = InstalledSeam().load();
    return seam != nullptr ? *seam : WindowsHidSeam();
}

const HidSeam* HidSeamInstall(const HidSeam* seam)
{
    const HidSeam* previous = InstalledSeam().exchange(seam);
    return previous != nullptr ? previous : &WindowsHidSeam();
}
