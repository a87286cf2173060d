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
