#pragma once
// One HID interface on the emulated bus: the path the host enumerates and
// opens, and the attributes and capabilities it reads back.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}

// Notification reports are [report id, usage low byte, usage high byte, 0...]
// and decode into one button entry of this id.
constexpr uint8_t NOTIFICATION_REPORT_ID = 0x02;
constexpr USHORT COMMAND_INTERFACE_REPORT_LENGTH = 64;
constexpr USHORT NOTIFICATION_INTERFACE_REPORT_LENGTH = 8;

// One value capability of a report kind, as HidP_GetSpecificValueCaps gives it.
struct EmulatedValueCaps {
    HIDP_REPORT_TYPE ReportKind = HidP_Input;
    HIDP_VALUE_CAPS Caps = {};
};

struct InterfaceDescription {
    std::wstring Path;
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    uint16_t VersionNumber = 0;
    USAGE UsagePage = 0;
    USAGE Usage = 0;
    USHORT InputReportLength = COMMAND_INTERFACE_REPORT_LENGTH;
    USHORT OutputReportLength = COMMAND_INTERFACE_REPORT_LENGTH;
    bool NotificationButtons = false;  // decodes notification reports into usages
    std::vector<EmulatedValueCaps> ValueCaps;
    int PlugGroup = 0;  // interfaces of one plug come and go together
};

// "\\?\hid#vid_XXXX&pid_YYYY&mi_NN&colNN#<instance>#{hid class}" as Windows
// names a top-level collection of a composite device.
std::wstring MakeInterfacePath(uint16_t vendorId, uint16_t productId, int interfaceNumber,
                               int collectionNumber, const std::wstring& instance);

// The attributes of a command or a notification interface: 64-byte reports
// each way, or 8-byte input reports decoding into notification usages.
InterfaceDescription DescribeReportInterface(const std::wstring& path, uint16_t vendorId,
                                             uint16_t productId, uint16_t version, USAGE usagePage,
                                             USAGE usage, bool notification, int plugGroup);

// The notification report of one usage.
std::vector<uint8_t> NotificationReport(uint16_t usage);
