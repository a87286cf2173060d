#include <gtest/gtest.h>

#include "device_link/keyboard_profile_data.h"
#include "device_link/set_aside_notices.h"
#include "tests/profile_data/profile_test_files.h"

TEST(ProfileSaveTest, AFailedSaveSaysSoAndWaitsAsOneNoticeUntilTheUserIsTold)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"LightInfo": {"Mode": 3}})");
    TakeSetAsideNotices();
    const std::wstring unwritable = files.File(L"gone\\profile.Json");
    data.SetProfilePath(unwritable.c_str());

    EXPECT_FALSE(data.Save());
    EXPECT_FALSE(data.Save());

    const std::vector<SetAsideNotice> notices = TakeSetAsideNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, FileNoticeKind::NotSaved);
    EXPECT_EQ(std::wstring(notices[0].original.GetData()), unwritable);
    EXPECT_TRUE(notices[0].keptAs.IsEmpty());

    // Told once; the next failure is news again, a good save is not.
    EXPECT_FALSE(data.Save());
    EXPECT_EQ(TakeSetAsideNotices().size(), 1u);
    data.SetProfilePath(files.ProfilePath().c_str());
    EXPECT_TRUE(data.Save());
    EXPECT_TRUE(TakeSetAsideNotices().empty());
    // Before the document is named there is no file of the user's to tell of.
    CKeyboardProfiledata unnamed;
    EXPECT_FALSE(unnamed.Save());
    EXPECT_TRUE(TakeSetAsideNotices().empty());
}

// A game's light shows for a few seconds; whatever saves the profile
// meanwhile writes the user's own mode, and only while the game's mode is
// the one shown.
TEST(ProfileSaveTest, AHeldOwnModeIsSavedInPlaceOfTheShownGameMode)
{
    ProfileTestFiles files;
    CKeyboardProfiledata data;
    files.LoadEntry(data, R"({"LightInfo": {"SelectItem": 2, "Light": 3, "Red": 9}})");
    LightInfoRecord light = data.GetLightInfo();
    data.HoldOwnLightMode(7, 2);
    light.mode = 7;
    data.SetLightInfo(light);

    Json::Value saved = files.SavedEntry(data);
    EXPECT_EQ(saved["LightInfo"]["SelectItem"].asInt(), 2);
    EXPECT_EQ(saved["LightInfo"]["Light"].asInt(), 3);
    EXPECT_EQ(saved["LightInfo"]["Red"].asInt(), 9);
    // What is shown meanwhile is still the game's mode.
    EXPECT_EQ(data.GetLightInfo().mode, 7);

    // A mode the user chooses during the hold is the user's.
    light.mode = 5;
    data.SetLightInfo(light);
    EXPECT_EQ(files.SavedEntry(data)["LightInfo"]["SelectItem"].asInt(), 5);

    light.mode = 7;
    data.SetLightInfo(light);
    data.ReleaseOwnLightMode();
    EXPECT_EQ(files.SavedEntry(data)["LightInfo"]["SelectItem"].asInt(), 7);

    // A document loaded during a hold is the user's as it stands.
    data.HoldOwnLightMode(4, 1);
    files.LoadEntry(data, R"({"LightInfo": {"SelectItem": 4}})");
    EXPECT_EQ(files.SavedEntry(data)["LightInfo"]["SelectItem"].asInt(), 4);
}
