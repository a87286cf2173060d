/*
 * Tests how the comma-separated feature answer is split and turned into the three feature values
 * of a device record. SplitString is checked alone first, because its skipping of empty pieces
 * decides whether an answer has enough fields. The other tests script an answer or a failure, call
 * QueryAudioSupportFeature directly, and look at the record, the messages and the log.
 */
#include <gtest/gtest.h>

#include "devices/audio/audio_devices.h"
#include "tests/audio/audio_fixture.h"

TEST(AudioSplitStringTest, EmptyPiecesAreSkipped)
{
    EXPECT_EQ(SplitString(L"1,,3", L","), (std::vector<std::wstring>{L"1", L"3"}));
    // Each character of the second argument is a separator by itself, so both the comma and the
    // semicolon split here.
    EXPECT_EQ(SplitString(L",a;b,", L",;"), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_TRUE(SplitString(L"", L",").empty());
}

TEST_F(AudioTest, SupportFeaturesAreFieldsZeroFourAndSixOfTheAnswer)
{
    struct FeatureCase {
        std::wstring answer;
        int features[3];
        bool message;
    };
    // Fields count from 0, so 1 to 7 gives 1, 5 and 7. Text after the digits is dropped, making
    // "12abc" 12, and "x5" without leading digits gives 0. An eighth field is ignored. The long
    // answer has 12 + 1011 + 1 = 1024 characters.
    const FeatureCase cases[] = {
        {L"1,2,3,4,5,6,7", {1, 5, 7}, false},
        {L"131072,0,0,0,0,0,0", {131072, 0, 0}, false},
        {L"12abc,0,0,0,x5,0,7,8", {12, 0, 7}, false},
        // Six pieces: the values stay as they were.
        {L"1,,3,4,5,6,7", {9, 8, 7}, true},
        // Filling the whole buffer: its last character is cut, so the last
        // field is the zeros before it.
        {L"1,2,3,4,5,6," + std::wstring(1011, L'0') + L"9", {1, 5, 0}, false},
    };
    Start();
    for (const FeatureCase& testCase : cases) {
        // Shortened so that a failure in the longest case doesn't print over a thousand
        // characters.
        SCOPED_TRACE(testCase.answer.substr(0, 20));
        // Known values before each case: an answer with too few fields must leave exactly these.
        m_system.input.features[0] = 9;
        m_system.input.features[1] = 8;
        m_system.input.features[2] = 7;
        m_messages.clear();
        m_standIn.SetValue(INPUT_ID, L"GetSupportFeature", testCase.answer);

        QueryAudioSupportFeature(m_system.library, m_system.input,
                                 [this](const wchar_t* text) { m_messages.push_back(text); });

        EXPECT_EQ(m_system.input.features[0], testCase.features[0]);
        EXPECT_EQ(m_system.input.features[1], testCase.features[1]);
        EXPECT_EQ(m_system.input.features[2], testCase.features[2]);
        EXPECT_EQ(m_messages, testCase.message ? std::vector<std::wstring>{L"UpdateAPOAvailable failed!"}
                                               : std::vector<std::wstring>());
    }
}

TEST_F(AudioTest, AFailedSupportReadOrARecordOfNoDeviceChangesNothing)
{
    Start();
    m_system.input.features[0] = 5;
    m_standIn.FailReads(L"GetSupportFeature", 1);
    QueryAudioSupportFeature(m_system.library, m_system.input, [](const wchar_t*) {});
    EXPECT_EQ(m_system.input.features[0], 5);

    AudioDeviceRecord none = {};
    m_standIn.ClearLog();
    QueryAudioSupportFeature(m_system.library, none, [](const wchar_t*) {});
    // A record of zeros names no device, so the query must stop before any call to the library.
    EXPECT_TRUE(m_standIn.Log().empty());
}
