// Saving and deleting the user's named equaliser presets.

#include "devices/audio/equalizer_presets.h"
#include "devices/audio/headset_audio.h"

namespace {

const int STORED = 1;
const int NAME_EXISTS = 0;
const int NOT_STORED = -1;

// Case-blind for every script, not only for ASCII letters.
bool SameNameIgnoringCase(const CDuiString& left, const CDuiString& right)
{
    // The length -1 makes the call read up to the terminating null. "Bass" and "BASS" count as the
    // same name.
    return ::CompareStringOrdinal(left.GetData(), -1, right.GetData(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

std::vector<int> CHeadsetAudio::SliderBands()
{
    std::vector<int> bands;
    for (int band = 0; band < EQ_BAND_COUNT; ++band) {
        bands.push_back(m_voice->GetEqBandValue(band));
    }
    return bands;
}

// Taken from the panel's list, whose indices are the ones the user selects and deletes by.
std::vector<CDuiString> CHeadsetAudio::ListedCustomEqNames()
{
    std::vector<CDuiString> names;
    const int count = m_voice->GetCustomEqCount();
    for (int index = 0; index < count; ++index) {
        names.push_back(m_voice->GetCustomEqNameAt(index));
    }
    return names;
}

// An empty name field overwrites the selected preset; a filled one appends a new preset. Neither
// path sends bands to the chip, which SetEqualizerBand does slider by slider.
int CHeadsetAudio::SaveEqualizerPreset()
{
    const CDuiString name = m_voice->GetCustomEqNameText();
    if (name.IsEmpty()) {
        // No name: the sliders overwrite the selected preset.
        const int selected = m_voice->GetSelectedCustomEq();
        if (selected < 0) {
            return NOT_STORED;
        }
        m_bands = SliderBands();
        m_settings.customEqSelectIndex = selected;
        Store();
        m_profile.SetCustomEqHzValues(selected, m_bands);
        m_saveProfile();
        return STORED;
    }
    const std::vector<CDuiString> listed = ListedCustomEqNames();
    // The limit is tested before the names, so with a full list even an existing name gives -1 and
    // not 0.
    if (static_cast<int>(listed.size()) >= CUSTOM_EQ_PRESET_LIMIT) {
        return NOT_STORED;
    }
    for (const CDuiString& existing : listed) {
        if (SameNameIgnoringCase(existing, name)) {
            return NAME_EXISTS;
        }
    }
    m_voice->AddCustomEqName(name);
    m_customEqNames.push_back(name);
    m_bands = SliderBands();
    // A preset's name and its band row share one index. With three names stored, the new one is
    // the fourth and its bands go to row 3.
    const int position = static_cast<int>(m_customEqNames.size()) - 1;
    m_settings.customEqSelectIndex = position;
    m_voice->SelectCustomEq(position);
    // Settings, band row and names all reach the profile before the single save, so the document
    // is written with all three.
    Store();
    m_profile.SetCustomEqHzValues(position, m_bands);
    m_profile.SetCustomEqNames(m_customEqNames);
    m_saveProfile();
    return STORED;
}

void CHeadsetAudio::MoveCustomBandsUp(int removed, int count)
{
    // Rows must be copied in ascending order, so that each is read before it is overwritten.
    // Removing preset 1 of 4 copies row 2 to 1 and row 3 to 2; row 3 keeps its old bands until a
    // new preset takes that index. Removing the last preset copies nothing.
    for (int preset = removed; preset + 1 < count; ++preset) {
        m_profile.SetCustomEqHzValues(preset, m_profile.GetCustomEqHzValues(preset + 1));
    }
}

// The chip keeps the bands it has, even when the deleted preset was the
// one in use.
void CHeadsetAudio::DeleteEqualizerPreset()
{
    const int selected = m_voice->GetSelectedCustomEq();
    if (selected < 0) {
        return;
    }
    // Counted before the removal, because the move needs the old number of rows; the reduced count
    // would leave the last row unmoved.
    const int countBefore = m_voice->GetCustomEqCount();
    m_voice->RemoveCustomEqAt(selected);
    MoveCustomBandsUp(selected, countBefore);
    m_customEqNames = ListedCustomEqNames();
    if (!m_customEqNames.empty()) {
        m_settings.customEqSelectIndex = 0;
        m_voice->SelectCustomEq(0);
        Store();
        // Read only after the rows have moved: when preset 0 was deleted, row 0 now holds the
        // bands of the former preset 1.
        m_bands = m_profile.GetCustomEqHzValues(0);
        ShowBands();
    } else {
        // With no custom preset left, the first built-in type takes over and the custom controls
        // are switched off.
        m_settings.eqType = FIRST_BUILT_IN_EQ_TYPE;
        m_voice->SelectEqPreset(FIRST_BUILT_IN_EQ_TYPE);
        Store();
        m_bands = m_profile.GetEqHzValues(FIRST_BUILT_IN_EQ_TYPE);
        ShowBands();
        m_voice->SetCustomEqEnabled(false);
    }
    m_profile.SetCustomEqNames(m_customEqNames);
    m_saveProfile();
}
