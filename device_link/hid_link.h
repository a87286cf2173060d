#pragma once
// One HID interface of the machine, opened or not: enumeration of the HID
// class, open and reopen, capabilities, one overlapped report in or out with a
// time-out and a stop signal, and decoding of an input report into usages.
// Everything reaches the system through the HID seam (hid_seam.h).

#include <atomic>
#include <string>
#include <vector>

#include "device_link/hid_seam.h"

// One decoded control of a report: a button entry (usage range and the usages
// down) or a value entry (raw and scaled value); IsButton says which.
struct HidData {
    bool IsButton = false;
    USAGE UsagePage = 0;
    NTSTATUS Status = 0;  // the HID parser's last status for this entry
    ULONG ReportId = 0;
    bool IsDataSet = false;  // a report with this id has been decoded
    struct {
        ULONG UsageMin = 0;
        ULONG UsageMax = 0;
        ULONG MaxUsageLength = 0;
        // The usages down, in order, ended by a 0 when fewer than the length.
        std::vector<USAGE> Usages;
    } ButtonData;
    struct {
        USAGE Usage = 0;
        ULONG Value = 0;
        LONG ScaledValue = 0;
    } ValueData;
};

// What the link keeps per report kind (input, output, feature).
struct HidReportKindState {
    std::vector<BYTE> Buffer;  // the kind's report length, zero-filled
    std::vector<HidData> Data;
    std::vector<HIDP_BUTTON_CAPS> ButtonCaps;
    std::vector<HIDP_VALUE_CAPS> ValueCaps;
};

// How an interface is opened: the access asked for, overlapped I/O and
// whether others may write to it meanwhile.
struct HidOpenMode {
    bool Read = false;
    bool Write = false;
    bool Overlapped = false;
    bool Exclusive = false;
};

// A device's command and notification links: read, write, overlapped, shared.
constexpr HidOpenMode HID_OPEN_DEVICE_LINK = {true, true, true, false};
// The scan's probe only reads the attributes and capabilities.
constexpr HidOpenMode HID_OPEN_PROBE = {true, false, true, false};

// The step of the link that failed last, as hidapi's hid_error keeps it.
enum class HidLinkStep {
    None,
    Open,          // the path did not open
    LoadCaps,      // the capabilities could not be read
    StartRead,     // the read request was refused
    StartWrite,    // the write request was refused
    ReadTimedOut,  // no report within the time-out
    WriteTimedOut,
    Stopped,       // the stop event ended the wait
    ReadResult,    // the read completed with a failure
    WriteResult,
};

struct HidLinkFailure {
    HidLinkStep Step = HidLinkStep::None;
    // The system's last error at that step; WAIT_TIMEOUT for a time-out.
    DWORD Code = 0;
};

// The step's name for the log ("read timed out").
const wchar_t* HidLinkStepName(HidLinkStep step);

constexpr size_t HID_LINK_PATH_CAPACITY = 260;  // 259 characters and the terminator
constexpr DWORD HID_LINK_INFINITE = INFINITE;

struct HidLink {
    HidLink() = default;
    HidLink(const HidLink&) = delete;
    HidLink& operator=(const HidLink&) = delete;

    // Filled by one enumeration pass and stepped through with the cursor.
    std::vector<std::wstring> Paths;
    size_t PathCursor = 0;

    HidOpenMode Mode;

    HANDLE Handle = nullptr;  // null while closed
    wchar_t Path[HID_LINK_PATH_CAPACITY] = {};
    PHIDP_PREPARSED_DATA PreparsedData = nullptr;
    HIDP_CAPS Caps = {};
    HIDD_ATTRIBUTES Attributes = {};
    HidReportKindState Input;
    HidReportKindState Output;
    HidReportKindState Feature;
    ULONG InterfaceNumber = 0;
    ULONG CollectionNumber = 0;

    // Auto-reset, created unsignalled by HidLinkInit.
    HANDLE ReadDone = nullptr;
    HANDLE WriteDone = nullptr;
    HANDLE Stop = nullptr;
    // The records of the one read and the one write that may be in progress.
    OVERLAPPED ReadRequest = {};
    OVERLAPPED WriteRequest = {};
    // Set by the reading or writing thread, watched by a closing thread.
    std::atomic<bool> ReadPending{false};
    std::atomic<bool> WritePending{false};
    // Set once the handle and capabilities are loaded; a close clears it
    // before it settles pending I/O, so a request that starts afterwards
    // fails without touching either.
    std::atomic<bool> IoAllowed{false};
    // Why the last open or transfer failed; None after one that succeeded.
    // Written by the thread using the link (under its channel's io lock).
    HidLinkFailure LastFailure;
};

void HidLinkInit(HidLink& link);
// Settles pending I/O, frees the capabilities, closes the handle, frees the
// path list and closes the events; the owner calls it once, when it goes.
void HidLinkRelease(HidLink& link);

// Enumeration of the machine's HID interfaces into the link's path list.
bool HidLinkBeginEnum(HidLink& link);
const wchar_t* HidLinkNextPath(HidLink& link);  // null after the last path
void HidLinkFreePaths(HidLink& link);
bool HidLinkEnumeratePaths(HidLink& link);

bool HidLinkOpen(HidLink& link, const wchar_t* path, HidOpenMode mode);
bool HidLinkReopen(HidLink& link);
// Opens the path read-only for its attributes and capabilities, then closes.
bool HidLinkProbe(HidLink& link, const wchar_t* path, HIDD_ATTRIBUTES& attributes,
                  HIDP_CAPS& caps);
// Path and flags survive, so HidLinkReopen opens the same interface again.
void HidLinkClose(HidLink& link);
bool HidLinkLoadCaps(HidLink& link);
void HidLinkFreeCaps(HidLink& link);

// One overlapped report; false on a failed request, a stop, a time-out or a
// failed completion, with bytesOut 0. No request is left in progress.
bool HidLinkReadReport(HidLink& link, BYTE* buffer, DWORD length, DWORD timeoutMs,
                       DWORD* bytesOut);
bool HidLinkWriteReport(HidLink& link, const BYTE* buffer, DWORD length, DWORD timeoutMs,
                        DWORD* bytesOut);

// One output report outside the overlapped path, at the caller's length.
bool HidLinkSetOutputReport(HidLink& link, BYTE* report, ULONG length);

// Decodes a report into the entries whose report id is its first byte; false
// at the first value entry that cannot be read.
bool HidLinkUnpackInput(HidData* entries, size_t count, const BYTE* report, ULONG reportLength,
                        HIDP_REPORT_TYPE reportKind, PHIDP_PREPARSED_DATA preparsedData);

// Whether a path still opens (no access asked): how removal is noticed.
bool HidLinkPathPresent(const wchar_t* path);
