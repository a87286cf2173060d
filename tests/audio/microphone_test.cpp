/*
 * Tests the microphone and monitoring switches and levels from the panel's option or slider to the
 * library write and the stored profile. A successful change must reach the library, the settings
 * and the saved JSON together, and a failed write must reach none of them. Start() comes first in
 * each test, and the write log is cleared wherever a check needs the writes of one call alone.
 */
#include <gtest/gtest.h>

#include "device_link/json_read.h"
#include "tests/audio/audio_fixture.h"

namespace {

// One row describes a switch through member pointers, so the same loop body can run both switches
// and look at the matching property, panel option, setting and JSON key.
struct ToggleCase {
    const char* what;
    int (CHeadsetAudio::*toggle)();
    const wchar_t* property;
    bool FakeVoicePanel::*option;
    int HsSystemSettings::*selected;
    const char* key;
};

const ToggleCase TOGGLES[] = {
    {"microphone", &CHeadsetAudio::ToggleMute, L"MuteControl", &FakeVoicePanel::micInSelected,
     &HsSystemSettings::micInSelect, "MicInSelect"},
    {"monitoring", &CHeadsetAudio::ToggleSecondMute, L"AAMuteControl", &FakeVoicePanel::micMonitorSelected,
     &HsSystemSettings::micMonitorSelect, "MicMoniterSelect"},
};

}  // namespace

TEST_F(AudioTest, OnOffWritesTheInvertedStateAndStoresIt)
{
    Start();
    for (const ToggleCase& toggle : TOGGLES) {
        SCOPED_TRACE(toggle.what);
        // Without this the second round would also see the first switch's write and the size check
        // would fail.
        m_standIn.ClearLog();
        EXPECT_EQ(((*m_audio).*toggle.toggle)(), 1);

        ASSERT_EQ(Writes().size(), 1u);
        EXPECT_STREQ(Writes()[0].name, toggle.property);
        // The property holds mute, the opposite of the selection: from selected 1 the click writes
        // mute 1, and the selection becomes 0.
        EXPECT_EQ(Writes()[0].intValue, 1);
        EXPECT_FALSE(m_voice.*toggle.option);
        EXPECT_EQ(m_audio->Settings().*toggle.selected, 0);
        EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), toggle.key), 0);
    }
}

TEST_F(AudioTest, AFailedOnOffWriteLeavesStateOptionAndProfileAsTheyWere)
{
    Start();
    for (const ToggleCase& toggle : TOGGLES) {
        SCOPED_TRACE(toggle.what);
        // The retry at the end of the previous round succeeds and may save, so the counter starts
        // again for each switch.
        m_saves = 0;
        // The count of 1 lets one write fail, so the second click below gets through.
        m_standIn.FailWrites(toggle.property, 1);
        EXPECT_EQ(((*m_audio).*toggle.toggle)(), 0);

        EXPECT_TRUE(m_voice.*toggle.option);
        EXPECT_EQ(m_audio->Settings().*toggle.selected, 1);
        EXPECT_EQ(m_saves, 0);
        EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), toggle.key), 1);

        // The next click asks again for what the failed one asked.
        m_standIn.ClearLog();
        EXPECT_EQ(((*m_audio).*toggle.toggle)(), 1);
        ASSERT_EQ(Writes().size(), 1u);
        EXPECT_EQ(Writes()[0].intValue, 1);
    }
}

TEST_F(AudioTest, LevelsGoOutAsRealsOnTheirChannels)
{
    Start();
    // 57 and 33 differ from the starting levels of 50 and 30, so values left over from the start
    // can't pass.
    m_voice.micInLevel = 57;
    m_voice.micMonitorLevel = 33;

    EXPECT_EQ(m_audio->SetVolume(), 1);
    EXPECT_EQ(m_audio->SetSecondVolume(), 1);

    const std::vector<OsConfLogEntry> writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_STREQ(writes[0].name, L"VolumeScalarControl");
    // The comparison is exact: level 57 must become the very float that the literal 0.57f gives.
    EXPECT_EQ(writes[0].floatValue, 0.57f);
    // The microphone level goes to channel -1, all channels, while the monitor level below goes to
    // channel 0, the first one.
    EXPECT_EQ(writes[0].channel, -1);
    EXPECT_STREQ(writes[1].name, L"AAVolumeScalarControl");
    EXPECT_EQ(writes[1].floatValue, 0.33f);
    EXPECT_EQ(writes[1].channel, 0);
    const Json::Value stages = JsonMember(SavedEntry(), "SystemSetStages");
    EXPECT_EQ(JsonInt(stages, "MicInValue"), 57);
    EXPECT_EQ(JsonInt(stages, "MicMoniterValue"), 33);
}

TEST_F(AudioTest, AFailedLevelWriteOrAMissingSliderChangesNothing)
{
    Start();
    m_voice.micInLevel = 80;
    m_standIn.FailWrites(L"VolumeScalarControl", 1);
    EXPECT_EQ(m_audio->SetVolume(), 0);
    EXPECT_EQ(m_audio->Settings().micInValue, 50);

    // A negative level stands for the missing slider. It must be turned down before anything is
    // written, which the empty log shows.
    m_voice.micMonitorLevel = -1;
    m_standIn.ClearLog();
    EXPECT_EQ(m_audio->SetSecondVolume(), 0);
    EXPECT_TRUE(Writes().empty());
    // The counter is not reset in this test, so the 0 covers both refused calls.
    EXPECT_EQ(m_saves, 0);
}
