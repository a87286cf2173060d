#pragma once
// The one place where the HID link meets the operating system. Every SetupAPI,
// file and HID parser call of the link goes through this table, so that the
// in-process device emulator can stand where Windows' HID stack stands while
// the link code above stays the shipped code. The Windows table is installed
// until someone installs another.

#include <windows.h>

#include <setupapi.h>

extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}

struct HidSeam {
    // HID class enumeration (SetupAPI's meaning and error codes).
    void (*GetHidGuid)(GUID* hidGuid);
    HDEVINFO (*GetClassDevices)(const GUID* classGuid, DWORD flags);
    BOOL (*EnumInterfaces)(HDEVINFO deviceSet, const GUID* classGuid, DWORD memberIndex,
                           SP_DEVICE_INTERFACE_DATA* interfaceData);
    BOOL (*GetInterfaceDetail)(HDEVINFO deviceSet, SP_DEVICE_INTERFACE_DATA* interfaceData,
                               SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail, DWORD detailSize,
                               DWORD* requiredSize);
    BOOL (*DestroyDeviceList)(HDEVINFO deviceSet);

    // The interface as a file: CreateFileW's access, sharing and flag bits.
    HANDLE (*OpenPath)(const wchar_t* path, DWORD access, DWORD share, DWORD flags);
    BOOL (*ClosePath)(HANDLE file);
    BOOL (*ReadReport)(HANDLE file, void* buffer, DWORD length, OVERLAPPED* overlapped);
    BOOL (*WriteReport)(HANDLE file, const void* buffer, DWORD length, OVERLAPPED* overlapped);
    // Waits for the stop event (WAIT_OBJECT_0) or the request's done event
    // (WAIT_OBJECT_0 + 1), as WaitForMultipleObjects on the two would. The
    // file names whose request is awaited.
    DWORD (*WaitForRequest)(HANDLE file, HANDLE stopEvent, HANDLE doneEvent, DWORD timeoutMs);
    // Cancels the requests the calling thread issued on the file.
    // Cancels the request of that record, whichever thread issued it.
    BOOL (*CancelRequests)(HANDLE file, OVERLAPPED* request);
    BOOL (*GetRequestResult)(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, BOOL wait);
    // One output report outside the overlapped path, at the caller's length.
    BOOLEAN (*SetOutputReport)(HANDLE file, void* report, ULONG length);

    // HidD_ queries on an open file.
    BOOLEAN (*GetPreparsedData)(HANDLE file, PHIDP_PREPARSED_DATA* preparsedData);
    BOOLEAN (*FreePreparsedData)(PHIDP_PREPARSED_DATA preparsedData);
    BOOLEAN (*GetAttributes)(HANDLE file, HIDD_ATTRIBUTES* attributes);

    // HidP_ parsing over the preparsed data.
    NTSTATUS (*GetCaps)(PHIDP_PREPARSED_DATA preparsedData, HIDP_CAPS* caps);
    NTSTATUS (*GetSpecificButtonCaps)(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                      USHORT linkCollection, USAGE usage, HIDP_BUTTON_CAPS* caps,
                                      USHORT* capsLength, PHIDP_PREPARSED_DATA preparsedData);
    NTSTATUS (*GetSpecificValueCaps)(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                     USHORT linkCollection, USAGE usage, HIDP_VALUE_CAPS* caps,
                                     USHORT* capsLength, PHIDP_PREPARSED_DATA preparsedData);
    ULONG (*MaxUsageListLength)(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                PHIDP_PREPARSED_DATA preparsedData);
    NTSTATUS (*GetUsages)(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT linkCollection,
                          USAGE* usageList, ULONG* usageLength, PHIDP_PREPARSED_DATA preparsedData,
                          char* report, ULONG reportLength);
    NTSTATUS (*GetUsageValue)(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT linkCollection,
                              USAGE usage, ULONG* value, PHIDP_PREPARSED_DATA preparsedData,
                              char* report, ULONG reportLength);
    NTSTATUS (*GetScaledUsageValue)(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                                    USHORT linkCollection, USAGE usage, LONG* value,
                                    PHIDP_PREPARSED_DATA preparsedData, char* report,
                                    ULONG reportLength);
};

// The table in use; the Windows table unless another was installed.
const HidSeam& HidSeamCurrent();

// Puts a table in place (null restores Windows') and returns the one that was
// in use. Install before any link is opened: handles do not cross tables.
const HidSeam* HidSeamInstall(const HidSeam* seam);

// The table that reaches the real HID stack.
const HidSeam& WindowsHidSeam();
