// Every document that holds what the user made, damaged in every way a file
// can be: the program reads on, the damaged file is kept under a name of its
// own, the user is told which file went where, and a second damage keeps the
// first copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/set_aside_notices.h"
#include "devices/data_folders.h"
#include "tests/devices/test_device.h"
#include "tests/support/temp_folder.h"

namespace {

// One kind of document, with the pieces of JSON from which its damaged and its well-formed
// versions are put together.
struct DocumentKind {
    const char* what;
    const wchar_t* fileName;
    // The kind's main member with the wrong container: nothing of it could
    // be read, and a writer would replace it.
    const char* wrongShape;
    // A well-formed document around one string, so that what is put into
    // the string alone decides whether it reads.
    const char* beforeText;
    const char* afterText;
};

// The profile has to stay first, because later tests take it as KINDS[0]. The profile and light
// list file names must match the names that SetUp gives the device, or the program would read
// other files than the ones damaged here.
const DocumentKind KINDS[] = {
    {"profile", L"2026_12_17_05_00_00_000.Json", R"({"Device": "mine"})", R"({"profilename": ")", R"("})"},
    {"macro list", L"macro.config", R"({"MacroInfo": {"0": {"MacroName": "m"}}})", R"({"MacroInfo": [{"MacroName": ")",
     R"("}]})"},
    {"light list", L"vomel_light.config", R"({"LightInfo": [{"LightName": "x"}]})",
     R"({"LightInfo": [[{"LightName": ")", R"("}]]})"},
    {"light file", L"effect1.light", R"({"LEDEffectList": {"Time": 1}})", R"({"LEDEffectList": [{"Name": ")",
     R"("}]})"},
};

// The text goes in without escaping, so raw bytes reach the file as they are. For the profile,
// "ab" gives {"profilename": "ab"}.
std::string WithText(const DocumentKind& kind, const std::string& text)
{
    return kind.beforeText + text + kind.afterText;
}

// One way to damage a file. The bytes are made from the document kind, so that a damage can sit
// inside that kind's own structure.
struct Damage {
    const char* what;
    std::function<std::string(const DocumentKind&)> bytes;
    bool setAside;  // an empty file holds nothing to keep
};

// The rows differ in what is wrong. "truncated" ends inside an open string, "50 MB" is well-formed
// JSON of a little over 52,428,800 bytes, so its size alone sets it apart, and "NUL byte" follows
// a complete document with one more byte.
const Damage DAMAGES[] = {
    {"empty", [](const DocumentKind&) { return std::string(); }, false},
    {"open brace", [](const DocumentKind&) { return std::string("{"); }, true},
    {"truncated", [](const DocumentKind& kind) { return std::string(kind.beforeText) + "cut sh"; }, true},
    {"array", [](const DocumentKind&) { return std::string("[1, 2, 3]"); }, true},
    {"wrong shape", [](const DocumentKind& kind) { return std::string(kind.wrongShape); }, true},
    {"100,000 [", [](const DocumentKind&) { return std::string(100000, '['); }, true},
    {"50 MB", [](const DocumentKind& kind) { return WithText(kind, std::string(50u << 20, 'x')); }, true},
    {"invalid UTF-8", [](const DocumentKind& kind) { return WithText(kind, "caf\xE9"); }, true},
    {"NUL byte", [](const DocumentKind& kind) { return WithText(kind, "ab") + std::string(1, '\0'); }, true},
};

// Gives each test a device whose files lie in a temporary folder, and the means to damage a file,
// read it back the way the program does and find the copies kept beside it.
class DamagedDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root and the names come before InitProfileFiles, so that the files it prepares are
        // the ones DeviceFile points to.
        SetDataFolderRoots(m_userRoot.Path().c_str(), L"");
        m_device.SetModelFolder(L"keyboard");
        m_device.SetProfileName(L"2026_12_17_05_00_00_000");
        m_device.SetConfigName(L"vomel_light");
        m_device.SetDefaultLightIndex(0);
        m_device.InitProfileFiles();
        // The notices are kept outside the device and taking them empties the list. Dropping what
        // the set-up left behind lets the tests count exact numbers.
        TakeSetAsideNotices();
    }
    // The roots are shared by the whole process, so they are reset for the tests that follow.
    void TearDown() override { SetDataFolderRoots(L"", L""); }

    // An empty name gives the device's folder itself, which CopiesOf lists and one test removes.
    std::wstring DeviceFile(const std::wstring& name) const
    {
        return m_userRoot.File(L"QORANT\\keyboard\\" + name);
    }

    // Reads the document as the program does.
    void ReadAsTheProgram(const DocumentKind& kind)
    {
        // The file name selects the call that reads this document. A failed ASSERT leaves only
        // this helper, not the test that called it.
        const std::wstring name = kind.fileName;
        if (name == L"effect1.light") {
            // A light file is reached through the light list, so a list naming "effect1" is
            // written and loaded first. Asking for the effects of entry 0 then reads
            // effect1.light.
            ASSERT_TRUE(WriteBytes(DeviceFile(L"vomel_light.config"), R"({"LightInfo": [[{"Guid": "effect1"}]]})"));
            m_device.profile.LoadLightList(m_device.profile.GetLightListPath());
            m_device.profile.GetCustomLightEffects(0);
        } else if (name == L"macro.config" || name == L"vomel_light.config") {
            m_device.LoadNameLists();
        } else {
            m_device.LoadProfile();
        }
    }

    // The copies of the document that were set aside, by name.
    std::vector<std::wstring> CopiesOf(const DocumentKind& kind) const
    {
        // For macro.config the prefix is "macro.config.bak-", which the document's own name does
        // not match, so the original is not counted as a copy.
        const std::wstring prefix = std::wstring(kind.fileName) + L".bak-";
        std::vector<std::wstring> copies;
        for (const auto& entry : std::filesystem::directory_iterator(DeviceFile(L""))) {
            const std::wstring name = entry.path().filename().wstring();
            if (name.compare(0, prefix.size(), prefix) == 0) {
                copies.push_back(name);
            }
        }
        return copies;
    }

    // Declared before the device and therefore destroyed after it, so the folder outlives the
    // device that uses it.
    TempFolder m_userRoot;
    TestDevice m_device;
};

// Runs 4 kinds against 9 damages in one fixture, 36 pairs in all. Each pair has to leave the
// folder without copies and the notice list empty for the next one.
TEST_F(DamagedDocumentsTest, EveryDamageIsSetAsideWholeToldOnceAndTheFirstCopyKept)
{
    for (const DocumentKind& kind : KINDS) {
        for (const Damage& damage : DAMAGES) {
            SCOPED_TRACE(std::string(kind.what) + ", " + damage.what);
            const std::wstring path = DeviceFile(kind.fileName);
            const std::string damaged = damage.bytes(kind);
            ASSERT_TRUE(WriteBytes(path, damaged));

            ReadAsTheProgram(kind);

            const std::vector<std::wstring> copies = CopiesOf(kind);
            // Taken before the branch, so that the list is empty again whichever way this pass
            // goes on.
            const std::vector<SetAsideNotice> notices = TakeSetAsideNotices();
            if (!damage.setAside) {
                EXPECT_TRUE(copies.empty());
                EXPECT_TRUE(notices.empty());
                continue;
            }
            ASSERT_EQ(copies.size(), 1u);
            // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both operands on a failure,
            // and these can be 50 MB long.
            EXPECT_TRUE(ReadBytes(DeviceFile(copies[0])) == damaged) << "the copy holds every byte";
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_EQ(std::wstring(notices[0].original.GetData()), path);
            EXPECT_EQ(std::wstring(notices[0].keptAs.GetData()), DeviceFile(copies[0]));

            // A second damage in the same second keeps the first copy.
            ASSERT_TRUE(WriteBytes(path, "{ second damage"));
            ReadAsTheProgram(kind);
            const std::vector<std::wstring> both = CopiesOf(kind);
            ASSERT_EQ(both.size(), 2u);
            // The name found after the first damage must still hold the first bytes, so the second
            // copy has to have gone under another name.
            EXPECT_TRUE(ReadBytes(DeviceFile(copies[0])) == damaged);
            EXPECT_EQ(TakeSetAsideNotices().size(), 1u);
            // Copies left here would be counted again for the next damage of the same kind, and
            // its check for exactly one copy would fail.
            for (const std::wstring& copy : both) {
                std::filesystem::remove(DeviceFile(copy));
            }
        }
    }
}

// The counterpart of the damage table: the same wrapping text around valid UTF-8 (C3 A9 in place
// of the lone E9) must read, so the wrapping itself is not what gets a file set aside.
TEST_F(DamagedDocumentsTest, AWellFormedDocumentStaysWhereItIs)
{
    for (const DocumentKind& kind : KINDS) {
        SCOPED_TRACE(kind.what);
        ASSERT_TRUE(WriteBytes(DeviceFile(kind.fileName), WithText(kind, "caf\xC3\xA9")));
        ReadAsTheProgram(kind);
        EXPECT_TRUE(CopiesOf(kind).empty());
        EXPECT_TRUE(TakeSetAsideNotices().empty());
        // Asks only that the file still has content, not that its bytes are unchanged.
        EXPECT_FALSE(ReadBytes(DeviceFile(kind.fileName)).empty());
    }
}

TEST_F(DamagedDocumentsTest, ADamagedProfileIsReseededFromTheTemplate)
{
    const std::wstring path = DeviceFile(KINDS[0].fileName);
    // "Device" is text here, where the program reads an array whose first element is the profile.
    ASSERT_TRUE(WriteBytes(path, R"({"Device": "mine"})"));

    m_device.LoadProfile();

    const Json::Value stored = CJsonFileHelper().ReadJsonFile(path.c_str());
    const Json::Value shipped =
        CJsonFileHelper().ReadJsonFile(m_device.GetDefaultProfilePath().GetData());
    // Guards the comparison below, which would also pass if both files lacked the element and gave
    // null twice.
    EXPECT_FALSE(JsonElement(JsonMember(shipped, "Device"), 0).isNull());
    EXPECT_EQ(JsonElement(JsonMember(stored, "Device"), 0), JsonElement(JsonMember(shipped, "Device"), 0));
}

// The file changes on disk after the load, so it is the save that has to notice the damage and
// keep the copy before it writes.
TEST_F(DamagedDocumentsTest, ASaveOverAProfileDamagedSinceItsLoadKeepsTheDamagedCopy)
{
    m_device.LoadProfile();
    const std::wstring path = DeviceFile(KINDS[0].fileName);
    ASSERT_TRUE(WriteBytes(path, R"({"Device": [{"KeyList": "mine"}]})"));

    EXPECT_TRUE(m_device.SaveProfile());

    ASSERT_EQ(CopiesOf(KINDS[0]).size(), 1u);
    EXPECT_EQ(ReadBytes(DeviceFile(CopiesOf(KINDS[0])[0])), R"({"Device": [{"KeyList": "mine"}]})");
    // The path must hold a usable profile again, with an object as the first element of "Device".
    EXPECT_TRUE(JsonElement(JsonMember(CJsonFileHelper().ReadJsonFile(path.c_str()), "Device"), 0).isObject());
}

TEST_F(DamagedDocumentsTest, ASaveThatCannotWriteSaysSo)
{
    m_device.LoadProfile();
    // A save that succeeds first shows that the later failure comes from the blocked folder and
    // not from the device's state.
    EXPECT_TRUE(m_device.SaveProfile());
    // A file in the place of the device's folder: nothing can be written there.
    std::filesystem::remove_all(DeviceFile(L""));
    ASSERT_TRUE(WriteBytes(m_userRoot.File(L"QORANT\\keyboard"), "in the way"));

    EXPECT_FALSE(m_device.SaveProfile());
}

}  // namespace
