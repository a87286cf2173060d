#include "device_link/bare_file_name.h"

namespace {

const wchar_t* const RESERVED_NAMES[] = {L"CON", L"PRN", L"AUX", L"NUL"};
const wchar_t* const NUMBERED_RESERVED_NAMES[] = {L"COM", L"LPT"};

// The part Windows matches against the device names: up to the first dot,
// without the spaces it ignores at its end.
CDuiString DeviceNamePart(const CDuiString& name)
{
    const int dot = name.Find(L'.');
    CDuiString stem = dot < 0 ? name : name.Left(dot);
    stem.TrimRight();
    return stem;
}

bool IsDosDeviceName(const CDuiString& name)
{
    const CDuiString stem = DeviceNamePart(name);
    for (const wchar_t* reserved : RESERVED_NAMES) {
        if (stem.CompareNoCase(reserved) == 0) {
            return true;
        }
    }
    if (stem.GetLength() != 4 || stem[3] < L'1' || stem[3] > L'9') {
        return false;
    }
    for (const wchar_t* reserved : NUMBERED_RESERVED_NAMES) {
        if (stem.Left(3).CompareNoCase(reserved) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool IsBareFileName(const CDuiString& name)
{
    return !name.IsEmpty() && name.Find(L'\\') < 0 && name.Find(L'/') < 0 && name.Find(L':') < 0 &&
           name.Find(L"..") < 0 && !IsDosDeviceName(name);
}
