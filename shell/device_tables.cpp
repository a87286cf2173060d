/*
 * Defines the shipped device data and the searches over it. Small builder functions fill in the
 * values that rows share, and ShippedDeviceTables bundles the finished arrays with their lengths
 * into one set. The two public searches take such a set, so they work the same on other tables,
 * and both rest on FindFirstRow.
 */
#include "shell/device_tables.h"

#include <iterator>

#include "shell/deployment_ids.h"

namespace {

const wchar_t* const OPTION_LAYOUT = L"XML\\CustomControlXML\\DeviceOption.xml";
const wchar_t* const TAB_HEADER = L"tab_header_device";
const wchar_t* const POWER_SWITCH = L"device_power_switch";
const wchar_t* const LIGHT_LIST = L"vomel_light";
const wchar_t* const BRAND = L"VOMEL";

// Every kind built here gets the command sub-type, so a lookup must pass that sub-type to find its
// row.
DeviceKindEntry KindRow(const wchar_t* kindName, int lightIndex, int vendorId, int productId,
                        int deviceType)
{
    return DeviceKindEntry{OPTION_LAYOUT, TAB_HEADER, POWER_SWITCH, kindName, lightIndex,
                           vendorId,      productId,  deviceType,   DEVICE_SUBTYPE_COMMAND};
}

DeviceIdentity InterfaceRow(uint16_t collection, uint16_t subType, uint16_t usagePage,
                            uint16_t usage, uint16_t partnerIndex)
{
    DeviceIdentity row;
    row.VendorId = CONFIGURED_VENDOR_ID;
    row.ProductId = CONFIGURED_KEYBOARD_PRODUCT_ID;
    row.InterfaceNumber = 1;
    row.CollectionNumber = collection;
    row.DeviceType = DEVICE_TYPE_KEYBOARD;
    row.SubType = subType;
    row.UsagePage = usagePage;
    row.Usage = usage;
    // The flag alone makes no pair: CDeviceSlotTable also checks the range, and with these two
    // rows assigned, indexes 2 and 3 are not below the count of 2.
    row.HasPartner = 1;
    // Names a row this table does not have: no partner.
    row.PartnerIndex = partnerIndex;
    return row;
}

// The model number indexes the code and name arrays alike, so both must keep the same order. The
// version starts at 0 and is not offered until it is filled.
UpdateDescriptor ModelRow(int kind, size_t model)
{
    return UpdateDescriptor{kind,
                            1,
                            0,
                            BRAND,
                            CONFIGURED_FIRMWARE_CODES[model],
                            CONFIGURED_MODEL_NAMES[model],
                            CONFIGURED_MODEL_NAMES[model],
                            CDuiString()};
}

// A template because kind and interface rows are different types with the same four field names.
// Of two equal rows the later one is never returned.
template <typename Row>
int FindFirstRow(const Row* rows, size_t count, int vendorId, int productId, int deviceType,
                 int subType)
{
    for (size_t index = 0; index < count; ++index) {
        const Row& row = rows[index];
        if (row.VendorId == vendorId && row.ProductId == productId &&
            row.DeviceType == deviceType && row.SubType == subType) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

}  // namespace

// The row number is the search result: the keyboard's four values give 1. Rows with ids 0 and 0
// match only a search that passes zeros.
const DeviceKindEntry DeviceKindTable[4] = {
    KindRow(L"mouse", 1, 0, 0, DEVICE_TYPE_MOUSE),
    KindRow(L"keyboard", 0, CONFIGURED_VENDOR_ID, CONFIGURED_KEYBOARD_PRODUCT_ID,
            DEVICE_TYPE_KEYBOARD),
    KindRow(L"MousePad", 2, 0, 0, DEVICE_TYPE_MOUSE_PAD),
    KindRow(L"HD", 3, HEADSET_CHIP_VENDOR_ID, HEADSET_CHIP_PRODUCT_ID, DEVICE_TYPE_HEADSET),
};

// Row order must follow DeviceKindTable, since one number is used for both.
const DeviceLayoutEntry DeviceLayoutTable[4] = {
    {6, 7, 1, -1, L"XML\\DeviceXml\\mousedevice.xml", LIGHT_LIST},
    {126, 126, 0, -1, L"XML\\DeviceXml\\keyboarddevice.xml", LIGHT_LIST},
    {15, 0, 0, -1, L"XML\\DeviceXml\\mousepaddevice.xml", LIGHT_LIST},
    {13, 0, 0, -1, L"XML\\DeviceXml\\hs6533device.xml", LIGHT_LIST},
};

const DeviceIdentity HidInterfaceMatchTable[2] = {
    // The command interface: a vendor-defined top-level collection.
    InterfaceRow(4, DEVICE_SUBTYPE_COMMAND, 0xFF1C, 0x92, 2),
    // The notification interface: a consumer-control collection.
    InterfaceRow(3, DEVICE_SUBTYPE_NOTIFICATION, 0x000C, 0x01, 3),
};

const UpdateDescriptor UpdateDescriptorTable[4] = {
    ModelRow(1, 0),
    ModelRow(1, 1),
    ModelRow(2, 2),
    {0, 1, 0, BRAND, L"ALL", CONFIGURED_MODEL_LIST, L"AP", L"1.0.0.0"},
};

// Checks the lengths alone; the order of the rows has to be kept by hand.
static_assert(std::size(DeviceKindTable) == std::size(DeviceLayoutTable),
              "kind and layout rows share their numbers");

const DeviceTableSet& ShippedDeviceTables()
{
    // Holds pointers to the arrays above, not copies of their rows, and lives until the program
    // ends.
    static const DeviceTableSet shipped{DeviceKindTable,
                                        DeviceLayoutTable,
                                        std::size(DeviceKindTable),
                                        HidInterfaceMatchTable,
                                        std::size(HidInterfaceMatchTable),
                                        UpdateDescriptorTable,
                                        std::size(UpdateDescriptorTable)};
    return shipped;
}

int FindDeviceOptionRow(const DeviceTableSet& tables, int vendorId, int productId, int deviceType,
                        int subType)
{
    return FindFirstRow(tables.Kinds, tables.KindCount, vendorId, productId, deviceType, subType);
}

// Interface number, collection and usages are not compared. Type and sub-type must already be
// known, as they are once ClaimDeviceSlot has filled them in.
int FindSupportedDeviceRow(const DeviceTableSet& tables, int vendorId, int productId,
                           int deviceType, int subType)
{
    return FindFirstRow(tables.Interfaces, tables.InterfaceCount, vendorId, productId, deviceType,
                        subType);
}
