#include "tests/audio/audio_fixture.h"

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"

namespace {

void ExpectSameViolations(const OsConfViolations& actual, const OsConfViolations& expected)
{
    EXPECT_EQ(actual.zeroDescriptor, expected.zeroDescriptor);
    EXPECT_EQ(actual.unknownDescriptor, expected.unknownDescriptor);
    EXPECT_EQ(actual.wrongFlow, expected.wrongFlow);
    EXPECT_EQ(actual.badParam, expected.badParam);
    EXPECT_EQ(actual.outOfRange, expected.outOfRange);
    EXPECT_EQ(actual.countBeforeList, expected.countBeforeList);
    EXPECT_EQ(actual.stubCalls, expected.stubCalls);
}

}  // namespace

void AudioTest::SetUp()
{
    // The library is loaded from beside the test exe as from beside the
    // program, and stays loaded; each test starts it afresh.
    ASSERT_EQ(LoadAudioConfigLibrary(m_system), 1);
    m_standIn = StandInLibrary();
    ASSERT_TRUE(m_standIn.Ready());
    m_standIn.Reset();
    m_standIn.SetDevices(OSCONF_FLOW_OUTPUT, {OUTPUT_DEVICE});
    m_standIn.SetDevices(OSCONF_FLOW_INPUT, {INPUT_DEVICE});
    MakeAudio();
}

void AudioTest::MakeAudio()
{
    LoadProfile(R"({"SystemSetStages": {"MagicEnable": 0, "MagicType": 1, "EqType": 1, "CustomEqSeletIndex": 0,
        "MicInSelect": 1, "MicInValue": 40, "MicMoniterSelect": 1, "MicMoniterValue": 30}})");
    m_audio.reset(new CHeadsetAudio(m_profile, [this] {
        ++m_saves;
        return m_profile.Save();
    }, m_system));
    m_audio->SetPanels(&m_voice, &m_magic);
    m_audio->SetMessageSink([this](const wchar_t* text) { m_messages.push_back(text); });
    m_audio->LoadFromProfile();
}

void AudioTest::TearDown()
{
    if (m_standIn.Ready()) {
        ExpectSameViolations(m_standIn.Violations(), m_expectedViolations);
    }
}

void AudioTest::LoadProfile(const std::string& entry)
{
    const std::wstring path = m_folder.File(L"profile.Json");
    ASSERT_TRUE(WriteBytes(path, "{\"Device\": [" + entry + "]}"));
    m_profile.SetProfilePath(path.c_str());
    m_profile.SetDefaultProfilePath(m_folder.File(L"template.Json").c_str());
    m_profile.LoadDevice(path.c_str());
}

void AudioTest::Start()
{
    m_audio->InitAudio();
    m_audio->ShowOnPanels();
    m_standIn.ClearLog();
    m_saves = 0;
}

Json::Value AudioTest::SavedEntry() const
{
    const Json::Value document = CJsonFileHelper().ReadJsonFile(m_folder.File(L"profile.Json").c_str());
    return JsonElement(JsonMember(document, "Device"), 0);
}

void NoLibraryAudioTest::SetUp()
{
    // An empty folder stands for the program's: no SDK folder in it.
    m_system.programFolder = m_folder.Path() + L"\\";
    MakeAudio();
    // Other tests may have loaded the library into this process; whether or
    // not, its log must stay empty here.
    m_standIn = StandInLibrary();
    if (m_standIn.Ready()) {
        m_standIn.Reset();
    }
}
