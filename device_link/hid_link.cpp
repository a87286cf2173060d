/*
 * Runs a HID interface from finding its path to decoding its reports, with system calls for the
 * device going through the seam. HidLinkInit must come first, since transfers and closing rely on
 * its events; HidLinkOpen then stores path and mode and leaves the work to HidLinkReopen. Reads
 * and writes share TransferReport, which keeps a pending mark up while it uses the handle. A close
 * clears IoAllowed, waits for those marks and only then frees the capabilities and the handle, so
 * it may come from another thread than the transfer.
 */
#include "device_link/hid_link.h"

#include <cstddef>
#include <cwchar>

#include "device_link/hid_path.h"

namespace {

// DIGCF_PRESENT leaves out interfaces that are not plugged in now; DIGCF_DEVICEINTERFACE makes the
// GUID stand for an interface class instead of a setup class.
constexpr DWORD CLASS_DEVICE_FLAGS = DIGCF_PRESENT | DIGCF_DEVICEINTERFACE;  // 0x12
constexpr size_t FIRST_PATH_CAPACITY = 8;

// The detail record's size field names the fixed part of the record as this
// build lays it out: 6 on i686, 8 on x86_64; Windows refuses anything else.
static_assert(sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) ==
                  (sizeof(void*) == 8 ? 8u : 6u),
              "detail record size differs from what SetupAPI checks");

// Nulling the handle makes a second call do nothing.
void CloseEvent(HANDLE& event)
{
    if (event != nullptr) {
        CloseHandle(event);
        event = nullptr;
    }
}

// Wakes a pending read or write and returns once its request is completed.
// The stop signal is repeated until the flags clear, since a request that
// started just after the first signal consumed it must be woken as well; the
// signal is then withdrawn so that it cannot fail the next request.
void SettlePendingIo(HidLink& link)
{
    while (link.ReadPending.load() || link.WritePending.load()) {
        SetEvent(link.Stop);
        // Gives the thread in TransferReport time to cancel its request and clear its mark.
        Sleep(1);
    }
    // A link that was released or never initialised has no event to reset.
    if (link.Stop != nullptr) {
        ResetEvent(link.Stop);
    }
}

// Leaves the capabilities alone; both callers free them first.
void CloseHandleOnly(HidLink& link)
{
    if (link.Handle != nullptr) {
        HidSeamCurrent().ClosePath(link.Handle);
        link.Handle = nullptr;
    }
}

// Asks for the record's size, then reads the record into a buffer of that size. On false the path
// is unchanged.
bool ReadDetailPath(HDEVINFO deviceSet, SP_DEVICE_INTERFACE_DATA& interfaceData,
                    std::wstring& path)
{
    const HidSeam& seam = HidSeamCurrent();
    DWORD requiredSize = 0;
    // The size query fails with ERROR_INSUFFICIENT_BUFFER by design.
    seam.GetInterfaceDetail(deviceSet, &interfaceData, nullptr, 0, &requiredSize);
    // Also catches a query that failed outright and left the size at 0.
    if (requiredSize < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        return false;
    }
    std::vector<BYTE> record(requiredSize, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(record.data());
    // The size of the fixed part, not of the whole allocation.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!seam.GetInterfaceDetail(deviceSet, &interfaceData, detail, requiredSize, nullptr)) {
        return false;
    }
    // The path starts right after the size field, at offset 4: a record of 204 bytes has room for
    // 100 characters. The bound keeps wcsnlen inside the record even without a terminator.
    const size_t pathCapacity =
        (requiredSize - offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath)) / sizeof(wchar_t);
    path.assign(detail->DevicePath, wcsnlen(detail->DevicePath, pathCapacity));
    return true;
}

// Room grows by doubling: 8 paths, then 16, then 32.
void AppendPath(std::vector<std::wstring>& paths, std::wstring path)
{
    if (paths.size() == paths.capacity()) {
        paths.reserve(paths.empty() ? FIRST_PATH_CAPACITY : paths.capacity() * 2);
    }
    paths.push_back(std::move(path));
}

// The usages a value capability stands for: its range, or its one usage. A
// range whose maximum lies below its minimum names none.
size_t ValueUsageCount(const HIDP_VALUE_CAPS& cap)
{
    if (!cap.IsRange) {
        return 1;
    }
    // Both ends belong to the range, so 0x30 to 0x32 gives 3.
    return cap.Range.UsageMax >= cap.Range.UsageMin ? cap.Range.UsageMax - cap.Range.UsageMin + 1u : 0;
}

// Every capability of one kind (usage page, collection and usage 0: all).
template <typename Caps, typename Reader>
void ReadCapsList(std::vector<Caps>& list, USHORT expected, Reader read)
{
    // Sized before the call, because the reader writes straight into the list.
    list.assign(expected, Caps{});
    USHORT count = expected;
    if (count > 0 && read(list.data(), &count) != HIDP_STATUS_SUCCESS) {
        count = 0;
    }
    // The reader may report fewer entries than expected, and the surplus is dropped. A larger
    // count is cut to the expected one, so the list never grows past what was handed out.
    list.resize(count < expected ? count : expected);
}

// Builds the entries that HidLinkUnpackInput can fill later: one per button capability, whole
// range included, followed by one per single value usage. Two button ranges and a value range of
// three usages make five entries.
void LoadReportKind(HidReportKindState& kind, HIDP_REPORT_TYPE reportType, USHORT reportLength,
                    USHORT buttonCapCount, USHORT valueCapCount,
                    PHIDP_PREPARSED_DATA preparsedData)
{
    const HidSeam& seam = HidSeamCurrent();
    kind.Buffer.assign(reportLength, 0);

    ReadCapsList(kind.ButtonCaps, buttonCapCount, [&](HIDP_BUTTON_CAPS* caps, USHORT* count) {
        return seam.GetSpecificButtonCaps(reportType, 0, 0, 0, caps, count, preparsedData);
    });
    ReadCapsList(kind.ValueCaps, valueCapCount, [&](HIDP_VALUE_CAPS* caps, USHORT* count) {
        return seam.GetSpecificValueCaps(reportType, 0, 0, 0, caps, count, preparsedData);
    });

    size_t valueUsageCount = 0;
    for (const HIDP_VALUE_CAPS& cap : kind.ValueCaps) {
        valueUsageCount += ValueUsageCount(cap);
    }
    kind.Data.clear();
    kind.Data.reserve(kind.ButtonCaps.size() + valueUsageCount);

    for (const HIDP_BUTTON_CAPS& cap : kind.ButtonCaps) {
        HidData entry;
        entry.IsButton = true;
        entry.Status = HIDP_STATUS_SUCCESS;
        entry.UsagePage = cap.UsagePage;
        entry.ReportId = cap.ReportID;
        // A single usage becomes a range of one, so decoding needs only one comparison.
        entry.ButtonData.UsageMin = cap.IsRange ? cap.Range.UsageMin : cap.NotRange.Usage;
        entry.ButtonData.UsageMax = cap.IsRange ? cap.Range.UsageMax : cap.NotRange.Usage;
        entry.ButtonData.MaxUsageLength =
            seam.MaxUsageListLength(reportType, cap.UsagePage, preparsedData);
        // The size of this list is the capacity that DecodeButtonEntry offers the parser, so it
        // must stay at this length.
        entry.ButtonData.Usages.assign(entry.ButtonData.MaxUsageLength, 0);
        kind.Data.push_back(std::move(entry));
    }
    for (const HIDP_VALUE_CAPS& cap : kind.ValueCaps) {
        const ULONG first = cap.IsRange ? cap.Range.UsageMin : cap.NotRange.Usage;
        const ULONG count = static_cast<ULONG>(ValueUsageCount(cap));
        // The counter is wider than a USAGE: a range from 0xFFFE to 0xFFFF ends at 0x10000, which
        // 16 bits could not reach. A count of 0 adds no entry.
        for (ULONG usage = first; usage < first + count; ++usage) {
            HidData entry;
            entry.Status = HIDP_STATUS_SUCCESS;
            entry.UsagePage = cap.UsagePage;
            entry.ReportId = cap.ReportID;
            entry.ValueData.Usage = static_cast<USAGE>(usage);
            kind.Data.push_back(std::move(entry));
        }
    }
}

// Pointers into Data are invalid afterwards. The vectors keep their memory for the next load.
void FreeReportKind(HidReportKindState& kind)
{
    kind.Buffer.clear();
    kind.Data.clear();
    kind.ButtonCaps.clear();
    kind.ValueCaps.clear();
}

// One overlapped request with the link's stop event and a time-out. The
// request is never left running: a stop or a time-out cancels it and waits for
// its completion before the record and the buffer go out of scope.
// The failure of a transfer from how its wait ended.
HidLinkFailure TransferFailure(bool isRead, bool started, DWORD waited, DWORD lastError)
{
    if (!started) {
        return {isRead ? HidLinkStep::StartRead : HidLinkStep::StartWrite, lastError};
    }
    // A time-out sets no last error, so the wait's own result serves as the code.
    if (waited == WAIT_TIMEOUT) {
        return {isRead ? HidLinkStep::ReadTimedOut : HidLinkStep::WriteTimedOut, WAIT_TIMEOUT};
    }
    // The stop event comes first in the wait, hence WAIT_OBJECT_0.
    if (waited == WAIT_OBJECT_0) {
        return {HidLinkStep::Stopped, waited};
    }
    // What remains is a request that completed with a failure, or a wait that itself failed.
    return {isRead ? HidLinkStep::ReadResult : HidLinkStep::WriteResult, lastError};
}

// A read and a write may run side by side, as each has its own mark, event and record. Two reads,
// or two writes, at once would share them and must be kept apart by the caller.
bool TransferReport(HidLink& link, bool isRead, BYTE* buffer, DWORD length, DWORD timeoutMs,
                    DWORD* bytesOut)
{
    const HidSeam& seam = HidSeamCurrent();
    std::atomic<bool>& pending = isRead ? link.ReadPending : link.WritePending;
    const HANDLE doneEvent = isRead ? link.ReadDone : link.WriteDone;
    if (bytesOut != nullptr) {
        *bytesOut = 0;
    }
    // Marked pending before the open state is looked at, as a close clears
    // that state before it looks at the marks: either the close waits for
    // this request, or this request sees the link closed.
    pending.store(true);
    if (!link.IoAllowed.load()) {
        // Nothing was sent, but the failure is filed under the start step with an invalid handle
        // as its code.
        link.LastFailure = TransferFailure(isRead, false, WAIT_FAILED, ERROR_INVALID_HANDLE);
        pending.store(false);
        return false;
    }
    // The record lives in the link, not on this thread's stack: a reader that
    // is ended by force leaves a request the system may still complete.
    OVERLAPPED& overlapped = isRead ? link.ReadRequest : link.WriteRequest;
    // Cleared for each request, so nothing of the previous one is carried over.
    overlapped = OVERLAPPED{};
    overlapped.hEvent = doneEvent;
    const BOOL started = isRead ? seam.ReadReport(link.Handle, buffer, length, &overlapped)
                                : seam.WriteReport(link.Handle, buffer, length, &overlapped);
    bool completed = false;
    // FALSE with ERROR_IO_PENDING is the normal start of an overlapped request. One that completes
    // at once takes the same way through the wait below.
    const bool inProgress = started || GetLastError() == ERROR_IO_PENDING;
    DWORD waited = WAIT_FAILED;
    // Taken before the wait, whose calls may change it; it is the code reported when the request
    // was refused.
    DWORD lastError = GetLastError();
    if (inProgress) {
        waited = seam.WaitForRequest(link.Handle, link.Stop, doneEvent, timeoutMs);
        DWORD transferred = 0;
        if (waited == WAIT_OBJECT_0 + 1) {
            // The done event has fired, so asking to wait costs nothing here; the call fetches the
            // outcome and the byte count.
            completed = seam.GetRequestResult(link.Handle, &overlapped, &transferred, TRUE) != FALSE;
            lastError = GetLastError();
            if (bytesOut != nullptr) {
                *bytesOut = completed ? transferred : 0;
            }
        } else {
            // Saved before the cancel can overwrite it.
            lastError = GetLastError();
            seam.CancelRequests(link.Handle, &overlapped);
            // Cancelling only asks for an end. This call blocks until the system has let go of the
            // buffer and the record; its result is not used, so the byte count stays 0.
            seam.GetRequestResult(link.Handle, &overlapped, &transferred, TRUE);
        }
    }
    link.LastFailure = completed ? HidLinkFailure{} : TransferFailure(isRead, inProgress, waited, lastError);
    // Must stay the last use of the link: once both marks are clear, a closing thread goes on to
    // free the handle.
    pending.store(false);
    return completed;
}

// The parser returns every usage down on the entry's usage page, so those outside the entry's own
// range are filtered out. With the range 1 to 3 and room for three, the usages 2 and 5 end as 2,
// 0, 0.
void DecodeButtonEntry(HidData& entry, const BYTE* report, ULONG reportLength,
                       HIDP_REPORT_TYPE reportKind, PHIDP_PREPARSED_DATA preparsedData)
{
    std::vector<USAGE>& usages = entry.ButtonData.Usages;
    // Goes in as the room in the list and comes back as the number of usages found.
    ULONG usageCount = static_cast<ULONG>(usages.size());
    entry.Status = HidSeamCurrent().GetUsages(reportKind, entry.UsagePage, 0, usages.data(),
                                              &usageCount, preparsedData,
                                              reinterpret_cast<char*>(const_cast<BYTE*>(report)),
                                              reportLength);
    // After a failure the entry shows no usage down, while Status keeps the reason.
    if (entry.Status != HIDP_STATUS_SUCCESS || usageCount > usages.size()) {
        usageCount = 0;
    }
    size_t kept = 0;
    for (ULONG index = 0; index < usageCount; ++index) {
        const USAGE usage = usages[index];
        if (usage >= entry.ButtonData.UsageMin && usage <= entry.ButtonData.UsageMax) {
            // Packs the list in place; kept never runs ahead of index, so no unread usage is
            // overwritten.
            usages[kept++] = usage;
        }
    }
    // Clears the rest, so that neither filtered usages nor those of an earlier report remain.
    for (; kept < usages.size(); ++kept) {
        usages[kept] = 0;
    }
}

// Only an unreadable raw value counts as failure.
bool DecodeValueEntry(HidData& entry, const BYTE* report, ULONG reportLength,
                      HIDP_REPORT_TYPE reportKind, PHIDP_PREPARSED_DATA preparsedData)
{
    const HidSeam& seam = HidSeamCurrent();
    char* reportBytes = reinterpret_cast<char*>(const_cast<BYTE*>(report));
    entry.Status = seam.GetUsageValue(reportKind, entry.UsagePage, 0, entry.ValueData.Usage,
                                      &entry.ValueData.Value, preparsedData, reportBytes,
                                      reportLength);
    if (entry.Status != HIDP_STATUS_SUCCESS) {
        return false;
    }
    // A failed scaling shows in Status alone; the raw value still stands.
    entry.Status = seam.GetScaledUsageValue(reportKind, entry.UsagePage, 0,
                                            entry.ValueData.Usage, &entry.ValueData.ScaledValue,
                                            preparsedData, reportBytes, reportLength);
    return true;
}

}  // namespace

const wchar_t* HidLinkStepName(HidLinkStep step)
{
    switch (step) {
    case HidLinkStep::None: return L"no failure";
    case HidLinkStep::Open: return L"open";
    case HidLinkStep::LoadCaps: return L"capabilities";
    case HidLinkStep::StartRead: return L"read request";
    case HidLinkStep::StartWrite: return L"write request";
    case HidLinkStep::ReadTimedOut: return L"read timed out";
    case HidLinkStep::WriteTimedOut: return L"write timed out";
    case HidLinkStep::Stopped: return L"stopped";
    case HidLinkStep::ReadResult: return L"read";
    case HidLinkStep::WriteResult: return L"write";
    }
    // Reached only by a value outside the enumeration. Without a default label, a compiler that
    // checks switches can point out a step that has no name yet.
    return L"unknown";
}

// Meant for a link that holds no open handle and no events: those fields are overwritten, not
// closed.
void HidLinkInit(HidLink& link)
{
    link.Paths.clear();
    link.PathCursor = 0;
    link.Mode = HidOpenMode{};
    link.Handle = nullptr;
    link.Path[0] = L'\0';
    HidLinkFreeCaps(link);
    link.InterfaceNumber = link.CollectionNumber = 0;
    // Auto-reset means that the wait which sees the signal also consumes it, so a finished request
    // does not seem to complete the next one.
    link.ReadDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    link.WriteDone = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    link.Stop = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    link.ReadPending.store(false);
    link.WritePending.store(false);
    link.IoAllowed.store(false);
}

void HidLinkRelease(HidLink& link)
{
    // Comes first, because settling a pending request still needs the events closed below.
    HidLinkClose(link);
    HidLinkFreePaths(link);
    CloseEvent(link.ReadDone);
    CloseEvent(link.WriteDone);
    CloseEvent(link.Stop);
}

// True means that the listing worked, even if it found no path.
bool HidLinkBeginEnum(HidLink& link)
{
    link.PathCursor = 0;
    return HidLinkEnumeratePaths(link);
}

// The pointer belongs to the path list and is valid until the list is filled again or freed.
const wchar_t* HidLinkNextPath(HidLink& link)
{
    if (link.PathCursor >= link.Paths.size()) {
        return nullptr;
    }
    return link.Paths[link.PathCursor++].c_str();
}

void HidLinkFreePaths(HidLink& link)
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::wstring>().swap(link.Paths);
    link.PathCursor = 0;
}

bool HidLinkEnumeratePaths(HidLink& link)
{
    const HidSeam& seam = HidSeamCurrent();
    GUID hidGuid = {};
    seam.GetHidGuid(&hidGuid);
    // The old list goes before the class is opened, so a failure leaves an empty list, not a stale
    // one.
    HidLinkFreePaths(link);
    const HDEVINFO deviceSet = seam.GetClassDevices(&hidGuid, CLASS_DEVICE_FLAGS);
    if (deviceSet == INVALID_HANDLE_VALUE) {
        return false;
    }
    SP_DEVICE_INTERFACE_DATA interfaceData = {};
    // SetupAPI checks this size and refuses the record without it.
    interfaceData.cbSize = sizeof(interfaceData);
    for (DWORD member = 0; seam.EnumInterfaces(deviceSet, &hidGuid, member, &interfaceData);
         ++member) {
        // An interface unplugged between the listing and its detail read is
        // skipped; the rest of the machine's interfaces are still wanted.
        std::wstring path;
        if (ReadDetailPath(deviceSet, interfaceData, path)) {
            AppendPath(link.Paths, std::move(path));
        }
    }
    // The set must outlive the last detail read, and the loop has no early exit that would skip
    // this call.
    seam.DestroyDeviceList(deviceSet);
    return true;
}

bool HidLinkOpen(HidLink& link, const wchar_t* path, HidOpenMode mode)
{
    // A path of 259 characters still fits with its terminator; one of 260 is refused. The link is
    // then closed, but Path and Mode keep their former values.
    if (path == nullptr || wcslen(path) >= HID_LINK_PATH_CAPACITY) {
        HidLinkClose(link);
        return false;
    }
    wcscpy(link.Path, path);
    link.Mode = mode;
    return HidLinkReopen(link);
}

// The caller's two records are written only on success. The link must not be in use for a device,
// as the probe closes it and replaces its path and mode.
bool HidLinkProbe(HidLink& link, const wchar_t* path, HIDD_ATTRIBUTES& attributes,
                  HIDP_CAPS& caps)
{
    if (!HidLinkOpen(link, path, HID_OPEN_PROBE)) {
        return false;
    }
    attributes = link.Attributes;
    // Copied before the close, which zeroes link.Caps.
    caps = link.Caps;
    HidLinkClose(link);
    return true;
}

// Needs only the stored path and mode, and closes whatever is open first, so it also serves to
// restart a link that has failed.
bool HidLinkReopen(HidLink& link)
{
    HidLinkClose(link);
    const DWORD access = (link.Mode.Read ? GENERIC_READ : 0) | (link.Mode.Write ? GENERIC_WRITE : 0);
    // Exclusive shuts out other writers but still admits readers.
    const DWORD share = link.Mode.Exclusive ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    const DWORD flags = link.Mode.Overlapped ? FILE_FLAG_OVERLAPPED : 0;
    const HANDLE handle = HidSeamCurrent().OpenPath(link.Path, access, share, flags);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        link.LastFailure = {HidLinkStep::Open, GetLastError()};
        link.Handle = nullptr;
        return false;
    }
    link.Handle = handle;
    if (!HidLinkLoadCaps(link)) {
        link.LastFailure = {HidLinkStep::LoadCaps, GetLastError()};
        // Loading may have stopped halfway with the preparsed data already obtained, so it is
        // freed here.
        HidLinkFreeCaps(link);
        CloseHandleOnly(link);
        return false;
    }
    link.LastFailure = {};
    // Set last, so that a transfer can start only when both the handle and the capabilities are
    // ready.
    link.IoAllowed.store(true);
    return true;
}

void HidLinkClose(HidLink& link)
{
    // Has to precede the settling; otherwise new requests could keep starting while the close
    // waits.
    link.IoAllowed.store(false);
    SettlePendingIo(link);
    HidLinkFreeCaps(link);
    CloseHandleOnly(link);
}

// On false, data may already be held; the caller frees it with HidLinkFreeCaps.
bool HidLinkLoadCaps(HidLink& link)
{
    const HidSeam& seam = HidSeamCurrent();
    if (!seam.GetPreparsedData(link.Handle, &link.PreparsedData)) {
        // Makes sure that HidLinkFreeCaps does not free a pointer the failed call may have left.
        link.PreparsedData = nullptr;
        return false;
    }
    link.Attributes = {};
    // The structure must carry its own size before the call.
    link.Attributes.Size = sizeof(link.Attributes);
    if (!seam.GetAttributes(link.Handle, &link.Attributes) ||
        seam.GetCaps(link.PreparsedData, &link.Caps) != HIDP_STATUS_SUCCESS) {
        return false;
    }
    const HIDP_CAPS& caps = link.Caps;
    LoadReportKind(link.Input, HidP_Input, caps.InputReportByteLength,
                   caps.NumberInputButtonCaps, caps.NumberInputValueCaps, link.PreparsedData);
    LoadReportKind(link.Output, HidP_Output, caps.OutputReportByteLength,
                   caps.NumberOutputButtonCaps, caps.NumberOutputValueCaps, link.PreparsedData);
    LoadReportKind(link.Feature, HidP_Feature, caps.FeatureReportByteLength,
                   caps.NumberFeatureButtonCaps, caps.NumberFeatureValueCaps, link.PreparsedData);
    // Neither number is in the capabilities; both are read from the path text.
    link.InterfaceNumber = ParseMiFromPath(link.Path);
    link.CollectionNumber = ParseColFromPath(link.Path);
    return true;
}

// Can be called again without effect, since the preparsed pointer is nulled. Attributes and the
// interface and collection numbers stay as last loaded.
void HidLinkFreeCaps(HidLink& link)
{
    FreeReportKind(link.Input);
    FreeReportKind(link.Output);
    FreeReportKind(link.Feature);
    if (link.PreparsedData != nullptr) {
        HidSeamCurrent().FreePreparsedData(link.PreparsedData);
        link.PreparsedData = nullptr;
    }
    link.Caps = {};
}

bool HidLinkReadReport(HidLink& link, BYTE* buffer, DWORD length, DWORD timeoutMs,
                       DWORD* bytesOut)
{
    return TransferReport(link, true, buffer, length, timeoutMs, bytesOut);
}

bool HidLinkWriteReport(HidLink& link, const BYTE* buffer, DWORD length, DWORD timeoutMs,
                        DWORD* bytesOut)
{
    // WriteFile only reads the buffer; the shared transfer takes it as writable.
    return TransferReport(link, false, const_cast<BYTE*>(buffer), length, timeoutMs, bytesOut);
}

// A closed link gives false without reaching the device, and LastFailure is not updated in either
// case.
bool HidLinkSetOutputReport(HidLink& link, BYTE* report, ULONG length)
{
    return link.IoAllowed.load() &&
           HidSeamCurrent().SetOutputReport(link.Handle, report, length) != FALSE;
}

bool HidLinkUnpackInput(HidData* entries, size_t count, const BYTE* report, ULONG reportLength,
                        HIDP_REPORT_TYPE reportKind, PHIDP_PREPARSED_DATA preparsedData)
{
    // Nothing to decode counts as success, and the entries keep what they held.
    if (entries == nullptr || report == nullptr || reportLength == 0) {
        return true;
    }
    const ULONG reportId = report[0];
    for (size_t index = 0; index < count; ++index) {
        HidData& entry = entries[index];
        // Entries of other report ids keep the values of their own last report.
        if (entry.ReportId != reportId) {
            continue;
        }
        if (entry.IsButton) {
            DecodeButtonEntry(entry, report, reportLength, reportKind, preparsedData);
        } else if (!DecodeValueEntry(entry, report, reportLength, reportKind, preparsedData)) {
            // Entries after this one stay undecoded. A button entry that fails does not stop the
            // loop; it only ends up with no usage down.
            return false;
        }
        entry.IsDataSet = true;
    }
    return true;
}

bool HidLinkPathPresent(const wchar_t* path)
{
    const HidSeam& seam = HidSeamCurrent();
    // A handle without access is enough, because only the success of the opening matters; it is
    // closed again at once.
    const HANDLE handle = seam.OpenPath(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, 0);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        return false;
    }
    seam.ClosePath(handle);
    return true;
}
