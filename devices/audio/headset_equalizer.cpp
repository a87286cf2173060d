// The equaliser: single bands, built-in presets and applying a custom preset.

#include <string>

#include "devices/audio/audio_property.h"
#include "devices/audio/equalizer_presets.h"
#include "devices/audio/headset_audio.h"

namespace {

// Nothing was sent: the band is not one of the ten.
const int NO_SUCH_BAND = -1;

std::wstring BandProperty(int band)
{
    return L"EQ_Slider" + std::to_wstring(band + 1);
}

}  // namespace

int CHeadsetAudio::SetEqualizerBand(int band)
{
    if (band < 0 || band >= EQ_BAND_COUNT) {
        return NO_SUCH_BAND;
    }
    // A moved slider makes the sliders a custom setting that is not saved
    // yet: no custom preset is selected and the profile keeps its type.
    if (m_settings.eqType != CUSTOM_EQ_TYPE) {
        m_settings.eqType = CUSTOM_EQ_TYPE;
        m_voice->SelectEqPreset(CUSTOM_EQ_TYPE);
        m_voice->SelectCustomEq(-1);
        m_voice->SetCustomEqEnabled(true);
    }
    const std::wstring property = BandProperty(band);
    return WriteAudioInt(m_system.library, {m_system.output, property.c_str(), nullptr},
                         m_voice->GetEqBandValue(band));
}

void CHeadsetAudio::ApplyEqualizer(int eqType)
{
    if (eqType == CUSTOM_EQ_TYPE) {
        m_settings.eqType = CUSTOM_EQ_TYPE;
        m_voice->SelectEqPreset(CUSTOM_EQ_TYPE);
        m_voice->SetCustomEqEnabled(true);
        ApplyCustomEqPreset();
        m_saveProfile();
        return;
    }
    const std::vector<int> levels = BuiltInEqBands(eqType);
    if (levels.empty()) {
        return;
    }
    m_bands = levels;
    ShowBands();
    WriteBandsToChip();
    m_settings.eqType = eqType;
    m_voice->SelectEqPreset(eqType);
    m_voice->SetCustomEqEnabled(false);
    Store();
    m_profile.SetEqHzValues(eqType, m_bands);
    m_saveProfile();
}

void CHeadsetAudio::ApplyCustomEqPreset()
{
    const int preset = m_voice->GetSelectedCustomEq();
    if (preset < 0) {
        return;
    }
    m_bands = m_profile.GetCustomEqHzValues(preset);
    ShowBands();
    WriteBandsToChip();
    m_settings.customEqSelectIndex = preset;
    StoreAndSave();
}

// The equaliser switched on, then every band in order.
void CHeadsetAudio::WriteBandsToChip()
{
    const CAudioConfigLibrary& library = m_system.library;
    WriteAudioInt(library, {m_system.output, L"Enable_EQ_GFX", nullptr}, 1);
    for (size_t band = 0; band < m_bands.size() && band < static_cast<size_t>(EQ_BAND_COUNT); ++band) {
        const std::wstring property = BandProperty(static_cast<int>(band));
        WriteAudioInt(library, {m_system.output, property.c_str(), nullptr}, m_bands[band]);
    }
}
