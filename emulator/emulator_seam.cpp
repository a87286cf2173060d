/*
 * Answers the HID seam's calls from a DeviceEmulator instead of from Windows. Calls that need the
 * bus take the current emulator from one atomic pointer and fail when none is installed; the
 * parsing calls work from a copied description and need no emulator. Two heap objects travel
 * through the host's opaque handles, a path list for an enumeration pass and a description for
 * preparsed data, each recognised by its magic number and released by its own call. A host
 * enumerates, reads a path, opens it, fetches the preparsed data and then parses reports with it.
 * The functions at the end switch the table in and out.
 */
#include "emulator/emulator_seam.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both structs begin with their magic, and the two values differ, so a handle of one kind passed
// to a call for the other is refused.
constexpr uint32_t SNAPSHOT_MAGIC = 0x51454E55;
constexpr uint32_t PREPARSED_MAGIC = 0x51505044;
// What a host is told to allocate for a usage list. EmuGetUsages writes at most one entry, so its
// answer fits.
constexpr ULONG NOTIFICATION_USAGE_LIST_LENGTH = 2;

// What the device set handle of one enumeration pass stands for.
struct EnumerationSnapshot {
    uint32_t Magic = SNAPSHOT_MAGIC;
    // The position in this list is the member index the host enumerates by. The list is filled
    // once, so a device that comes or goes during the pass does not shift the indexes.
    std::vector<std::wstring> Paths;
};

// What the preparsed data of an open emulated file stands for.
struct EmulatedPreparsedData {
    uint32_t Magic = PREPARSED_MAGIC;
    // A copy made when the data is requested, so the parsing calls do not go back to the emulator
    // or the file.
    InterfaceDescription Description;
};

// The pointer is not owned: the emulator must outlive its installation. As a local static it is
// set up on first use, whatever the order in which other files initialise.
std::atomic<DeviceEmulator*>& ActiveEmulator()
{
    static std::atomic<DeviceEmulator*> emulator{nullptr};
    return emulator;
}

// Gives the installed emulator, or null with the last error set, so a caller can return its
// failure value at once and the host still finds a reason. Callers load it once per call and keep
// that pointer, so a removal halfway through does not turn it into null under them.
DeviceEmulator* Bus()
{
    DeviceEmulator* emulator = ActiveEmulator().load();
    if (emulator == nullptr) {
        SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    }
    return emulator;
}

// Null and INVALID_HANDLE_VALUE must be ruled out before the magic is read: the second is what
// EmuGetClassDevices returns on failure, and reading through it would fault.
EnumerationSnapshot* AsSnapshot(HDEVINFO deviceSet)
{
    auto* snapshot = static_cast<EnumerationSnapshot*>(deviceSet);
    return snapshot != nullptr && deviceSet != INVALID_HANDLE_VALUE &&
                   snapshot->Magic == SNAPSHOT_MAGIC
               ? snapshot
               : nullptr;
}

// The result points into the preparsed data, so it may be used only until EmuFreePreparsedData is
// called on it.
const InterfaceDescription* AsDescription(PHIDP_PREPARSED_DATA preparsedData)
{
    auto* model = reinterpret_cast<const EmulatedPreparsedData*>(preparsedData);
    return model != nullptr && model->Magic == PREPARSED_MAGIC ? &model->Description : nullptr;
}

// Only the input reports of a notification interface carry controls: one
// button array of the interface's usage page.
bool HasNotificationButtons(const InterfaceDescription* description, HIDP_REPORT_TYPE reportType,
                            USAGE usagePage)
{
    // A null description counts as having no buttons, which lets EmuMaxUsageListLength pass
    // AsDescription's result straight in. Usage page 0 matches the interface's page, whatever it
    // is.
    return description != nullptr && description->NotificationButtons &&
           reportType == HidP_Input && (usagePage == 0 || usagePage == description->UsagePage);
}

// Counts structures, not usages: a range of usages is one entry, just as EmuGetSpecificValueCaps
// returns it.
USHORT CountValueCaps(const InterfaceDescription& description, HIDP_REPORT_TYPE reportType)
{
    return static_cast<USHORT>(std::count_if(description.ValueCaps.begin(), description.ValueCaps.end(),
                                             [&](const EmulatedValueCaps& value) {
                                                 return value.ReportKind == reportType;
                                             }));
}

bool NamesUsage(const HIDP_VALUE_CAPS& caps, USAGE usage)
{
    // IsRange tells which member of the union holds data. Both ends of a range belong to it: 0x30
    // to 0x32 names 0x30, 0x31 and 0x32.
    return caps.IsRange ? usage >= caps.Range.UsageMin && usage <= caps.Range.UsageMax
                        : usage == caps.NotRange.Usage;
}

void EmuGetHidGuid(GUID* hidGuid)
{
    // The device interface class GUID that Windows gives for HID devices.
    static const GUID hidClass = {0x4d1e55b2, 0xf16f, 0x11cf, {0x88, 0xcb, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    *hidGuid = hidClass;
}

// The class and the flags are ignored; the set holds the paths of the interfaces present now. The
// caller owns the snapshot and gives it back through EmuDestroyDeviceList. An empty bus still
// yields a valid set, whose first enumeration call reports no more items.
HDEVINFO EmuGetClassDevices(const GUID*, DWORD)
{
    DeviceEmulator* bus = Bus();
    if (bus == nullptr) {
        // SetupAPI signals failure here with this value and not with null, and hosts test for it.
        return INVALID_HANDLE_VALUE;
    }
    auto* snapshot = new EnumerationSnapshot;
    for (const InterfaceDescription& description : bus->PresentInterfaces()) {
        snapshot->Paths.push_back(description.Path);
    }
    return snapshot;
}

BOOL EmuEnumInterfaces(HDEVINFO deviceSet, const GUID* classGuid, DWORD memberIndex,
                       SP_DEVICE_INTERFACE_DATA* interfaceData)
{
    EnumerationSnapshot* snapshot = AsSnapshot(deviceSet);
    if (snapshot == nullptr || interfaceData == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // This is how the host's loop ends: with two paths, indexes 0 and 1 succeed and 2 gives
    // ERROR_NO_MORE_ITEMS.
    if (memberIndex >= snapshot->Paths.size()) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return FALSE;
    }
    interfaceData->InterfaceClassGuid = *classGuid;
    interfaceData->Flags = SPINT_ACTIVE;
    // Carries the index over to EmuGetInterfaceDetail, which finds the path by it. The host must
    // pass the structure on unchanged, together with the same device set.
    interfaceData->Reserved = memberIndex;
    return TRUE;
}

// Serves the usual pair of calls: the first without a buffer learns the size and fails with
// ERROR_INSUFFICIENT_BUFFER, the second brings a buffer with cbSize filled in and receives the
// path.
BOOL EmuGetInterfaceDetail(HDEVINFO deviceSet, SP_DEVICE_INTERFACE_DATA* interfaceData,
                           SP_DEVICE_INTERFACE_DETAIL_DATA_W* detail, DWORD detailSize,
                           DWORD* requiredSize)
{
    EnumerationSnapshot* snapshot = AsSnapshot(deviceSet);
    if (snapshot == nullptr || interfaceData == nullptr ||
        interfaceData->Reserved >= snapshot->Paths.size()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::wstring& path = snapshot->Paths[interfaceData->Reserved];
    // Counted from where DevicePath starts, because the structure's own size already includes one
    // character and possibly padding. With the path at offset 4, ten characters need 4 + 11 * 2 =
    // 26 bytes, the terminator included.
    const DWORD needed = static_cast<DWORD>(offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_W, DevicePath) +
                                            (path.size() + 1) * sizeof(wchar_t));
    if (requiredSize != nullptr) {
        *requiredSize = needed;
    }
    if (detail == nullptr || detailSize < needed) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // The check Windows makes: the size field names this build's fixed part.
    if (detail->cbSize != sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) {
        SetLastError(ERROR_INVALID_USER_BUFFER);
        return FALSE;
    }
    // Asked only once the buffer is accepted, so the size query works even for a device whose
    // detail cannot be read. The error set here replaces the one Bus leaves.
    DeviceEmulator* bus = Bus();
    if (bus == nullptr || !bus->DetailReadable(path)) {
        SetLastError(ERROR_NO_SUCH_DEVINST);
        return FALSE;
    }
    std::memcpy(detail->DevicePath, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
    return TRUE;
}

// Ends the pass; the handle is dead once this succeeds. It does not ask for the emulator, so a set
// can still be released after the seam's emulator is gone.
BOOL EmuDestroyDeviceList(HDEVINFO deviceSet)
{
    EnumerationSnapshot* snapshot = AsSnapshot(deviceSet);
    if (snapshot == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    snapshot->Magic = 0;
    delete snapshot;
    return TRUE;
}

// Only the path and the access reach the emulator; the last two arguments are ignored. Failure is
// INVALID_HANDLE_VALUE, as with CreateFile.
HANDLE EmuOpenPath(const wchar_t* path, DWORD access, DWORD, DWORD)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->Open(path, access) : INVALID_HANDLE_VALUE;
}

// This and the calls down to EmuSetOutputReport hand their arguments on unchanged and keep no
// state here. With no emulator installed they fail with the last error set by Bus.
BOOL EmuClosePath(HANDLE file)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->Close(file) : FALSE;
}

BOOL EmuReadReport(HANDLE file, void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->Read(file, buffer, length, overlapped) : FALSE;
}

BOOL EmuWriteReport(HANDLE file, const void* buffer, DWORD length, OVERLAPPED* overlapped)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->Write(file, buffer, length, overlapped) : FALSE;
}

DWORD EmuWaitForRequest(HANDLE file, HANDLE stopEvent, HANDLE doneEvent, DWORD timeoutMs)
{
    DeviceEmulator* bus = Bus();
    // WAIT_FAILED keeps a missing emulator apart from a wait that merely timed out.
    return bus != nullptr ? bus->Wait(file, stopEvent, doneEvent, timeoutMs) : WAIT_FAILED;
}

BOOL EmuCancelRequests(HANDLE file, OVERLAPPED* request)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->Cancel(file, request) : FALSE;
}

BOOL EmuGetRequestResult(HANDLE file, OVERLAPPED* overlapped, DWORD* transferred, BOOL wait)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->GetResult(file, overlapped, transferred, wait) : FALSE;
}

BOOLEAN EmuSetOutputReport(HANDLE file, void* report, ULONG length)
{
    DeviceEmulator* bus = Bus();
    return bus != nullptr ? bus->SetOutputReport(file, report, length) : FALSE;
}

// Each success allocates a new object, which the host must return through EmuFreePreparsedData.
BOOLEAN EmuGetPreparsedData(HANDLE file, PHIDP_PREPARSED_DATA* preparsedData)
{
    DeviceEmulator* bus = Bus();
    InterfaceDescription description;
    // The description is fetched before anything is allocated, so a failure leaves nothing to free
    // and the host's pointer untouched.
    if (bus == nullptr || preparsedData == nullptr || !bus->DescribeFile(file, description)) {
        return FALSE;
    }
    auto* model = new EmulatedPreparsedData;
    model->Description = description;
    *preparsedData = reinterpret_cast<PHIDP_PREPARSED_DATA>(model);
    return TRUE;
}

BOOLEAN EmuFreePreparsedData(PHIDP_PREPARSED_DATA preparsedData)
{
    auto* model = reinterpret_cast<EmulatedPreparsedData*>(preparsedData);
    if (model == nullptr || model->Magic != PREPARSED_MAGIC) {
        return FALSE;
    }
    model->Magic = 0;
    delete model;
    return TRUE;
}

BOOLEAN EmuGetAttributes(HANDLE file, HIDD_ATTRIBUTES* attributes)
{
    DeviceEmulator* bus = Bus();
    InterfaceDescription description;
    if (bus == nullptr || attributes == nullptr || !bus->DescribeFile(file, description)) {
        return FALSE;
    }
    attributes->Size = sizeof(HIDD_ATTRIBUTES);
    attributes->VendorID = description.VendorId;
    attributes->ProductID = description.ProductId;
    attributes->VersionNumber = description.VersionNumber;
    return TRUE;
}

NTSTATUS EmuGetCaps(PHIDP_PREPARSED_DATA preparsedData, HIDP_CAPS* caps)
{
    const InterfaceDescription* description = AsDescription(preparsedData);
    if (description == nullptr || caps == nullptr) {
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    }
    *caps = HIDP_CAPS{};
    // The reset above leaves the fields not set here at 0, among them the feature report length
    // and the counts of output and feature buttons.
    caps->Usage = description->Usage;
    caps->UsagePage = description->UsagePage;
    caps->InputReportByteLength = description->InputReportLength;
    caps->OutputReportByteLength = description->OutputReportLength;
    caps->NumberInputButtonCaps = description->NotificationButtons ? 1 : 0;
    caps->NumberInputValueCaps = CountValueCaps(*description, HidP_Input);
    caps->NumberOutputValueCaps = CountValueCaps(*description, HidP_Output);
    caps->NumberFeatureValueCaps = CountValueCaps(*description, HidP_Feature);
    // Only the top-level collection exists, which is why the calls below can ignore their link
    // collection argument.
    caps->NumberLinkCollectionNodes = 1;
    return HIDP_STATUS_SUCCESS;
}

NTSTATUS EmuGetSpecificButtonCaps(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT,
                                  USAGE usage, HIDP_BUTTON_CAPS* caps, USHORT* capsLength,
                                  PHIDP_PREPARSED_DATA preparsedData)
{
    const InterfaceDescription* description = AsDescription(preparsedData);
    if (description == nullptr || capsLength == nullptr) {
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    }
    // Tested before the capacity, so a host asking for the size on an interface without buttons
    // learns that there are none and not that its buffer is small.
    if (!HasNotificationButtons(description, reportType, usagePage)) {
        *capsLength = 0;
        return HIDP_STATUS_USAGE_NOT_FOUND;
    }
    if (*capsLength < 1 || caps == nullptr) {
        *capsLength = 1;
        return HIDP_STATUS_BUFFER_TOO_SMALL;
    }
    caps[0] = HIDP_BUTTON_CAPS{};
    caps[0].UsagePage = description->UsagePage;
    caps[0].ReportID = NOTIFICATION_REPORT_ID;
    caps[0].IsRange = TRUE;
    // The array may carry any 16-bit usage except 0, which EmuGetUsages takes to mean that nothing
    // is pressed.
    caps[0].Range.UsageMin = 0x0001;
    caps[0].Range.UsageMax = 0xFFFF;
    caps[0].LinkUsage = usage != 0 ? usage : description->Usage;
    caps[0].LinkUsagePage = description->UsagePage;
    *capsLength = 1;
    return HIDP_STATUS_SUCCESS;
}

// As the HID parser does: as many as fit, in order, and "too small" when
// some did not.
NTSTATUS EmuGetSpecificValueCaps(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT, USAGE usage,
                                 HIDP_VALUE_CAPS* caps, USHORT* capsLength,
                                 PHIDP_PREPARSED_DATA preparsedData)
{
    const InterfaceDescription* description = AsDescription(preparsedData);
    if (description == nullptr || capsLength == nullptr) {
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    }
    // The matches are gathered in full first, because the status depends on how many there are and
    // not only on how many fit. A usage page or usage of 0 matches any.
    std::vector<HIDP_VALUE_CAPS> matching;
    for (const EmulatedValueCaps& value : description->ValueCaps) {
        if (value.ReportKind == reportType &&
            (usagePage == 0 || usagePage == value.Caps.UsagePage) &&
            (usage == 0 || NamesUsage(value.Caps, usage))) {
            matching.push_back(value.Caps);
        }
    }
    // Without a buffer the capacity is 0, so nothing is copied. With three matches and room for
    // two, the host gets the first two, a length of 2 and HIDP_STATUS_BUFFER_TOO_SMALL.
    const USHORT capacity = caps != nullptr ? *capsLength : 0;
    const USHORT copied = static_cast<USHORT>(std::min<size_t>(capacity, matching.size()));
    std::copy(matching.begin(), matching.begin() + copied, caps);
    *capsLength = copied;
    if (matching.empty()) {
        return HIDP_STATUS_USAGE_NOT_FOUND;
    }
    return copied < matching.size() ? HIDP_STATUS_BUFFER_TOO_SMALL : HIDP_STATUS_SUCCESS;
}

ULONG EmuMaxUsageListLength(HIDP_REPORT_TYPE reportType, USAGE usagePage,
                            PHIDP_PREPARSED_DATA preparsedData)
{
    return HasNotificationButtons(AsDescription(preparsedData), reportType, usagePage)
               ? NOTIFICATION_USAGE_LIST_LENGTH
               : 0;
}

// [report id, usage low, usage high, ...]: one usage down, or none for 0.
NTSTATUS EmuGetUsages(HIDP_REPORT_TYPE reportType, USAGE usagePage, USHORT, USAGE* usageList,
                      ULONG* usageLength, PHIDP_PREPARSED_DATA preparsedData, char* report,
                      ULONG reportLength)
{
    const InterfaceDescription* description = AsDescription(preparsedData);
    if (description == nullptr || usageLength == nullptr) {
        return HIDP_STATUS_INVALID_PREPARSED_DATA;
    }
    if (!HasNotificationButtons(description, reportType, usagePage)) {
        return HIDP_STATUS_USAGE_NOT_FOUND;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(report);
    // Three bytes are the least that hold the report id and one usage, so the reads below stay
    // inside the report.
    if (bytes == nullptr || reportLength < 3 || bytes[0] != NOTIFICATION_REPORT_ID) {
        return HIDP_STATUS_INCOMPATIBLE_REPORT_ID;
    }
    // The low byte comes first: 0xE9 then 0x00 gives usage 0x00E9. Later bytes of the report are
    // not looked at.
    const USAGE usage = static_cast<USAGE>(bytes[1] | bytes[2] << 8);
    // Comes before the capacity test, so a release report succeeds even when the host passes no
    // list.
    if (usage == 0) {
        *usageLength = 0;
        return HIDP_STATUS_SUCCESS;
    }
    if (*usageLength < 1 || usageList == nullptr) {
        *usageLength = 1;
        return HIDP_STATUS_BUFFER_TOO_SMALL;
    }
    usageList[0] = usage;
    *usageLength = 1;
    return HIDP_STATUS_SUCCESS;
}

// Value capabilities can be listed but not read from a report: valid preparsed data gives "usage
// not found", and the host's value is left unwritten. EmuGetScaledUsageValue does the same.
NTSTATUS EmuGetUsageValue(HIDP_REPORT_TYPE, USAGE, USHORT, USAGE, ULONG*,
                          PHIDP_PREPARSED_DATA preparsedData, char*, ULONG)
{
    return AsDescription(preparsedData) != nullptr ? HIDP_STATUS_USAGE_NOT_FOUND
                                                   : HIDP_STATUS_INVALID_PREPARSED_DATA;
}

NTSTATUS EmuGetScaledUsageValue(HIDP_REPORT_TYPE, USAGE, USHORT, USAGE, LONG*,
                                PHIDP_PREPARSED_DATA preparsedData, char*, ULONG)
{
    return AsDescription(preparsedData) != nullptr ? HIDP_STATUS_USAGE_NOT_FOUND
                                                   : HIDP_STATUS_INVALID_PREPARSED_DATA;
}

}  // namespace

const HidSeam& EmulatorHidSeam()
{
    // The entries are matched to HidSeam's members by position, so their order must follow its
    // declaration. EmuDestroyDeviceList and EmuClosePath have the same signature, so swapping them
    // would still compile. The table is static because the seam keeps being called through it
    // after this returns.
    static const HidSeam seam = {
        EmuGetHidGuid,         EmuGetClassDevices,      EmuEnumInterfaces,
        EmuGetInterfaceDetail, EmuDestroyDeviceList,    EmuOpenPath,
        EmuClosePath,          EmuReadReport,           EmuWriteReport,
        EmuWaitForRequest,     EmuCancelRequests,       EmuGetRequestResult,
        EmuSetOutputReport,    EmuGetPreparsedData,     EmuFreePreparsedData,
        EmuGetAttributes,      EmuGetCaps,              EmuGetSpecificButtonCaps,
        EmuGetSpecificValueCaps, EmuMaxUsageListLength, EmuGetUsages,
        EmuGetUsageValue,      EmuGetScaledUsageValue,
    };
    return seam;
}

void InstallEmulatorSeam(DeviceEmulator& emulator)
{
    // The emulator is stored before the table goes in, so the first call routed here already finds
    // it.
    ActiveEmulator().store(&emulator);
    HidSeamInstall(&EmulatorHidSeam());
}

void RemoveEmulatorSeam()
{
    // The reverse of the installation: the table goes first, so new calls stop arriving before the
    // pointer is cleared. A call already under way may still hold the emulator, which must live
    // until that call returns.
    HidSeamInstall(nullptr);
    ActiveEmulator().store(nullptr);
}
