/*
 * Checks the keyboard profile's system settings and custom light colours against the JSON they are
 * stored in. Six settings travel as three 32-bit words with one value in each half, and colours
 * are kept as groups of slots. Asking for colours also repairs the entry: missing groups and
 * missing or null slots are filled in up to the count requested. Group numbers outside the
 * accepted range still give a list of the requested length but leave the entry alone.
 */
#include <gtest/gtest.h>

#include "device_link/json_read.h"
#include "device_link/keyboard_profile_data.h"
#include "tests/profile_data/profile_test_files.h"

TEST(KeyboardProfileTest, SystemStagesPackIntoThreeWords)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"SystemStages": {"Repeat": 3, "RepeatDelay": 2, "Key6Flag": 1, "PollingRate": 0,
                                               "WFlag": 0, "WinFlag": 1}})");

    const SystemWords words = data.GetSystemStages();

    // RepeatDelay is the high half and Repeat the low half, which gives 131075 for 2 and 3.
    EXPECT_EQ(words[0], 2u * 65536u + 3u);
    EXPECT_EQ(words[1], 1u);
    // WinFlag is the high half here and WFlag the low half, so a set WinFlag alone makes 65536.
    EXPECT_EQ(words[2], 65536u);
}

TEST(KeyboardProfileTest, HighHalvesAbove32767SurviveTheRoundTrip)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"SystemStages": {"RepeatDelay": 40000, "Repeat": 65535}})");
    // 40000 * 65536 is 2621440000, above the largest signed 32-bit value, so the packing has to be
    // done unsigned.
    EXPECT_EQ(data.GetSystemStages()[0], 40000u * 65536u + 65535u);

    // The words split into 65535 and 1, 2 and 3, 32768 and 0. A half treated as signed 16-bit
    // would come back negative for 65535 and 32768.
    data.SetSystemStages(SystemWords{0xFFFF0001u, 0x00020003u, 0x80000000u});
    const Json::Value stages = JsonMember(files.SavedEntry(data), "SystemStages");

    EXPECT_EQ(JsonInt(stages, "RepeatDelay"), 65535);
    EXPECT_EQ(JsonInt(stages, "Repeat"), 1);
    EXPECT_EQ(JsonInt(stages, "PollingRate"), 2);
    EXPECT_EQ(JsonInt(stages, "Key6Flag"), 3);
    EXPECT_EQ(JsonInt(stages, "WinFlag"), 32768);
    EXPECT_EQ(JsonInt(stages, "WFlag"), 0);
}

TEST(KeyboardProfileTest, MissingColourGroupIsCreatedWithZeroSlots)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"CustomLightMode": {"LightColorInfo": [[{"Red": 1}]]}})");

    const std::vector<CustomLightColor> colors = data.GetCustomLightColors(2, 126);

    ASSERT_EQ(colors.size(), 126u);
    for (const CustomLightColor& color : colors) {
        // The four bytes are joined with OR, so the result is 0 only if each of them is 0.
        EXPECT_EQ(color.red | color.green | color.blue | color.alpha, 0);
    }
    const Json::Value groups = JsonMember(JsonMember(files.SavedEntry(data), "CustomLightMode"), "LightColorInfo");
    // Creating group 2 also needs a place for group 1, hence three groups. Group 0 keeps its
    // stored Red.
    ASSERT_EQ(JsonSize(groups), 3);
    EXPECT_EQ(JsonInt(JsonElement(JsonElement(groups, 0), 0), "Red"), 1);
    ASSERT_EQ(JsonSize(JsonElement(groups, 2)), 126);
    // Slot 125 is the last of the 126 requested, so checking it shows that the filling went to the
    // end.
    const Json::Value slot = JsonElement(JsonElement(groups, 2), 125);
    EXPECT_EQ(JsonSize(slot), 4);
    EXPECT_TRUE(JsonMember(slot, "Alpha").isInt());
}

TEST(KeyboardProfileTest, StoredColoursReadByteByByteAndNullSlotsAreFilled)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"CustomLightMode": {"LightColorInfo": [
        [{"Red": 255, "Green": 16, "Blue": 300, "Alpha": 7}, null]]}})");

    const std::vector<CustomLightColor> colors = data.GetCustomLightColors(0, 3);

    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].red, 255);
    EXPECT_EQ(colors[0].green, 16);
    // Only the low byte of a stored colour is kept: 300 - 256 = 44.
    EXPECT_EQ(colors[0].blue, 44);
    EXPECT_EQ(colors[0].alpha, 7);
    const Json::Value group =
        JsonElement(JsonMember(JsonMember(files.SavedEntry(data), "CustomLightMode"), "LightColorInfo"), 0);
    // Three slots were requested and two were stored, one of them null. The null one is replaced
    // and the third appended, each with all four members.
    ASSERT_EQ(JsonSize(group), 3);
    EXPECT_EQ(JsonSize(JsonElement(group, 1)), 4);
    EXPECT_EQ(JsonSize(JsonElement(group, 2)), 4);
}

TEST(KeyboardProfileTest, ColoursAndGroupIndexAreStored)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, "{}");
    // Writing to group 1 of an empty entry has to create the light section and the groups as well
    // as the colours.
    data.SetCustomLightColors({CustomLightColor{1, 2, 3, 4}, CustomLightColor{5, 6, 7, 8}}, 1);
    data.SetCustomLightGroupIndex(1);
    data.Save();

    CKeyboardProfiledata reloaded;
    reloaded.LoadDevice(files.ProfilePath().c_str());
    const std::vector<CustomLightColor> colors = reloaded.GetCustomLightColors(1, 2);

    EXPECT_EQ(reloaded.GetCustomLightGroupIndex(), 1);
    EXPECT_EQ(colors[1].red, 5);
    EXPECT_EQ(colors[1].alpha, 8);
}

TEST(KeyboardProfileTest, GroupsNoDeviceCanAddressReadAsZerosAndWriteNothing)
{
    // 256 is the first number that no longer fits in one byte. A group of 1000000 must not make
    // the array grow to that size.
    const int groups[] = {-1, 256, 1000000};
    for (int group : groups) {
        SCOPED_TRACE(group);
        ProfileTestFiles files;
        CKeyboardProfiledata data;
        files.LoadEntry(data, R"({"CustomLightMode": {"CustomLightModeGroupIndex": 0}})");

        EXPECT_EQ(data.GetCustomLightColors(group, 4).size(), 4u);
        data.SetCustomLightColors({CustomLightColor{1, 1, 1, 1}}, group);

        // Null means that neither the read nor the write created the colour array, unlike a read
        // of a valid missing group.
        EXPECT_TRUE(JsonMember(JsonMember(files.SavedEntry(data), "CustomLightMode"), "LightColorInfo").isNull());
    }
}
