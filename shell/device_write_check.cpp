/*
 * Sorts a macro upload's result by sign: 3 gives MacrosTooBig, -1 NotWritten.
 */
#include "shell/device_write_check.h"

DeviceWriteOutcome ClassifyMacroUpload(int result)
{
    if (result == 0) {
        return DeviceWriteOutcome::Written;
    }
    return result > 0 ? DeviceWriteOutcome::MacrosTooBig : DeviceWriteOutcome::NotWritten;
}
