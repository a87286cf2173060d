/*
 * Checks how CHs6533Profiledata moves system settings, equaliser bands, custom presets and preset
 * names between a JSON profile entry and plain values. The tests load an entry through
 * ProfileTestFiles, call getters and setters, and mostly look at the entry as saved afterwards.
 * Reading is not passive: a valid equaliser row that is missing is created by the getter, so a
 * read can change what is saved. Type numbers pass through a mapping before they pick a row, while
 * preset positions are used directly within a limit.
 */
#include <gtest/gtest.h>

#include "device_link/hs6533_profile_data.h"
#include "device_link/json_read.h"
#include "tests/profile_data/profile_test_files.h"

namespace {

// Row r of "EQHzValueInfo" holds the band values r*10 + band.
std::string EqTableEntry()
{
    // Rows 0 to 12 are all filled, so a type sent to a wrong row gives wrong numbers and not an
    // empty result: the value 57 can only be row 5, band 7.
    std::string rows;
    for (int row = 0; row <= 12; ++row) {
        std::string bands;
        for (int band = 0; band < 10; ++band) {
            bands += (band == 0 ? "" : ",") + std::string("{\"value\": ") + std::to_string(row * 10 + band) + "}";
        }
        rows += (row == 0 ? "" : ",") + std::string("[") + bands + "]";
    }
    return "{\"EQHzValueInfo\": [" + rows + "]}";
}

}  // namespace

TEST(Hs6533ProfileTest, SystemSettingsReadAndWriteTheEightKeysInOrder)
{
    ProfileTestFiles files;
    CHs6533Profiledata data;
    // The key spellings, such as CustomEqSeletIndex and MicMoniterValue, are the stored format.
    // Correcting one would lose the setting in existing profiles.
    files.LoadEntry(data, R"({"SystemSetStages": {"MagicEnable": 1, "MagicType": 2, "EqType": 3,
        "CustomEqSeletIndex": 4, "MicInSelect": 5, "MicInValue": 6, "MicMoniterSelect": 7, "MicMoniterValue": 8}})");

    HsSystemSettings settings = data.GetSystemSetStages();

    EXPECT_EQ(settings.magicEnable, 1);
    EXPECT_EQ(settings.customEqSelectIndex, 4);
    EXPECT_EQ(settings.micMonitorValue, 8);
    // Only one field changes, but the setter writes the whole structure, so the others have to
    // come from the read above to keep their values.
    settings.micInValue = 60;
    data.SetSystemSetStages(settings);
    const Json::Value stages = JsonMember(files.SavedEntry(data), "SystemSetStages");
    EXPECT_EQ(JsonSize(stages), 8);
    EXPECT_EQ(JsonInt(stages, "MicInValue"), 60);
    EXPECT_EQ(JsonInt(stages, "MicMoniterSelect"), 7);
}

TEST(Hs6533ProfileTest, EqualiserTypesMapToTheirRow)
{
    struct EqTypeCase {
        int type;
        int row;  // -1: no bands
    };
    // Types 1, 5 and 12 use the row of their own number. Type 13, the custom one, has no row, and
    // 0, negative numbers and those from 14 up fall back to row 1.
    const EqTypeCase cases[] = {{0, 1}, {1, 1}, {5, 5}, {12, 12}, {13, -1}, {14, 1}, {20, 1}, {-1, 1}, {-100000, 1}};
    ProfileTestFiles files;
    CHs6533Profiledata data;
    files.LoadEntry(data, EqTableEntry());
    for (const EqTypeCase& testCase : cases) {
        SCOPED_TRACE(testCase.type);
        const std::vector<int> bands = data.GetEqHzValues(testCase.type);
        if (testCase.row < 0) {
            EXPECT_TRUE(bands.empty());
            continue;
        }
        ASSERT_EQ(bands.size(), 10u);
        EXPECT_EQ(bands[0], testCase.row * 10);
        EXPECT_EQ(bands[9], testCase.row * 10 + 9);
    }
}

TEST(Hs6533ProfileTest, MissingRowReadsAsZerosAndIsCreated)
{
    ProfileTestFiles files;
    CHs6533Profiledata data;
    files.LoadEntry(data, "{}");

    EXPECT_EQ(data.GetEqHzValues(5), std::vector<int>(10, 0));

    // The getter above was the only call made, so the row found in the saved entry is its work.
    const Json::Value row = JsonElement(JsonMember(files.SavedEntry(data), "EQHzValueInfo"), 5);
    ASSERT_EQ(JsonSize(row), 10);
    for (int band = 0; band < 10; ++band) {
        // A missing member is null and not an integer, so this tells a stored 0 from no value.
        EXPECT_TRUE(JsonMember(JsonElement(row, band), "value").isInt());
        EXPECT_EQ(JsonInt(JsonElement(row, band), "value"), 0);
    }
}

TEST(Hs6533ProfileTest, SettingBandsWritesTheMappedRowAndNothingForTheCustomType)
{
    ProfileTestFiles files;
    CHs6533Profiledata data;
    files.LoadEntry(data, "{}");
    const std::vector<int> bands = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};

    data.SetEqHzValues(20, bands);
    data.SetEqHzValues(13, bands);

    const Json::Value table = JsonMember(files.SavedEntry(data), "EQHzValueInfo");
    // Type 20 falls back to row 1, and row 0 is added to reach that position, hence two rows. Type
    // 13 adds none.
    EXPECT_EQ(JsonSize(table), 2);
    EXPECT_EQ(JsonInt(JsonElement(JsonElement(table, 1), 9), "value"), -10);
    // Type 0 shares row 1 with type 20, so it reads back the bands written under the other number.
    EXPECT_EQ(data.GetEqHzValues(0), bands);
}

TEST(Hs6533ProfileTest, CustomPresetsStoreBandsByPosition)
{
    ProfileTestFiles files;
    CHs6533Profiledata data;
    files.LoadEntry(data, "{}");
    const std::vector<int> bands = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

    data.SetCustomEqHzValues(2, bands);

    EXPECT_EQ(data.GetCustomEqHzValues(2), bands);
    EXPECT_EQ(data.GetCustomEqHzValues(0), std::vector<int>(10, 0));
    // Writing position 2 into an empty entry makes three elements, as positions 0 and 1 have to
    // exist before it.
    EXPECT_EQ(JsonSize(JsonMember(files.SavedEntry(data), "CustomEQHzValueInfo")), 3);
}

TEST(Hs6533ProfileTest, PresetPositionsNoPresetCanHaveReadZerosAndWriteNothing)
{
    // One below the first position, the first refused number and a huge one. Without the upper
    // limit the last would grow the array to a million elements.
    const int presets[] = {-1, 20, 1000000};
    for (int preset : presets) {
        SCOPED_TRACE(preset);
        ProfileTestFiles files;
        CHs6533Profiledata data;
        files.LoadEntry(data, R"({"CustomEQHzValueInfo": []})");

        EXPECT_EQ(data.GetCustomEqHzValues(preset), std::vector<int>(10, 0));
        data.SetCustomEqHzValues(preset, std::vector<int>(10, 1));

        EXPECT_EQ(JsonSize(JsonMember(files.SavedEntry(data), "CustomEQHzValueInfo")), 0);
    }
}

TEST(Hs6533ProfileTest, CustomNamesRoundTripAndAreReplacedWhole)
{
    ProfileTestFiles files;
    CHs6533Profiledata data;
    files.LoadEntry(data, R"({"CustomEQNameInfo": [{"Name": "a"}, {"Name": "b"}, {"Name": "c"}]})");
    EXPECT_EQ(data.GetCustomEqNames().size(), 3u);

    // Two names replace three. The third must go, unlike the key and stage lists, where elements
    // beyond a shorter list stay.
    data.SetCustomEqNames({CDuiString(L"\u4f4e\u97f3"), CDuiString(L"rock")});
    data.Save();

    CHs6533Profiledata reloaded;
    reloaded.LoadDevice(files.ProfilePath().c_str());
    const std::vector<CDuiString> names = reloaded.GetCustomEqNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], L"\u4f4e\u97f3");
    EXPECT_EQ(names[1], L"rock");
    // The names are wide strings in memory and UTF-8 in the file: U+4F4E is stored as the bytes E4
    // BD 8E.
    EXPECT_EQ(JsonString(JsonElement(JsonMember(JsonElement(JsonMember(files.ReadProfile(), "Device"), 0), "CustomEQNameInfo"), 0), "Name"),
              "\xE4\xBD\x8E\xE9\x9F\xB3");
}
