#include <gtest/gtest.h>

#include <iterator>

#include "shell/deployment_ids.h"
#include "shell/device_tables.h"

namespace {

TEST(DeviceTables, KindRowsAreTheShippedOnes)
{
    struct Expected {
        const wchar_t* Name;
        int LightIndex, VendorId, ProductId, Type;
    };
    const Expected expected[] = {
        {L"mouse", 1, 0, 0, 2},
        {L"keyboard", 0, CONFIGURED_VENDOR_ID, CONFIGURED_KEYBOARD_PRODUCT_ID, 1},
        {L"MousePad", 2, 0, 0, 3},
        {L"HD", 3, HEADSET_CHIP_VENDOR_ID, HEADSET_CHIP_PRODUCT_ID, 7},
    };
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(std::size(expected), tables.KindCount);
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceKindEntry& kind = tables.Kinds[row];
        EXPECT_EQ(L"XML\\CustomControlXML\\DeviceOption.xml", kind.OptionLayout) << row;
        EXPECT_EQ(L"tab_header_device", kind.TabHeaderControl) << row;
        EXPECT_EQ(L"device_power_switch", kind.PowerSwitchControl) << row;
        EXPECT_EQ(expected[row].Name, kind.KindName) << row;
        EXPECT_EQ(expected[row].LightIndex, kind.DefaultLightIndex) << row;
        EXPECT_EQ(expected[row].VendorId, kind.VendorId) << row;
        EXPECT_EQ(expected[row].ProductId, kind.ProductId) << row;
        EXPECT_EQ(expected[row].Type, kind.DeviceType) << row;
        EXPECT_EQ(0, kind.SubType) << row;
    }
}

TEST(DeviceTables, LayoutRowsAreTheShippedOnes)
{
    const DeviceLayoutEntry expected[] = {
        {6, 7, 1, -1, L"XML\\DeviceXml\\mousedevice.xml", L"vomel_light"},
        {126, 126, 0, -1, L"XML\\DeviceXml\\keyboarddevice.xml", L"vomel_light"},
        {15, 0, 0, -1, L"XML\\DeviceXml\\mousepaddevice.xml", L"vomel_light"},
        {13, 0, 0, -1, L"XML\\DeviceXml\\hs6533device.xml", L"vomel_light"},
    };
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(std::size(expected), tables.KindCount);
    for (size_t row = 0; row < tables.KindCount; ++row) {
        const DeviceLayoutEntry& layout = tables.Layouts[row];
        EXPECT_EQ(expected[row].LedCount, layout.LedCount) << row;
        EXPECT_EQ(expected[row].KeyCount, layout.KeyCount) << row;
        EXPECT_EQ(expected[row].PowerDisplay, layout.PowerDisplay) << row;
        EXPECT_EQ(expected[row].LogoLedIndex, layout.LogoLedIndex) << row;
        EXPECT_EQ(expected[row].PageLayout, layout.PageLayout) << row;
        EXPECT_EQ(expected[row].LightListBaseName, layout.LightListBaseName) << row;
    }
}

TEST(DeviceTables, InterfaceRowsServeTheKeyboardsTwoCollections)
{
    struct Expected {
        uint16_t Collection, SubType, UsagePage, Usage, PartnerIndex;
    };
    const Expected expected[] = {{4, 0, 0xFF1C, 0x92, 2}, {3, 255, 0x000C, 0x01, 3}};
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(2u, tables.InterfaceCount);
    for (size_t row = 0; row < tables.InterfaceCount; ++row) {
        const DeviceIdentity& served = tables.Interfaces[row];
        EXPECT_EQ(CONFIGURED_VENDOR_ID, served.VendorId) << row;
        EXPECT_EQ(CONFIGURED_KEYBOARD_PRODUCT_ID, served.ProductId) << row;
        EXPECT_EQ(1, served.InterfaceNumber) << row;
        EXPECT_EQ(expected[row].Collection, served.CollectionNumber) << row;
        EXPECT_EQ(1, served.DeviceType) << row;
        EXPECT_EQ(expected[row].SubType, served.SubType) << row;
        EXPECT_EQ(0, served.Connected) << row;
        EXPECT_EQ(expected[row].UsagePage, served.UsagePage) << row;
        EXPECT_EQ(expected[row].Usage, served.Usage) << row;
        EXPECT_EQ(1, served.HasPartner) << row;
        EXPECT_EQ(expected[row].PartnerIndex, served.PartnerIndex) << row;
        EXPECT_TRUE(served.Path.IsEmpty()) << row;
    }
}

TEST(DeviceTables, UpdateRowsAreTheShippedOnes)
{
    const DeviceTableSet& tables = ShippedDeviceTables();
    ASSERT_EQ(4u, tables.UpdateCount);
    const int kinds[] = {1, 1, 2, 0};
    for (size_t row = 0; row < tables.UpdateCount; ++row) {
        const UpdateDescriptor& update = tables.Updates[row];
        EXPECT_EQ(kinds[row], update.Kind) << row;
        EXPECT_EQ(1, update.KeyNumber) << row;
        EXPECT_EQ(0, update.Version) << row;
        EXPECT_EQ(L"VOMEL", update.Brand) << row;
    }
    for (size_t model = 0; model < 3; ++model) {
        const UpdateDescriptor& update = tables.Updates[model];
        EXPECT_EQ(CONFIGURED_FIRMWARE_CODES[model], update.FirmwareCode) << model;
        EXPECT_EQ(CONFIGURED_MODEL_NAMES[model], update.Model) << model;
        EXPECT_EQ(CONFIGURED_MODEL_NAMES[model], update.ModelName) << model;
        EXPECT_TRUE(update.VersionText.IsEmpty()) << model;
    }
    const UpdateDescriptor& application = tables.Updates[3];
    EXPECT_EQ(L"ALL", application.FirmwareCode);
    EXPECT_EQ(L"QK75_QK87_QM21", application.Model);
    EXPECT_EQ(L"AP", application.ModelName);
    EXPECT_EQ(L"1.0.0.0", application.VersionText);
}

struct LookupCase {
    int VendorId, ProductId, Type, SubType;
    int KindRow, InterfaceRow;
};

TEST(DeviceTables, LookupsFindTheFirstRowWithTheFourKeys)
{
    const int vid = CONFIGURED_VENDOR_ID;
    const int pid = CONFIGURED_KEYBOARD_PRODUCT_ID;
    const LookupCase cases[] = {
        {0, 0, 2, 0, 0, -1},                                         // mouse: no interface row
        {0, 0, 3, 0, 2, -1},                                         // mouse pad
        {vid, pid, 1, 0, 1, 0},                                      // keyboard command
        {vid, pid, 1, 255, -1, 1},                                   // keyboard notification
        {HEADSET_CHIP_VENDOR_ID, HEADSET_CHIP_PRODUCT_ID, 7, 0, 3, -1},  // no headset page
        {vid, pid, 9, 0, -1, -1},
        {0, 0, 2, 1, -1, -1},
    };
    for (const LookupCase& c : cases) {
        const DeviceTableSet& tables = ShippedDeviceTables();
        EXPECT_EQ(c.KindRow, FindDeviceOptionRow(tables, c.VendorId, c.ProductId, c.Type, c.SubType))
            << c.VendorId << "/" << c.Type << "/" << c.SubType;
        EXPECT_EQ(c.InterfaceRow,
                  FindSupportedDeviceRow(tables, c.VendorId, c.ProductId, c.Type, c.SubType))
            << c.VendorId << "/" << c.Type << "/" << c.SubType;
    }
}

TEST(DeviceTables, LookupsReadOnlyTheRowsTheSetCounts)
{
    DeviceTableSet truncated = ShippedDeviceTables();
    truncated.KindCount = 1;
    truncated.InterfaceCount = 0;
    EXPECT_EQ(-1, FindDeviceOptionRow(truncated, CONFIGURED_VENDOR_ID,
                                      CONFIGURED_KEYBOARD_PRODUCT_ID, 1, 0));
    EXPECT_EQ(-1, FindSupportedDeviceRow(truncated, CONFIGURED_VENDOR_ID,
                                         CONFIGURED_KEYBOARD_PRODUCT_ID, 1, 0));
}

}  // namespace
