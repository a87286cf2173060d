/*
 * Follows the voice changer from its panel to the library writes and the stored profile. Switching
 * and choosing an effect are tested apart, each by the exact list of writes, so an extra or
 * reordered write fails too.
 */
#include <gtest/gtest.h>

#include "device_link/json_read.h"
#include "tests/audio/audio_fixture.h"

TEST_F(AudioTest, VoiceChangerOnAlsoTurnsTheEchoOffAndOffLeavesTheEcho)
{
    Start();
    m_magic.enabled = true;
    m_audio->SetMagicVoiceEnabled();
    // Order counts in this comparison: the voice changer goes on first, then the echo goes off.
    EXPECT_EQ(WrittenValues(Writes()), (std::vector<std::wstring>{L"Enable_MAGICVOICE=1", L"Enable_MICECHO=0"}));
    EXPECT_TRUE(m_magic.effectsEnabled);
    EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), "MagicEnable"), 1);

    m_standIn.ClearLog();
    m_magic.enabled = false;
    m_audio->SetMagicVoiceEnabled();
    EXPECT_EQ(WrittenValues(Writes()), (std::vector<std::wstring>{L"Enable_MAGICVOICE=0"}));
    EXPECT_FALSE(m_magic.effectsEnabled);
    EXPECT_EQ(m_audio->Settings().magicEnable, 0);
}

TEST_F(AudioTest, EffectNumbersGoOutOneLower)
{
    Start();
    m_audio->SelectMagicVoice(3);
    EXPECT_EQ(WrittenValues(Writes()), (std::vector<std::wstring>{L"MagicVoice_Selection=2"}));
    EXPECT_EQ(m_magic.effect, 3);
    EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), "MagicType"), 3);

    m_standIn.ClearLog();
    // One lower than 0 would be -1, so this number is refused: nothing is written and effect 3
    // stays stored.
    m_audio->SelectMagicVoice(0);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(m_audio->Settings().magicType, 3);
}
