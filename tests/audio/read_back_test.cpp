/*
 * Checks how values held by the library come back into the settings: levels as whole steps from 0
 * to 100, mutes inverted, and the voice changer when the input's feature bit allows it. Each test
 * scripts values for the input device, then triggers a read through the start or ReadVolumeState,
 * and compares the settings. Values meant for the start have to be scripted before it.
 */
#include <gtest/gtest.h>

#include "tests/audio/audio_fixture.h"

TEST_F(AudioTest, MicrophoneLevelsReadBackTruncatedToWholeSteps)
{
    struct LevelCase {
        const wchar_t* text;
        int level;
    };
    // 0.999 must give 99, so the level is cut and not rounded. 0.57, 0.29 and 0.58 are the awkward
    // ones: multiplied by 100 as doubles they fall just below 57, 29 and 58, and a plain cut would
    // lose a step.
    const LevelCase cases[] = {{L"0.5", 50}, {L"0.999", 99}, {L"0.57", 57}, {L"0.29", 29},
                               {L"0.58", 58}, {L"0.014", 1}, {L"1", 100}, {L"0", 0}};
    Start();
    for (const LevelCase& testCase : cases) {
        m_standIn.SetValue(INPUT_ID, L"VolumeScalarControl", testCase.text);
        m_standIn.SetValue(INPUT_ID, L"AAVolumeScalarControl", testCase.text);
        m_audio->ReadVolumeState();
        EXPECT_EQ(m_audio->Settings().micInValue, testCase.level) << testCase.text;
        EXPECT_EQ(m_audio->Settings().micMonitorValue, testCase.level) << testCase.text;
    }
}

TEST_F(AudioTest, EveryLevelWrittenReadsBackAsItselfEvenInFullPrecision)
{
    Start();
    // Nine significant digits show a float's error: 0.57f is written as 0.569999993, which must
    // still read back as 57.
    m_standIn.SetRealFormat(L"VolumeScalarControl", L"%.9g");
    for (int level = 0; level <= 100; ++level) {
        m_voice.micInLevel = level;
        ASSERT_EQ(m_audio->SetVolume(), 1);
        m_audio->ReadVolumeState();
        EXPECT_EQ(m_audio->Settings().micInValue, level);
    }
}

TEST_F(AudioTest, MuteStatesReadBackAsTheOppositeSelection)
{
    Start();
    // The two mutes get different values, so reading one property in place of the other would be
    // noticed.
    m_standIn.SetValue(INPUT_ID, L"MuteControl", L"1");
    m_standIn.SetValue(INPUT_ID, L"AAMuteControl", L"0");
    m_audio->ReadVolumeState();
    EXPECT_EQ(m_audio->Settings().micInSelect, 0);
    EXPECT_EQ(m_audio->Settings().micMonitorSelect, 1);

    // The state read is the one the next toggle inverts.
    ASSERT_EQ(m_audio->ToggleMute(), 1);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // written.
    ASSERT_FALSE(Writes().empty());
    // The mute read was 1, so the selection became 0, and the toggle has to write mute 0 to switch
    // the microphone on.
    EXPECT_EQ(Writes().back().intValue, 0);
}

TEST_F(AudioTest, WithoutTheMonitorMaximumTheMonitorKeepsItsProfileValues)
{
    m_standIn.SetValue(INPUT_ID, L"AAMuteControl", L"1");
    m_standIn.SetValue(INPUT_ID, L"AAVolumeScalarControl", L"0.9");
    // The first read of the maximum fails, which is the one during the start. The later
    // ReadVolumeState gets an answer and takes the scripted mute and 0.9.
    m_standIn.FailReads(L"GetAAMaxVol", 1);
    Start();
    EXPECT_EQ(m_audio->Settings().micMonitorSelect, 1);
    EXPECT_EQ(m_audio->Settings().micMonitorValue, 30);
    EXPECT_EQ(m_audio->Settings().micInValue, 50);

    m_audio->ReadVolumeState();
    EXPECT_EQ(m_audio->Settings().micMonitorSelect, 0);
    EXPECT_EQ(m_audio->Settings().micMonitorValue, 90);
}

TEST_F(AudioTest, VoiceChangerReadsBackOnlyWhereTheChipHasIt)
{
    Start();
    m_standIn.SetValue(INPUT_ID, L"Enable_MAGICVOICE", L"1");
    m_standIn.SetValue(INPUT_ID, L"MagicVoice_Selection", L"7");
    m_audio->ReadVolumeState();
    EXPECT_EQ(m_audio->Settings().magicEnable, 0);
    EXPECT_EQ(m_audio->Settings().magicType, 1);

    // 0x20000 is 131072, the feature value that the next test scripts as text. With it set the
    // same read takes the voice changer's values.
    m_system.input.features[0] = 0x20000;
    m_standIn.SetValue(INPUT_ID, L"MagicVoice_Selection", L"2");
    m_audio->ReadVolumeState();
    EXPECT_EQ(m_audio->Settings().magicEnable, 1);
    // The library counts effects from one lower than the settings do, so a 2 read back becomes 3.
    EXPECT_EQ(m_audio->Settings().magicType, 3);
}

TEST_F(AudioTest, TheStartReadsTheVoiceChangerWhenTheInputReportsIt)
{
    m_standIn.SetValue(INPUT_ID, L"GetSupportFeature", L"131072,0,0,0,0,0,0");
    // Scripted before InitAudio, because the read under test happens inside that call.
    m_standIn.SetValue(INPUT_ID, L"Enable_MAGICVOICE", L"1");
    m_audio->InitAudio();
    EXPECT_EQ(m_audio->Settings().magicEnable, 1);
    // Read-back does not write the profile.
    EXPECT_EQ(m_saves, 0);
}
