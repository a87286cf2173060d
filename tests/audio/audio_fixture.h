#pragma once
// A headset's sound settings on our audio library: one active output device
// (type 1) and one input device (type 2), a profile document in a temporary
// folder, both panels, and the start's messages caught. The library's
// contract violations must stay at zero unless a test says otherwise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device_link/hs6533_profile_data.h"
#include "devices/audio/headset_audio.h"
#include "tests/audio/fake_panels.h"
#include "tests/audio/stand_in_library.h"
#include "tests/support/temp_folder.h"

constexpr uint32_t OUTPUT_ID = 11;
constexpr uint32_t INPUT_ID = 21;
constexpr OsConfDevice OUTPUT_DEVICE = {OUTPUT_ID, 1, 0, 1};
constexpr OsConfDevice INPUT_DEVICE = {INPUT_ID, 2, 0, 1};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The sound settings of a headset with a profile and both panels.
    void MakeAudio();
    // A profile whose device entry is the JSON text given.
    void LoadProfile(const std::string& entry);
    // The audio start and the page shown, then a clean log for what the
    // test does next.
    void Start();
    // The device entry as the profile file holds it now.
    Json::Value SavedEntry() const;

    std::vector<OsConfLogEntry> Writes() const { return m_standIn.Entries(OSCONF_LOG_WRITE); }

    AudioSystem m_system;
    StandInLibrary m_standIn;
    TempFolder m_folder;
    CHs6533Profiledata m_profile;
    FakeVoicePanel m_voice;
    FakeMagicPanel m_magic;
    std::unique_ptr<CHeadsetAudio> m_audio;
    std::vector<std::wstring> m_messages;
    int m_saves = 0;
    // The violations a test provokes on purpose.
    OsConfViolations m_expectedViolations = {};
};

// Same as AudioTest, but the program finds no library beside itself.
class NoLibraryAudioTest : public AudioTest {
protected:
    void SetUp() override;
};
