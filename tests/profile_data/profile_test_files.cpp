/*
 * Puts profile and template text on disk, loads an entry through the data object under test and
 * reads the saved result back from the file.
 */
#include "tests/profile_data/profile_test_files.h"

#include <gtest/gtest.h>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"

// A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
void ProfileTestFiles::WriteProfile(const std::string& text) const
{
    ASSERT_TRUE(WriteBytes(ProfilePath(), text));
}

void ProfileTestFiles::WriteTemplate(const std::string& text) const
{
    ASSERT_TRUE(WriteBytes(TemplatePath(), text));
}

Json::Value ProfileTestFiles::ReadProfile() const
{
    return CJsonFileHelper().ReadJsonFile(ProfilePath().c_str());
}

void ProfileTestFiles::LoadEntry(CBasicProfiledata& data, const std::string& entry) const
{
    // The entry is pasted in unquoted, so a text value must bring its own quotes.
    WriteProfile("{\"Device\": [" + entry + "]}");
    data.SetProfilePath(ProfilePath().c_str());
    data.SetDefaultProfilePath(TemplatePath().c_str());
    data.LoadDevice(ProfilePath().c_str());
}

Json::Value ProfileTestFiles::SavedEntry(CBasicProfiledata& data) const
{
    data.Save();
    return JsonElement(JsonMember(ReadProfile(), "Device"), 0);
}
