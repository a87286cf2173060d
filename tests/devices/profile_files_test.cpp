/*
 * Checks where a device keeps its profile, light list and macro documents and how its name lists
 * are read from them, using real files in temporary folders. A test points the data roots at those
 * folders, writes small JSON documents, calls a load and compares the getters. The default light
 * index picks one entry of each light document, so it is set before LoadNameLists. Some tests load
 * twice on one device, because a load that finds no usable entry must leave the earlier light
 * lists in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "devices/data_folders.h"
#include "tests/devices/test_device.h"
#include "tests/support/temp_folder.h"

namespace {

using Names = std::vector<CDuiString>;

// The user's data under a temporary folder; the program folder is the test
// exe's, where the shipped default documents are copied, unless a test
// writes its own.
class ProfileFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDataFolderRoots(userRoot.Path().c_str(), L"");
        device.SetModelFolder(L"keyboard");
        device.SetProfileName(L"2026_12_17_05_00_00_000");
        device.SetConfigName(L"vomel_light");
    }
    // The roots are set through a free function rather than on the device, so they would outlast
    // this test and leave the next one pointing at its folders.
    void TearDown() override { SetDataFolderRoots(L"", L""); }

    std::wstring DeviceFile(const std::wstring& name) const
    {
        return userRoot.File(L"QORANT\\keyboard\\" + name);
    }
    // Moves the program root to a temporary folder while the user root stays as it is. It can be
    // called again in the same test: create_directories accepts a folder that exists, and the new
    // text replaces the old.
    void UseOwnDefaultLightDocument(const std::string& text)
    {
        SetDataFolderRoots(userRoot.Path().c_str(), programRoot.Path().c_str());
        std::filesystem::create_directories(programRoot.File(L"DefaultData"));
        ASSERT_TRUE(WriteBytes(programRoot.File(L"DefaultData\\default_light.json"), text));
    }
    void WriteDeviceFile(const std::wstring& name, const std::string& text)
    {
        device.GetUserDataFolder();  // creates the folders
        ASSERT_TRUE(WriteBytes(DeviceFile(name), text));
    }

    TempFolder userRoot;
    TempFolder programRoot;
    TestDevice device;
};

// The outer position is the default light index. The entries hold one, two and three names, so the
// length of a loaded list already tells which entry was read.
const char LIGHT_NAMES[] = R"({"DefaultLightName": [
    [{"LightName": "k0", "visible": true}],
    [{"LightName": "m0", "visible": true}, {"LightName": "m1", "visible": false}],
    [{"LightName": "p0", "visible": false}, {"LightName": "p1", "visible": true},
     {"LightName": "p2", "visible": true}]]})";

}  // namespace

TEST_F(ProfileFilesTest, FoldersEndInABackslashAndAreCreated)
{
    const CDuiString folder = device.GetUserDataFolder();
    EXPECT_EQ(std::wstring(folder.GetData()), userRoot.File(L"QORANT\\keyboard\\"));
    EXPECT_TRUE(std::filesystem::is_directory(userRoot.File(L"QORANT\\keyboard")));
    EXPECT_EQ(device.GetDefaultProfilePath(),
              device.GetDefaultDataFolder() + L"keyboard.Json");
    EXPECT_EQ(device.GetDefaultDataFolder().Right(12), L"DefaultData\\");
}

TEST_F(ProfileFilesTest, ProfileAndLightListLiveInTheDeviceFolder)
{
    device.InitProfileFiles();
    EXPECT_EQ(std::wstring(device.GetProfilePath().GetData()),
              DeviceFile(L"2026_12_17_05_00_00_000.Json"));
    EXPECT_EQ(std::wstring(device.profile.GetLightListPath().GetData()),
              DeviceFile(L"vomel_light.config"));
}

TEST_F(ProfileFilesTest, SavedProfileReloadsIntoDeviceEntryZero)
{
    // Device index 2 and light index 3 are set so that a save placed by either of them would show
    // up in the document, which must hold a single device entry.
    device.profile.SetDeviceIndex(2);
    device.SetDefaultLightIndex(3);
    EXPECT_EQ(device.GetDefaultLightIndex(), 3);
    ASSERT_EQ(device.LoadProfile(), 1);
    LightInfoRecord light = device.profile.GetLightInfo();
    light.mode = 7;
    light.speed = 3;
    device.profile.SetLightInfo(light);
    device.SaveProfile();

    // This second device has not seen the edits, so the mode and speed it reports must have come
    // from the file.
    TestDevice reloaded;
    reloaded.SetModelFolder(L"keyboard");
    reloaded.SetProfileName(L"2026_12_17_05_00_00_000");
    reloaded.SetConfigName(L"vomel_light");
    reloaded.SetDefaultLightIndex(3);
    reloaded.LoadProfile();
    EXPECT_EQ(reloaded.profile.GetLightInfo().mode, 7);
    EXPECT_EQ(reloaded.profile.GetLightInfo().speed, 3);

    const Json::Value document =
        CJsonFileHelper().ReadJsonFile(DeviceFile(L"2026_12_17_05_00_00_000.Json").c_str());
    EXPECT_EQ(JsonSize(JsonMember(document, "Device")), 1);
}

TEST_F(ProfileFilesTest, NameListsComeFromTheDeviceEntryOfEachDocument)
{
    UseOwnDefaultLightDocument(LIGHT_NAMES);
    WriteDeviceFile(L"macro.config",
                    R"({"MacroInfo": [{"MacroName": "m1"}, {"MacroName": "\u5b8f"}]})");
    WriteDeviceFile(L"vomel_light.config",
                    R"({"LightInfo": [[], [{"LightName": "a"}], [{"LightName": "c1"}]]})");
    // Index 2 selects the p names in the default document and c1 in the light list; the name a
    // under index 1 must not appear. The macro list has no such index and is read whole.
    device.SetDefaultLightIndex(2);
    device.LoadNameLists();
    device.LoadNameLists();  // a second load gives the same lists
    EXPECT_EQ(device.GetMacroNames(), (Names{L"m1", L"\u5b8f"}));
    EXPECT_EQ(device.GetLightModeNames(), (Names{L"p0", L"p1", L"p2"}));
    EXPECT_EQ(device.GetLightModeVisible(), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(device.GetCustomLightNames(), (Names{L"c1"}));
}

TEST_F(ProfileFilesTest, MissingEntriesKeepTheLightListsAndEmptyTheMacroNames)
{
    UseOwnDefaultLightDocument(LIGHT_NAMES);
    WriteDeviceFile(L"macro.config", R"({"MacroInfo": [{"MacroName": "m1"}]})");
    WriteDeviceFile(L"vomel_light.config", R"({"LightInfo": [[{"LightName": "c0"}]]})");
    device.SetDefaultLightIndex(0);
    device.LoadNameLists();

    // The second round takes the entries away: the macro names are emptied, while the light names,
    // their visibility and the custom names keep k0, 1 and c0 from the first load.
    WriteDeviceFile(L"macro.config", R"({"Other": 1})");
    WriteDeviceFile(L"vomel_light.config", R"({"LightInfo": []})");
    UseOwnDefaultLightDocument(R"({"DefaultLightName": []})");
    device.LoadNameLists();
    EXPECT_TRUE(device.GetMacroNames().empty());
    EXPECT_EQ(device.GetLightModeNames(), (Names{L"k0"}));
    EXPECT_EQ(device.GetLightModeVisible(), (std::vector<int>{1}));
    EXPECT_EQ(device.GetCustomLightNames(), (Names{L"c0"}));

    // Without the files at all the same holds.
    std::filesystem::remove(DeviceFile(L"macro.config"));
    std::filesystem::remove(DeviceFile(L"vomel_light.config"));
    UseOwnDefaultLightDocument("");
    device.LoadNameLists();
    EXPECT_TRUE(device.GetMacroNames().empty());
    EXPECT_EQ(device.GetLightModeNames(), (Names{L"k0"}));
    EXPECT_EQ(device.GetCustomLightNames(), (Names{L"c0"}));
}

TEST_F(ProfileFilesTest, WrongTypedDocumentsReadAsDefaults)
{
    // A wrong element still takes its place, which keeps names and visibility aligned: the string
    // "true" and the number 5 read as hidden, visible 1 as shown, and all three names are empty.
    UseOwnDefaultLightDocument(
        R"({"DefaultLightName": [[{"LightName": {}, "visible": "true"}, 5, {"visible": 1}]]})");
    WriteDeviceFile(L"macro.config", R"({"MacroInfo": {"a": {"MacroName": "x"}}})");
    WriteDeviceFile(L"vomel_light.config", R"({"LightInfo": [[{"LightName": [1]}, {}]]})");
    device.SetDefaultLightIndex(0);
    device.LoadNameLists();
    EXPECT_TRUE(device.GetMacroNames().empty());
    EXPECT_EQ(device.GetLightModeNames(), (Names{L"", L"", L""}));
    EXPECT_EQ(device.GetLightModeVisible(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(device.GetCustomLightNames(), (Names{L"", L""}));

    // A member named "0" is not array position 0, so neither document has an entry to read and the
    // lists of three and two names from the load above stay.
    UseOwnDefaultLightDocument(R"({"DefaultLightName": {"0": []}})");
    WriteDeviceFile(L"vomel_light.config", R"({"LightInfo": "none"})");
    device.LoadNameLists();
    EXPECT_EQ(device.GetLightModeNames().size(), 3u);
    EXPECT_EQ(device.GetCustomLightNames().size(), 2u);
}

TEST_F(ProfileFilesTest, ShippedDefaultLightDocumentHasAnEntryForEveryKind)
{
    for (int index = 0; index < 4; ++index) {
        device.SetDefaultLightIndex(index);
        device.LoadNameLists();
        EXPECT_FALSE(device.GetLightModeNames().empty()) << index;
        EXPECT_EQ(device.GetLightModeNames().size(), device.GetLightModeVisible().size());
    }
}

TEST_F(ProfileFilesTest, PadWithoutMacrosKeepsItsMacroNamesUntouched)
{
    WriteDeviceFile(L"macro.config", R"({"MacroInfo": [{"MacroName": "m1"}]})");
    // The flag is cleared before the first load, so the m1 in the file must never reach the list.
    device.withMacroNames = false;
    device.LoadNameLists();
    EXPECT_TRUE(device.GetMacroNames().empty());
}
