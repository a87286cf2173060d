// Microphone and monitoring: on/off and level.

#include "devices/audio/audio_property.h"
#include "devices/audio/headset_audio.h"

// Describes one mute switch through member pointers, so that ToggleMuteOf serves both microphone
// and monitoring. muteState is 1 when muted, while selected is the inverse, 1 when the option is
// on.
struct CHeadsetAudio::MuteTarget {
    const wchar_t* property;
    int CHeadsetAudio::*muteState;
    int HsSystemSettings::*selected;
    void (CHeadsetVoicePanel::*showSelected)(bool on);
};

// Describes one level slider in the same way; channel is the parameter passed along with the
// property.
struct CHeadsetAudio::LevelTarget {
    const wchar_t* property;
    const OsConfParam* channel;
    int HsSystemSettings::*level;
    int (CHeadsetVoicePanel::*readLevel)();
};

namespace {

const int LEVEL_STEPS = 100;

}  // namespace

int CHeadsetAudio::ToggleMuteOf(const MuteTarget& target)
{
    // The new state is set and shown before the write, so the old one is kept for putting back if
    // the chip refuses. Any nonzero state counts as muted and toggles to 0.
    const int before = this->*target.muteState;
    const int muted = before == 0 ? 1 : 0;
    this->*target.muteState = muted;
    (m_voice->*target.showSelected)(muted == 0);
    if (WriteAudioInt(m_system.library, {m_system.input, target.property, nullptr}, muted) != 0) {
        // The chip kept its state, so the option and the next toggle must too.
        this->*target.muteState = before;
        (m_voice->*target.showSelected)(before == 0);
        return 0;
    }
    // Reached only after the chip accepted the change, so a refused toggle never gets into the
    // profile.
    m_settings.*target.selected = muted == 0 ? 1 : 0;
    StoreAndSave();
    return 1;
}

int CHeadsetAudio::ToggleMute()
{
    return ToggleMuteOf({L"MuteControl", &CHeadsetAudio::m_inputMute, &HsSystemSettings::micInSelect,
                         &CHeadsetVoicePanel::SetMicInSelected});
}

int CHeadsetAudio::ToggleSecondMute()
{
    return ToggleMuteOf({L"AAMuteControl", &CHeadsetAudio::m_monitorMute, &HsSystemSettings::micMonitorSelect,
                         &CHeadsetVoicePanel::SetMicMonitorSelected});
}

int CHeadsetAudio::SetLevelOf(const LevelTarget& target)
{
    // The level comes from the slider and not from an argument, so the panel must already show the
    // new value when SetVolume or SetSecondVolume is called.
    const int level = (m_voice->*target.readLevel)();
    // A slider missing from the page reads -1: there is no level to send.
    if (level < 0) {
        return 0;
    }
    // The cast comes before the division; in whole numbers every level below 100 would become 0. A
    // slider at 35 sends 0.35.
    const float scalar = static_cast<float>(level) / LEVEL_STEPS;
    if (WriteAudioReal(m_system.library, {m_system.input, target.property, target.channel}, scalar) != 0) {
        return 0;
    }
    m_settings.*target.level = level;
    StoreAndSave();
    return 1;
}

int CHeadsetAudio::SetVolume()
{
    return SetLevelOf({L"VolumeScalarControl", &CHANNEL_ALL_PARAM, &HsSystemSettings::micInValue,
                       &CHeadsetVoicePanel::GetMicInLevel});
}

int CHeadsetAudio::SetSecondVolume()
{
    return SetLevelOf({L"AAVolumeScalarControl", &CHANNEL_FIRST_PARAM, &HsSystemSettings::micMonitorValue,
                       &CHeadsetVoicePanel::GetMicMonitorLevel});
}
