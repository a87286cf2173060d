/*
 * Feeds documents with misplaced types to the profile data classes and expects defaults, working
 * writes and no exception. Damage inside a device entry is read around and written over, while a
 * Device that is not an array costs the whole document its place: it is set aside and seeded
 * again. The first test runs every entry text through the keyboard, mouse and headset classes in
 * turn; the second follows one document from load to its kept copy.
 */
#include <gtest/gtest.h>

#include "device_link/hs6533_profile_data.h"
#include "device_link/json_read.h"
#include "device_link/keyboard_profile_data.h"
#include "device_link/mouse_profile_data.h"
#include "device_link/set_aside_notices.h"
#include "tests/profile_data/profile_test_files.h"

// Hand-edited and imported documents may hold any type anywhere; every
// operation must read defaults and write over the wrong type without throwing.
TEST(WrongTypesTest, WrongTypedDocumentsReadAsDefaultsAndCanBeWritten)
{
    // The texts go from coarse to fine: an entry that is no object, then sections of the wrong
    // type, then wrong values inside sound sections. Numbers given as text must read as defaults,
    // so Red "255" gives 0, and 1.5e30 is a number that no int can hold.
    const char* const entries[] = {
        R"([1, 2])",
        R"("text")",
        R"({"LightInfo": [], "LightList": "x", "KeyList": "x", "SystemStages": 5, "CustomLightMode": [],
            "DPIStages": [], "ReportStages": "y", "CorrectInfo": 7, "SystemSetStages": [],
            "EQHzValueInfo": {"a": 1}, "CustomEQNameInfo": "n", "CustomEQHzValueInfo": 1})",
        R"({"LightInfo": {"SelectItem": "3", "Red": "255", "MultiColor": "yes"},
            "LightList": [5, "a", []], "KeyList": [{"Assignment": "66052"}, 4],
            "SystemStages": {"Repeat": [], "RepeatDelay": {}, "MouseSpeed": 1.5e30},
            "CustomLightMode": {"CustomLightModeGroupIndex": "2", "LightColorInfo": {"0": []}},
            "DPIStages": {"StageActive": [], "StageDPIs": {"a": 1}},
            "SystemSetStages": {"EqType": "5"}, "EQHzValueInfo": [1, [2, "x"]],
            "CustomEQNameInfo": [{"Name": 5}, 3], "CustomEQHzValueInfo": [[null, {"value": "1"}]]})",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        ProfileTestFiles files;
        // All three classes share one block, so the first exception ends the test. Each LoadEntry
        // writes the whole profile again, so the mouse and headset meet the original entry and not
        // what the keyboard saved.
        ASSERT_NO_THROW({
            CKeyboardProfiledata keyboard;
            files.LoadEntry(keyboard, entry);
            EXPECT_EQ(keyboard.GetLightInfo().red, 0);
            keyboard.GetLightList();
            keyboard.GetKeyList();
            keyboard.GetSystemStages();
            keyboard.GetCustomLightColors(0, 3);
            keyboard.GetCustomLightGroupIndex();
            keyboard.SetLightInfo(LightInfoRecord{});
            keyboard.SetKeyList({KeyAssignment{}});
            keyboard.SetSystemStages(SystemWords{1, 2, 3});
            keyboard.SetCustomLightGroupIndex(1);
            keyboard.Save();

            CMouseProfiledata mouse;
            files.LoadEntry(mouse, entry);
            mouse.GetDpiStages();
            mouse.GetSystemStages();
            mouse.GetCorrectInfo();
            mouse.SetDpiStages({DpiStageRecord{}});
            mouse.SetActiveStage(1);
            mouse.SetSystemStages(SystemWords{1, 2, 3});

            CHs6533Profiledata headset;
            files.LoadEntry(headset, entry);
            headset.GetSystemSetStages();
            headset.GetEqHzValues(1);
            headset.GetCustomEqNames();
            headset.GetCustomEqHzValues(0);
            headset.SetSystemSetStages(HsSystemSettings{});
            headset.SetEqHzValues(2, std::vector<int>(10, 1));
            headset.SetCustomEqHzValues(0, std::vector<int>(10, 1));
            headset.SetCustomEqNames({CDuiString(L"x")});
            headset.Save();
        });
    }
}

TEST(WrongTypesTest, DeviceThatIsNoArrayIsSetAsideAndReseededFromTheTemplate)
{
    ProfileTestFiles files;
    files.WriteTemplate(R"({"Device": [{"LightInfo": {"SelectItem": 4}}]})");
    // The key "0" makes the object look like an array with one element. SelectItem 2 here against
    // 4 in the template tells whether it was wrongly read as one.
    const std::string damaged = R"({"profilename": "kept", "Device": {"0": {"LightInfo": {"SelectItem": 2}}}})";
    files.WriteProfile(damaged);
    TakeSetAsideNotices();
    CBasicProfiledata data;
    // Only the template path is set; the profile's path arrives with LoadDevice.
    data.SetDefaultProfilePath(files.TemplatePath().c_str());

    EXPECT_EQ(JsonInt(JsonMember(data.LoadDevice(files.ProfilePath().c_str()), "LightInfo"), "SelectItem"), 4);
    EXPECT_EQ(data.GetLightInfo().mode, 4);
    const std::vector<SetAsideNotice> notices = TakeSetAsideNotices();
    ASSERT_EQ(notices.size(), 1u);
    // The copy holds the document byte for byte, including the profilename that was still
    // readable.
    EXPECT_EQ(ReadBytes(notices[0].keptAs.GetData()), damaged);
}
