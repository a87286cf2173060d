#pragma once
// The headset's sound panel: twelve equaliser presets and the custom one,
// the ten band sliders, microphone input and monitoring (each on/off with a
// level) and the list of the user's named custom equaliser settings. It only
// shows and collects values; the headset fills it and reads it back, and the
// main window's handlers hand the user's changes to the headset.
//
// Nothing set here raises a notification: filling the panel never reaches
// the main window's handlers. A child the layout lacks makes its operation
// do nothing; its getter then gives -1 (a level, a band, a selection), 0
// (the count) or "".

#include <array>

#include "device_link/equalizer_types.h"
#include "panels/headset/headset_panels.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/layouts.h"

class COptionUI;
class CSliderUI;

// The preset options: the built-in presets and, last, the custom one.
constexpr int EQ_PRESET_COUNT = CUSTOM_EQ_TYPE;

class CVoice6533ControlUI : public CHorizontalLayoutUI, public CHeadsetVoicePanel {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    void SetDeviceType(int type) { m_deviceType = type; }
    int GetDeviceType() const { return m_deviceType; }

    // Selects preset 1..13 alone; any other number selects none, and the
    // preset kept is then 0.
    void SelectEqPreset(int preset) override;
    int GetEqPreset() const { return m_eqPreset; }
    void SetCustomEqEnabled(bool enabled) override;
    // Band 0..9.
    void SetEqBandValue(int band, int value) override;
    int GetEqBandValue(int band) override;

    void SetMicInSelected(bool selected) override;
    void SetMicMonitorSelected(bool selected) override;
    void SetMicInLevel(int level) override;
    int GetMicInLevel() override;
    void SetMicMonitorLevel(int level) override;
    int GetMicMonitorLevel() override;

    // The name typed for a new custom setting.
    void SetCustomEqNameText(const CDuiString& text);
    CDuiString GetCustomEqNameText() override;
    // The user's own name, shown as typed (never read as a language key).
    void AddCustomEqName(const CDuiString& name) override;
    int GetSelectedCustomEq() override;
    int GetCustomEqCount() override;
    CDuiString GetCustomEqNameAt(int index) override;
    // -1 (or an index the list lacks) selects none; the typed name is
    // emptied either way.
    void SelectCustomEq(int index) override;
    void RemoveCustomEqAt(int index) override;
    void RemoveAllCustomEq() override;

private:
    COptionUI* PresetOption(int preset);
    CSliderUI* BandSlider(int band);
    CComboUI* NameCombo();
    CControlUI* NameEdit();

    int m_deviceType = 0;
    int m_eqPreset = 0;
    std::array<COptionUI*, EQ_PRESET_COUNT> m_presetOptions{};
    std::array<CSliderUI*, EQ_BAND_COUNT> m_bandSliders{};
    CControlUI* m_customLayout = nullptr;
    COptionUI* m_micInOption = nullptr;
    COptionUI* m_micMonitorOption = nullptr;
    CSliderUI* m_micInSlider = nullptr;
    CSliderUI* m_micMonitorSlider = nullptr;
    CComboUI* m_nameCombo = nullptr;
    CControlUI* m_nameEdit = nullptr;
};

CControlUI* CreateVoice6533ControlUI();
