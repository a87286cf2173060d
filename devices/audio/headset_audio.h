#pragma once
// The headset's sound settings: microphone and monitoring, voice changer,
// equaliser presets, bands and custom presets, kept in step with the profile
// and the two headset panels, and reaching the audio chip through its
// configuration library. The headset device owns one and forwards its audio
// operations to it. UI thread only.

#include <windows.h>
#include <mmsystem.h>

#include <functional>
#include <vector>

#include "device_link/hs6533_profile_data.h"
#include "devices/audio/audio_system.h"
#include "panels/headset/headset_panels.h"

// The name under which a headset device hands out its sound settings
// (GetInterface), so that the shell reaches them without the device class.
constexpr wchar_t HEADSET_AUDIO_INTERFACE[] = L"HeadsetAudio";

class CHeadsetAudio {
public:
    // saveProfile writes the profile document (the device's SaveProfile).
    CHeadsetAudio(CHs6533Profiledata& profile, std::function<bool()> saveProfile,
                  AudioSystem& system = ProcessAudioSystem());
    ~CHeadsetAudio();
    CHeadsetAudio(const CHeadsetAudio&) = delete;
    CHeadsetAudio& operator=(const CHeadsetAudio&) = delete;

    // Null for a panel the page lacks: what would be shown on it is skipped
    // and what would be read from it is missing.
    void SetPanels(CHeadsetVoicePanel* voice, CHeadsetMagicPanel* magic);
    // The window the pre-Vista mixer reports to.
    void SetMainWindow(HWND window) { m_mainWindow = window; }
    // The start's plain messages; a modal box by default.
    void SetMessageSink(std::function<void(const wchar_t* text)> sink) { m_showMessage = std::move(sink); }

    // The profile's sound settings, bands and custom preset names.
    void LoadFromProfile();
    // The settings, presets and bands onto the panels.
    void ShowOnPanels();

    // Once, when the page is built: loads the library, chooses the devices,
    // ensures the defaults and reads the chip's state back.
    void InitAudio();
    // The chip's microphone, monitoring and voice changer state into the
    // settings; the profile document is not written.
    void ReadVolumeState();

    // 1 when the chip took the change, else 0 with nothing changed.
    int ToggleMute();
    int ToggleSecondMute();
    int SetVolume();
    int SetSecondVolume();

    // Band 0-9 from its slider; the library's result (0 success).
    int SetEqualizerBand(int band);
    // 1-12 a built-in preset, 13 the selected custom preset.
    void ApplyEqualizer(int eqType);
    void ApplyCustomEqPreset();
    // 1 stored, 0 the name exists, -1 nothing can be stored.
    int SaveEqualizerPreset();
    void DeleteEqualizerPreset();

    void SetMagicVoiceEnabled();
    // Effect 1-4.
    void SelectMagicVoice(int effect);

    // Writes a property's default only where its read fails.
    void EnsureAudioDefaults();

    const HsSystemSettings& Settings() const { return m_settings; }
    const std::vector<int>& Bands() const { return m_bands; }
    const std::vector<CDuiString>& CustomEqNames() const { return m_customEqNames; }

    // The pre-Vista mixer and its notifications; the main window takes no
    // action on what they deliver.
    int OpenMixer();
    int CloseMixer();
    int RegisterAudioNotification();

private:
    struct MuteTarget;
    struct LevelTarget;

    int ToggleMuteOf(const MuteTarget& target);
    int SetLevelOf(const LevelTarget& target);
    void WriteBandsToChip();
    void ShowBands();
    std::vector<int> SliderBands();
    std::vector<CDuiString> ListedCustomEqNames();
    // The band rows after a deleted custom preset move up with their names.
    void MoveCustomBandsUp(int removed, int count);
    void Store();
    void StoreAndSave();

    CHs6533Profiledata& m_profile;
    std::function<bool()> m_saveProfile;
    AudioSystem& m_system;
    std::function<void(const wchar_t* text)> m_showMessage;

    CHeadsetVoicePanel* m_voice;
    CHeadsetMagicPanel* m_magic;
    HWND m_mainWindow = nullptr;

    HsSystemSettings m_settings = {};
    std::vector<int> m_bands;
    std::vector<CDuiString> m_customEqNames;
    // 1 muted, as last read from or written to the chip.
    int m_inputMute = 0;
    int m_monitorMute = 0;

    HMIXER m_mixer = nullptr;
    MIXERCAPSW m_mixerCaps = {};
    HDEVNOTIFY m_audioNotification = nullptr;
};
