/*
 * Checks which audio defaults InitAudio writes by making chosen reads fail and comparing the
 * library's log of writes. A property that can be read keeps its value; one that cannot is written
 * as 0. The order of the writes and the device each goes to are part of what is checked.
 */
#include <gtest/gtest.h>

#include "tests/audio/audio_fixture.h"

TEST_F(AudioTest, DefaultsAreWrittenOnlyWhereTheReadFails)
{
    m_standIn.FailReads(L"Enable_ENC_LFX", 1);
    m_standIn.FailReads(L"EQ_Slider4", 1);
    m_audio->InitAudio();
    // The other properties were readable, so two failed reads give exactly two writes.
    EXPECT_EQ(WrittenValues(Writes()), (std::vector<std::wstring>{L"Enable_ENC_LFX=0", L"EQ_Slider4=0"}));
}

// Fifteen output and nine input properties are unset, so 24 writes are expected. The two lists
// only say which device lacks what; the order under test is the one in the expected vector, where
// the devices alternate.
TEST_F(AudioTest, EveryDefaultInItsOrderWhenNothingIsSet)
{
    const wchar_t* const outputs[] = {L"VirtualSurroundEffectControl", L"Enable_EQ_GFX", L"EQ_Slider1",
                                      L"EQ_Slider2", L"EQ_Slider3", L"EQ_Slider4", L"EQ_Slider5", L"EQ_Slider6",
                                      L"EQ_Slider7", L"EQ_Slider8", L"EQ_Slider9", L"EQ_Slider10",
                                      L"Enable_RFX_GFX", L"RFX_ENVIRONMENT", L"RFX_ROOMSIZE"};
    const wchar_t* const inputs[] = {L"Enable_ENC_LFX", L"VolumeControl", L"MuteControl", L"VolumeScalarControl",
                                     L"AAVolumeControl", L"AAMuteControl", L"AAVolumeScalarControl",
                                     L"Enable_MAGICVOICE", L"MagicVoice_Selection"};
    for (const wchar_t* name : outputs) {
        m_standIn.SetUnset(OUTPUT_ID, name);
    }
    for (const wchar_t* name : inputs) {
        m_standIn.SetUnset(INPUT_ID, name);
    }
    m_audio->InitAudio();

    const std::vector<OsConfLogEntry> writes = Writes();
    EXPECT_EQ(WrittenValues(writes),
              (std::vector<std::wstring>{
                  L"VirtualSurroundEffectControl=0", L"Enable_ENC_LFX=0", L"VolumeControl=0", L"Enable_EQ_GFX=0",
                  L"EQ_Slider1=0", L"EQ_Slider2=0", L"EQ_Slider3=0", L"EQ_Slider4=0", L"EQ_Slider5=0",
                  L"EQ_Slider6=0", L"EQ_Slider7=0", L"EQ_Slider8=0", L"EQ_Slider9=0", L"EQ_Slider10=0",
                  L"Enable_RFX_GFX=0", L"RFX_ENVIRONMENT=0", L"RFX_ROOMSIZE=0", L"MuteControl=0",
                  L"VolumeScalarControl=0", L"AAVolumeControl=0", L"AAMuteControl=0", L"AAVolumeScalarControl=0",
                  L"Enable_MAGICVOICE=0", L"MagicVoice_Selection=0"}));
    // A failed EXPECT_EQ above does not end the test, so this stops it before an empty vector is
    // indexed.
    ASSERT_FALSE(writes.empty());
    // The surround parameter's first value (the library checks all three).
    EXPECT_EQ(writes[0].channel, 4);
    // The surround default goes to the output device and Enable_ENC_LFX, written right after it,
    // to the input device.
    EXPECT_EQ(writes[0].deviceId, OUTPUT_ID);
    EXPECT_EQ(writes[1].deviceId, INPUT_ID);
    // Written once, the defaults are there to read.
    m_standIn.ClearLog();
    // A second pass can now read all 24 values, so it has nothing to write.
    m_audio->EnsureAudioDefaults();
    EXPECT_TRUE(Writes().empty());
}
