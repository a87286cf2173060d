// The HID seam over the real SetupAPI, kernel32 and hid.dll. Only plain
// forwarding lives here: the link's own logic stays above the seam.

#include "device_link/hid_seam.h"

namespace {

void WinGetHidGuid(GUID* hidGuid)
{
    HidD_GetHidGuid(hidGuid);
}

// Failure is INVALID_HANDLE_VALUE, not null. A valid set has to go back through DestroyDeviceList.
HDEVINFO WinGetClassDevices(const GUID* classGuid, DWORD flags)
{
    return SetupDiGetClassDevsW(classGuid, nullptr, nullptr, flags);
}

// Callers count memberIndex up from 0 until the call fails with ERROR_NO_MORE_ITEMS. The cbSize of
// interfaceData must be set beforehand.
BOOL WinEnumInterfaces(HDEVINFO deviceSet, const GUID* classGuid, DWORD memberIndex,
                       SP_DEVICE_INTERFACE_DATA* interfaceData)
{
    return SetupDiEnumDeviceInterfaces(deviceSet, nullptr, classGuid, memberIndex, interfaceData);
}

// Usually called twice: with no buffer it fails with ERROR_INSUFFICIENT_BUFFER but reports the
// size, then it fills a buffer of that size. The detail's cbSize is that of the fixed structure,
// not of the buffer.
BOOL WinGetInterfaceDetail(HDEVINFO deviceSet, SP_DEVICE_INTERFACE_DATA* interfaceData,
                           SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail, DWORD detailSize,
                           DWORD* requiredSize)
{
    return SetupDiGetDeviceInterfaceDetailW(deviceSet, interfaceData, detail, detailSize,
                                            requiredSize, nullptr);
}

BOOL WinDestroyDeviceList(HDEVINFO deviceSet)
{
    return SetupDiDestroyDeviceInfoList(deviceSet);
}

HANDLE WinOpenPath(const wchar_t* path, DWORD access, DWORD share, DWORD flags)
{
    // OPEN_EXISTING, since a device interface can only be opened, not created. Failure gives
    // INVALID_HANDLE_VALUE.
    return CreateFileW(path, access, share, nullptr, OPEN_EXISTING, flags, nullptr);
}

BOOL WinClosePath(HANDLE file)
{
    return CloseHandle(file);
}

BOOL WinReadReport(HANDLE file, void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    // The null byte count is allowed only with an OVERLAPPED record; the count comes from
    // GetRequestResult. FALSE with ERROR_IO_PENDING means the read has started, and buffer and
    // record must then stay alive until it ends.
    return ReadFile(file, buffer, length, nullptr, overlapped);
}

BOOL WinWriteReport(HANDLE file, const void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    return WriteFile(file, buffer, length, nullptr, overlapped);
}

DWORD WinWaitForRequest(HANDLE, HANDLE stopEvent, HANDLE doneEvent, DWORD timeoutMs)
{
    // The order fixes the return value: stop is index 0 and done index 1. If both are signalled
    // the lower index is reported, so stop wins.
    const HANDLE events[2] = {stopEvent, doneEvent};
    return WaitForMultipleObjects(2, events, FALSE, timeoutMs);
}

BOOL WinCancelRequests(HANDLE file, OVERLAPPED* request)
{
    // Only asks for cancellation. The request may still be running on return, so its result must
    // be awaited before the record or buffer is reused.
    return CancelIoEx(file, request);
}

BOOL WinGetRequestResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, BOOL wait)
{
    // With wait FALSE a request still running fails with ERROR_IO_INCOMPLETE; with TRUE the call
    // blocks until it ends.
    return GetOverlappedResult(file, overlapped, transferred, wait);
}

BOOLEAN WinSetOutputReport(HANDLE file, void* report, ULONG length)
{
    return HidD_SetOutputReport(file, report, length);
}

BOOLEAN WinGetPreparsedData(HANDLE file, PHIDP_PREPARSED_DATA* preparsedData)
{
    // The data is allocated by the HID library and belongs to the caller until FreePreparsedData.
    return HidD_GetPreparsedData(file, preparsedData);
}

BOOLEAN WinFreePreparsedData(PHIDP_PREPARSED_DATA preparsedData)
{
    return HidD_FreePreparsedData(preparsedData);
}

BOOLEAN WinGetAttributes(HANDLE file, HIDD_ATTRIBUTES* attributes)
{
    // The Size field of attributes must be set before the call.
    return HidD_GetAttributes(file, attributes);
}

NTSTATUS WinGetCaps(PHIDP_PREPARSED_DATA preparsedData, HIDP_CAPS* caps)
{
    // Success is HIDP_STATUS_SUCCESS, which is not zero, so the HidP_ results must be compared
    // with that constant.
    return HidP_GetCaps(preparsedData, caps);
}

NTSTATUS WinGetSpecificButtonCaps(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                  USHORT linkCollection, USAGE usage, HIDP_BUTTON_CAPS* caps,
                                  USHORT* capsLength, PHIDP_PREPARSED_DATA preparsedData)
{
    // On entry capsLength is the capacity of caps in elements, on return the number filled in. A
    // zero usage page, collection or usage matches any.
    return HidP_GetSpecificButtonCaps(reportType, usagePage, linkCollection, usage, caps,
                                      capsLength, preparsedData);
}

NTSTATUS WinGetSpecificValueCaps(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                 USHORT linkCollection, USAGE usage, HIDP_VALUE_CAPS* caps,
                                 USHORT* capsLength, PHIDP_PREPARSED_DATA preparsedData)
{
    return HidP_GetSpecificValueCaps(reportType, usagePage, linkCollection, usage, caps,
                                     capsLength, preparsedData);
}

ULONG WinMaxUsageListLength(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                            PHIDP_PREPARSED_DATA preparsedData)
{
    // An upper bound for the list that GetUsages fills, useful for sizing it once.
    return HidP_MaxUsageListLength(reportType, usagePage, preparsedData);
}

NTSTATUS WinGetUsages(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT linkCollection,
                      USAGE* usageList, ULONG* usageLength, PHIDP_PREPARSED_DATA preparsedData,
                      char* report, ULONG reportLength)
{
    // Lists only the buttons that are on, so a released button shows by its absence. usageLength
    // is capacity on entry and count on return.
    return HidP_GetUsages(reportType, usagePage, linkCollection, usageList, usageLength,
                          preparsedData, report, reportLength);
}

NTSTATUS WinGetUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT linkCollection,
                          USAGE usage, ULONG* value, PHIDP_PREPARSED_DATA preparsedData,
                          char* report, ULONG reportLength)
{
    // Gives the raw field without sign extension; GetScaledUsageValue is the one that yields
    // signed values.
    return HidP_GetUsageValue(reportType, usagePage, linkCollection, usage, value, preparsedData,
                              report, reportLength);
}

NTSTATUS WinGetScaledUsageValue(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                USHORT linkCollection, USAGE usage, LONG* value,
                                PHIDP_PREPARSED_DATA preparsedData, char* report,
                                ULONG reportLength)
{
    return HidP_GetScaledUsageValue(reportType, usagePage, linkCollection, usage, value,
                                    preparsedData, report, reportLength);
}

}  // namespace

const HidSeam& WindowsHidSeam()
{
    // Entries are matched by position, so their order must follow the members of HidSeam. Swapping
    // WinDestroyDeviceList and WinClosePath would even compile, as both take one untyped handle
    // and return BOOL. Being static, the table keeps one address that HidSeamInstall can hand out.
    static const HidSeam seam = {
        WinGetHidGuid,        WinGetClassDevices,      WinEnumInterfaces,
        WinGetInterfaceDetail, WinDestroyDeviceList,   WinOpenPath,
        WinClosePath,         WinReadReport,           WinWriteReport,
        WinWaitForRequest,    WinCancelRequests,       WinGetRequestResult,
        WinSetOutputReport,   WinGetPreparsedData,     WinFreePreparsedData,
        WinGetAttributes,     WinGetCaps,              WinGetSpecificButtonCaps,
        WinGetSpecificValueCaps, WinMaxUsageListLength, WinGetUsages,
        WinGetUsageValue,     WinGetScaledUsageValue,
    };
    return seam;
}
