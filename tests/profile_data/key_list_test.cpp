/*
 * Checks how key codes are packed into integers and how a profile's KeyList array is turned into
 * key assignments and back. A key's position in the array is its index, and its three code bytes
 * share one number. Writing touches only the current assignment of the keys handed in, so defaults
 * and later entries survive a shorter list.
 */
#include <gtest/gtest.h>

#include "device_link/basic_profile_data.h"
#include "device_link/json_read.h"
#include "tests/profile_data/profile_test_files.h"

TEST(KeyCodeTest, PacksTypeParameterAndCodeIntoOneInteger)
{
    // The type is the high byte, then the parameter, then the code: 1 * 65536 + 2 * 256 + 4 =
    // 66052.
    EXPECT_EQ(PackKeyCode(KeyCode{1, 2, 4}), 66052u);
    EXPECT_EQ(PackKeyCode(KeyCode{0xD0, 0xA2, 0x05}), 0xD0A205u);
    // Bits above the lowest 24 are dropped, so the leading FF has no effect.
    EXPECT_EQ(UnpackKeyCode(0xFFD0A205u), (KeyCode{0xD0, 0xA2, 0x05}));
}

TEST(KeyListTest, ReadsCurrentAndDefaultCodesByPosition)
{
    ProfileTestFiles files;
    CBasicProfiledata data;
    // 2097193 is 0x200029 and 1048832 is 0x100100. The second key has no default, which reads as
    // three zeros.
    files.LoadEntry(data, R"({"KeyList": [{"Assignment": 66052, "DefaultAssignment": 2097193},
                                          {"Assignment": 1048832}]})");

    const std::vector<KeyAssignment> keys = data.GetKeyList();

    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].keyIndex, 0);
    EXPECT_EQ(keys[0].current, (KeyCode{1, 2, 4}));
    EXPECT_EQ(keys[0].defaultCode, (KeyCode{0x20, 0, 0x29}));
    EXPECT_EQ(keys[1].keyIndex, 1);
    EXPECT_EQ(keys[1].defaultKeyIndex, 1);
    EXPECT_EQ(keys[1].current, (KeyCode{0x10, 0x01, 0}));
    EXPECT_EQ(keys[1].defaultCode, (KeyCode{0, 0, 0}));
}

TEST(KeyListTest, SettingKeysOnAProfileWithoutAListCreatesOnlyAssignments)
{
    ProfileTestFiles files;
    CBasicProfiledata data;
    files.LoadEntry(data, R"({"LightInfo": {}})");
    data.SetKeyList({KeyAssignment{0, {1, 2, 4}, 0, {}}, KeyAssignment{1, {0x20, 0, 0x04}, 1, {}},
                     KeyAssignment{2, {0, 0, 0}, 2, {}}});

    const Json::Value keyList = JsonMember(files.SavedEntry(data), "KeyList");

    ASSERT_EQ(JsonSize(keyList), 3);
    for (int index = 0; index < 3; ++index) {
        // A size of 1 means that only Assignment was written; the empty defaults passed in are not
        // stored. The all-zero third key still gets its entry.
        EXPECT_EQ(JsonSize(JsonElement(keyList, index)), 1) << index;
    }
    EXPECT_EQ(JsonInt(JsonElement(keyList, 0), "Assignment"), 66052);
    EXPECT_EQ(JsonInt(JsonElement(keyList, 1), "Assignment"), 0x200004);
}

TEST(KeyListTest, SettingKeysKeepsDefaultsAndEntriesBeyondTheList)
{
    ProfileTestFiles files;
    CBasicProfiledata data;
    files.LoadEntry(data, R"({"KeyList": [{"Assignment": 1, "DefaultAssignment": 7},
                                          {"Assignment": 2, "DefaultAssignment": 8}]})");
    std::vector<KeyAssignment> keys = data.GetKeyList();
    // Cutting the list to one key must not delete the second entry from the profile.
    keys.resize(1);
    keys[0].current = KeyCode{0x70, 3, 0};
    data.SetKeyList(keys);

    const Json::Value keyList = JsonMember(files.SavedEntry(data), "KeyList");

    ASSERT_EQ(JsonSize(keyList), 2);
    EXPECT_EQ(JsonInt(JsonElement(keyList, 0), "Assignment"), 0x700300);
    EXPECT_EQ(JsonInt(JsonElement(keyList, 0), "DefaultAssignment"), 7);
    EXPECT_EQ(JsonInt(JsonElement(keyList, 1), "Assignment"), 2);
}
