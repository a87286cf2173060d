#include "devices/audio/headset_audio.h"

#include "devices/audio/equalizer_presets.h"

namespace {

// Stand in for a panel the page lacks: shows nothing and reads as missing.
class CMissingVoicePanel : public CHeadsetVoicePanel {
public:
    void SelectEqPreset(int) override {}
    void SetCustomEqEnabled(bool) override {}
    void SetEqBandValue(int, int) override {}
    // A negative answer is what callers test for: SetLevelOf sends no level, and the preset
    // methods stop when the selected index is -1.
    int GetEqBandValue(int) override { return -1; }
    void SetMicInSelected(bool) override {}
    void SetMicInLevel(int) override {}
    int GetMicInLevel() override { return -1; }
    void SetMicMonitorSelected(bool) override {}
    void SetMicMonitorLevel(int) override {}
    int GetMicMonitorLevel() override { return -1; }
    CDuiString GetCustomEqNameText() override { return CDuiString(); }
    void AddCustomEqName(const CDuiString&) override {}
    int GetSelectedCustomEq() override { return -1; }
    int GetCustomEqCount() override { return 0; }
    CDuiString GetCustomEqNameAt(int) override { return CDuiString(); }
    void SelectCustomEq(int) override {}
    void RemoveCustomEqAt(int) override {}
    void RemoveAllCustomEq() override {}
};

class CMissingMagicPanel : public CHeadsetMagicPanel {
public:
    void SetMagicEnabled(bool) override {}
    void SetEffectsEnabled(bool) override {}
    bool IsMagicEnabled() override { return false; }
    void SelectEffect(int) override {}
};

// Neither object holds state, so one of each can serve all CHeadsetAudio objects at once.
CMissingVoicePanel MISSING_VOICE_PANEL;
CMissingMagicPanel MISSING_MAGIC_PANEL;

}  // namespace

// The default message box reads m_mainWindow when a message is shown, not here, so a window set
// later by SetMainWindow is still its owner.
CHeadsetAudio::CHeadsetAudio(CHs6533Profiledata& profile, std::function<bool()> saveProfile, AudioSystem& system)
    : m_profile(profile),
      m_saveProfile(std::move(saveProfile)),
      m_system(system),
      m_showMessage([this](const wchar_t* text) { ::MessageBoxW(m_mainWindow, text, nullptr, MB_OK); }),
      m_voice(&MISSING_VOICE_PANEL),
      m_magic(&MISSING_MAGIC_PANEL),
      m_bands(EQ_BAND_COUNT, 0)
{
}

CHeadsetAudio::~CHeadsetAudio()
{
    CloseMixer();
    if (m_audioNotification != nullptr) {
        ::UnregisterDeviceNotification(m_audioNotification);
    }
}

void CHeadsetAudio::SetPanels(CHeadsetVoicePanel* voice, CHeadsetMagicPanel* magic)
{
    // The panels are not owned. Before a panel is destroyed, SetPanels has to be called again,
    // with null or a new panel, or later calls go through a stale pointer.
    m_voice = voice != nullptr ? voice : &MISSING_VOICE_PANEL;
    m_magic = magic != nullptr ? magic : &MISSING_MAGIC_PANEL;
}

void CHeadsetAudio::LoadFromProfile()
{
    // The settings are read first because they choose the band row: with the custom type and
    // customEqSelectIndex 2, custom row 2 is loaded; with type 5, built-in row 5.
    m_settings = m_profile.GetSystemSetStages();
    m_bands = m_settings.eqType == CUSTOM_EQ_TYPE ? m_profile.GetCustomEqHzValues(m_settings.customEqSelectIndex)
                                                  : m_profile.GetEqHzValues(m_settings.eqType);
    m_customEqNames = m_profile.GetCustomEqNames();
}

void CHeadsetAudio::ShowOnPanels()
{
    m_magic->SetMagicEnabled(m_settings.magicEnable != 0);
    m_magic->SelectEffect(m_settings.magicType);
    m_voice->SetMicInSelected(m_settings.micInSelect != 0);
    m_voice->SetMicInLevel(m_settings.micInValue);
    m_voice->SetMicMonitorSelected(m_settings.micMonitorSelect != 0);
    m_voice->SetMicMonitorLevel(m_settings.micMonitorValue);
    m_voice->SelectEqPreset(m_settings.eqType);
    // Emptied first, or a second call would list each name twice. The selection waits until the
    // names are in, since it is an index into them.
    m_voice->RemoveAllCustomEq();
    for (const CDuiString& name : m_customEqNames) {
        m_voice->AddCustomEqName(name);
    }
    m_voice->SelectCustomEq(m_settings.customEqSelectIndex);
    m_voice->SetCustomEqEnabled(m_settings.eqType == CUSTOM_EQ_TYPE);
    ShowBands();
}

void CHeadsetAudio::ShowBands()
{
    for (size_t band = 0; band < m_bands.size(); ++band) {
        m_voice->SetEqBandValue(static_cast<int>(band), m_bands[band]);
    }
}

void CHeadsetAudio::Store()
{
    // Writes no document, so a caller can add band rows and names to the profile and then save
    // everything once.
    m_profile.SetSystemSetStages(m_settings);
}

void CHeadsetAudio::StoreAndSave()
{
    Store();
    m_saveProfile();
}
