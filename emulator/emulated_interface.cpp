/*
 * Builds the paths, descriptions and notification reports from which emulated devices set up their
 * interfaces on the bus. The functions keep no state.
 */
#include "emulator/emulated_interface.h"

#include <cwchar>

std::wstring MakeInterfacePath(uint16_t vendorId, uint16_t productId, int interfaceNumber,
                               int collectionNumber, const std::wstring& instance)
{
    wchar_t path[200];
    // All four numbers print as zero-padded lower-case hex, so product 0x00AB, interface 1,
    // collection 10 give "pid_00ab&mi_01&col0a".
    swprintf(path, 200,
             L"\\\\?\\hid#vid_%04x&pid_%04x&mi_%02x&col%02x#%ls#{4d1e55b2-f16f-11cf-88cb-001111000030}",
             vendorId, productId, interfaceNumber, collectionNumber, instance.c_str());
    return path;
}

InterfaceDescription DescribeReportInterface(const std::wstring& path, uint16_t vendorId,
                                             uint16_t productId, uint16_t version, USAGE usagePage,
                                             USAGE usage, bool notification, int plugGroup)
{
    InterfaceDescription description;
    description.Path = path;
    description.VendorId = vendorId;
    description.ProductId = productId;
    description.VersionNumber = version;
    description.UsagePage = usagePage;
    description.Usage = usage;
    description.InputReportLength =
        notification ? NOTIFICATION_INTERFACE_REPORT_LENGTH : COMMAND_INTERFACE_REPORT_LENGTH;
    // Length 0 means the interface takes no output reports. ValueCaps stays empty for the caller
    // to fill.
    description.OutputReportLength = notification ? 0 : COMMAND_INTERFACE_REPORT_LENGTH;
    description.NotificationButtons = notification;
    description.PlugGroup = plugGroup;
    return description;
}

std::vector<uint8_t> NotificationReport(uint16_t usage)
{
    std::vector<uint8_t> report(NOTIFICATION_INTERFACE_REPORT_LENGTH, 0);
    report[0] = NOTIFICATION_REPORT_ID;
    // The usage goes low byte first: 0x1003 becomes 02 03 10 and five zero bytes.
    report[1] = static_cast<uint8_t>(usage & 0xFF);
    report[2] = static_cast<uint8_t>(usage >> 8);
    return report;
}
