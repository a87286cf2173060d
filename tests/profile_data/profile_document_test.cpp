/*
 * Runs the loading, seeding, setting aside and saving of a profile document against real files in
 * a temporary folder. A test arranges the profile and template text, drives m_data through Load or
 * Save, then compares the returned entry with the file read afresh and with the notices taken. The
 * notice list lives outside the fixture, so SetUp empties it before a test counts what its own
 * steps left there. Both paths are set before any load, because an entry the profile lacks is
 * filled from the template.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "device_link/basic_profile_data.h"
#include "device_link/json_read.h"
#include "device_link/set_aside_notices.h"
#include "tests/profile_data/profile_test_files.h"
#include "tests/support/debug_log_capture.h"

namespace {

// The 7 appears in no profile text below and is not the zero of an absent value, so reading 7
// proves the entry came from the template.
const char TEMPLATE[] = R"({"profilename": "template", "Device": [{"LightInfo": {"SelectItem": 7}}]})";

class ProfileDocumentTest : public ::testing::Test {
protected:
    // No profile is written here: a test that doesn't call WriteProfile starts with the file
    // missing.
    void SetUp() override
    {
        m_files.WriteTemplate(TEMPLATE);
        m_data.SetProfilePath(m_files.ProfilePath().c_str());
        m_data.SetDefaultProfilePath(m_files.TemplatePath().c_str());
        TakeSetAsideNotices();
    }

    // Where the one damaged file of the test was kept.
    static std::wstring OnlyCopyKept()
    {
        // Taking empties the list, so a second call in the same test gives an empty path. None or
        // several notices also give an empty path.
        const std::vector<SetAsideNotice> notices = TakeSetAsideNotices();
        return notices.size() == 1 ? std::wstring(notices[0].keptAs.GetData()) : std::wstring();
    }

    Json::Value Load() { return m_data.LoadDevice(m_files.ProfilePath().c_str()); }
    // Reads the file again on each call, so it shows what reached the disk and not what m_data
    // holds in memory.
    Json::Value StoredDevice() const { return JsonMember(m_files.ReadProfile(), "Device"); }

    ProfileTestFiles m_files;
    CBasicProfiledata m_data;
};

}  // namespace

TEST_F(ProfileDocumentTest, ProfileWithoutDeviceIsSeededFromTheTemplateKeepingItsOtherKeys)
{
    m_files.WriteProfile(R"({"profilename": "mine", "profileUUID": "2024_01_02"})");

    // The load writes the seeded document by itself; no Save is needed before the file is read
    // back.
    const Json::Value entry = Load();

    EXPECT_EQ(JsonInt(JsonMember(entry, "LightInfo"), "SelectItem"), 7);
    const Json::Value stored = m_files.ReadProfile();
    EXPECT_EQ(JsonString(stored, "profilename"), "mine");
    EXPECT_EQ(JsonString(stored, "profileUUID"), "2024_01_02");
    EXPECT_EQ(JsonElement(JsonMember(stored, "Device"), 0), entry);
}

TEST_F(ProfileDocumentTest, MissingProfileIsCreatedFromTheTemplate)
{
    const Json::Value entry = Load();

    EXPECT_EQ(JsonInt(JsonMember(entry, "LightInfo"), "SelectItem"), 7);
    EXPECT_EQ(JsonElement(StoredDevice(), 0), entry);
}

TEST_F(ProfileDocumentTest, EmptyProfileHoldsNothingToKeepAndIsSeededInPlace)
{
    // Zero bytes don't parse either, but there is no content to lose, so unlike damaged text this
    // raises no notice.
    m_files.WriteProfile("");

    Load();

    EXPECT_EQ(JsonInt(JsonMember(JsonElement(StoredDevice(), 0), "LightInfo"), "SelectItem"), 7);
    EXPECT_TRUE(TakeSetAsideNotices().empty());
}

// The null is stored as element 0, so Device grows from no elements to one, and the getters must
// cope with an entry that is not an object.
TEST_F(ProfileDocumentTest, TemplateWithoutTheEntryWritesANullEntryAndGettersGiveZeros)
{
    m_files.WriteTemplate(R"({"Device": []})");

    const Json::Value entry = Load();

    EXPECT_TRUE(entry.isNull());
    EXPECT_EQ(JsonSize(StoredDevice()), 1);
    EXPECT_TRUE(JsonElement(StoredDevice(), 0).isNull());
    EXPECT_EQ(m_data.GetLightInfo().mode, 0);
    EXPECT_TRUE(m_data.GetLightList().empty());
    EXPECT_TRUE(m_data.GetKeyList().empty());
}

TEST_F(ProfileDocumentTest, ExistingEntryIsReadAndTheFileLeftAlone)
{
    const std::string profile = R"({"Device": [{"LightInfo": {"SelectItem": 2}}]})";
    m_files.WriteProfile(profile);

    EXPECT_EQ(JsonInt(JsonMember(Load(), "LightInfo"), "SelectItem"), 2);
    // Comparing bytes also catches a rewrite that keeps the values but changes the spacing.
    EXPECT_EQ(ReadBytes(m_files.ProfilePath()), profile);
}

TEST_F(ProfileDocumentTest, UnparsableProfileIsMovedAsideWholeAndReseeded)
{
    // The text breaks off inside a key name, as a write cut short would leave it.
    const std::string damaged = "{\"profilename\": \"mine\", \"Device\": [{\"LightInfo\": {\"Sel";
    m_files.WriteProfile(damaged);
    // The capture has to exist before Load, which is what logs the copy's path.
    DebugLogCapture log;

    const Json::Value entry = Load();

    const std::wstring copy = OnlyCopyKept();
    // The 5 is the length of ".bak-"; only this prefix is compared, as the rest of the name is not
    // fixed here.
    EXPECT_EQ(copy.substr(0, m_files.ProfilePath().size() + 5), m_files.ProfilePath() + L".bak-");
    EXPECT_EQ(ReadBytes(copy), damaged);
    EXPECT_EQ(JsonInt(JsonMember(entry, "LightInfo"), "SelectItem"), 7);
    EXPECT_EQ(JsonElement(StoredDevice(), 0), entry);
    EXPECT_TRUE(log.Contains(copy));
}

// The text is valid JSON, yet an array root has no place for named keys, so it is treated like
// damage. The new copy takes a name of its own and leaves the plain .bak file as it was.
TEST_F(ProfileDocumentTest, ProfileWhoseRootIsNoObjectIsSetAsideAndAnOlderBackupKept)
{
    m_files.WriteProfile("[1, 2, 3]");
    ASSERT_TRUE(WriteBytes(m_files.ProfilePath() + L".bak", "older backup"));

    Load();

    EXPECT_EQ(ReadBytes(OnlyCopyKept()), "[1, 2, 3]");
    EXPECT_EQ(ReadBytes(m_files.ProfilePath() + L".bak"), "older backup");
    EXPECT_EQ(JsonSize(StoredDevice()), 1);
}

TEST_F(ProfileDocumentTest, ProfileThatCannotBeSetAsideIsNeitherOverwrittenNorSaved)
{
    m_files.WriteProfile("not json");
    // Another program holding the file open alone: it can be neither read
    // nor moved.
    HANDLE held = CreateFileW(m_files.ProfilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const Json::Value entry = Load();
    m_data.SetLightInfo(LightInfoRecord{});
    const bool saved = m_data.Save();
    // Share mode 0 shuts out this process too, so the handle must be closed before ReadBytes can
    // look at the file.
    CloseHandle(held);

    EXPECT_FALSE(saved);
    EXPECT_EQ(JsonInt(JsonMember(entry, "LightInfo"), "SelectItem"), 7);
    EXPECT_EQ(ReadBytes(m_files.ProfilePath()), "not json");
    // Nothing was set aside; the user is told the change was not saved.
    const std::vector<SetAsideNotice> notices = TakeSetAsideNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, FileNoticeKind::NotSaved);
    EXPECT_EQ(std::wstring(notices[0].original.GetData()), m_files.ProfilePath());
}

// Save replaces just the loaded element: SelectItem of element 0 goes from 1 to 9, while element 1
// and the top-level keys come through from the file.
TEST_F(ProfileDocumentTest, SaveKeepsOtherTopLevelKeysAndOtherDeviceIndexes)
{
    m_files.WriteProfile(R"({"profilename": "mine", "profileUUID": "id",
                             "Device": [{"LightInfo": {"SelectItem": 1}}, {"Other": 5}]})");
    Load();
    LightInfoRecord record = {};
    record.mode = 9;
    m_data.SetLightInfo(record);

    m_data.Save();

    const Json::Value stored = m_files.ReadProfile();
    EXPECT_EQ(JsonString(stored, "profilename"), "mine");
    EXPECT_EQ(JsonString(stored, "profileUUID"), "id");
    EXPECT_EQ(JsonInt(JsonMember(JsonElement(JsonMember(stored, "Device"), 0), "LightInfo"), "SelectItem"), 9);
    EXPECT_EQ(JsonInt(JsonElement(JsonMember(stored, "Device"), 1), "Other"), 5);
}

// Save has to look at the file as it is now, not as it was at load time, or the other program's
// text would be lost without a copy.
TEST_F(ProfileDocumentTest, SaveOverAProfileDamagedSinceItsLoadKeepsTheDamagedCopyFirst)
{
    m_files.WriteProfile(R"({"Device": [{"LightInfo": {}}]})");
    Load();
    m_files.WriteProfile("{ damaged by another program");

    EXPECT_TRUE(m_data.Save());

    EXPECT_EQ(ReadBytes(OnlyCopyKept()), "{ damaged by another program");
    EXPECT_TRUE(JsonElement(StoredDevice(), 0).isObject());
}

TEST_F(ProfileDocumentTest, DeviceIndexSelectsTheEntrySeededAndSaved)
{
    m_files.WriteTemplate(R"({"Device": [{"Index": 0}, {"Index": 1}]})");
    m_files.WriteProfile(R"({"Device": [{"Index": 10}]})");
    // The index must be set before Load. The profile has no element 1, so that one is seeded from
    // the template's element 1, while the 10 in element 0 shows the existing entry was not
    // replaced by the template's 0.
    m_data.SetDeviceIndex(1);

    EXPECT_EQ(JsonInt(Load(), "Index"), 1);
    EXPECT_EQ(JsonInt(JsonElement(StoredDevice(), 0), "Index"), 10);
    EXPECT_EQ(JsonInt(JsonElement(StoredDevice(), 1), "Index"), 1);
}

TEST_F(ProfileDocumentTest, EmptyPathsAreIgnored)
{
    m_data.SetProfilePath(L"");
    m_data.SetDefaultProfilePath(L"");

    EXPECT_EQ(m_data.GetProfilePath(), CDuiString(m_files.ProfilePath().c_str()));
    // Getting 7 shows that the template path from SetUp survived the empty one.
    EXPECT_EQ(JsonInt(JsonMember(Load(), "LightInfo"), "SelectItem"), 7);
}
