/*
 * Translates plain numbers, flags and names into the state of duilib options, sliders, a combo and
 * an edit, and back again. Each call fetches its control by name through FindPanelChild and passes
 * the result, possibly null, to a small helper or a null test, so a layout may leave controls out.
 * The chosen preset is kept as a number; levels, bands and names live in the controls and are read
 * from them on request. Presets count from 1, bands and combo entries from 0.
 */
#include "panels/headset/voice6533_control.h"

#include <new>

#include "panels/headset/numbered_options.h"
#include "panels/panel_child.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"
#include "platform/duilib/progress.h"

namespace {

const wchar_t VOICE_CONTROL_CLASS[] = L"Voice6533Control";
const wchar_t PRESET_OPTION_PREFIX[] = L"6533_eq_option_";
const wchar_t BAND_SLIDER_PREFIX[] = L"6533_eq_hz_slider_";
const wchar_t CUSTOM_LAYOUT[] = L"custom_eq_option_layout";
const wchar_t MIC_IN_OPTION[] = L"6533_MicIn_option";
const wchar_t MIC_IN_SLIDER[] = L"6533_MicIn_slider";
const wchar_t MIC_MONITOR_OPTION[] = L"6533_MicMoniter_option";
const wchar_t MIC_MONITOR_SLIDER[] = L"6533_MicMoniter_slider";
const wchar_t NAME_COMBO[] = L"custom_eq_name_combo";
const wchar_t NAME_EDIT[] = L"custom_eq_name_edit";

const wchar_t OPTION_INTERFACE[] = L"Option";
const wchar_t SLIDER_INTERFACE[] = L"Slider";
const wchar_t COMBO_INTERFACE[] = L"Combo";

constexpr int CUSTOM_NAME_ITEM_HEIGHT = 30;
constexpr int NO_VALUE = -1;

// Turns a missing slider into NO_VALUE, so the level and band getters can pass on a lookup result
// without testing it.
int ValueOf(CSliderUI* slider)
{
    return slider != nullptr ? slider->GetValue() : NO_VALUE;
}

void SetValueOf(CSliderUI* slider, int value)
{
    if (slider != nullptr) {
        slider->SetValue(value);
    }
}

void SelectOption(COptionUI* option, bool selected)
{
    if (option != nullptr) {
        option->Selected(selected);
    }
}

}  // namespace

CControlUI* CreateVoice6533ControlUI()
{
    return new (std::nothrow) CVoice6533ControlUI;
}

LPCTSTR CVoice6533ControlUI::GetClass() const
{
    return VOICE_CONTROL_CLASS;
}

LPVOID CVoice6533ControlUI::GetInterface(LPCTSTR name)
{
    // The result is a void pointer to this class, so a caller must cast it back to
    // CVoice6533ControlUI and not directly to the CHeadsetVoicePanel base, whose address can
    // differ.
    return CDuiString(name) == VOICE_CONTROL_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

COptionUI* CVoice6533ControlUI::PresetOption(int preset)
{
    // Preset 1 is slot 0 and "6533_eq_option_1". The index is not checked here, so callers must
    // stay within 1 to EQ_PRESET_COUNT, as the loop and range test of SelectOneNumberedOption do.
    return FindPanelChild(*this, m_presetOptions[preset - 1], NumberedName(PRESET_OPTION_PREFIX, preset),
                          OPTION_INTERFACE);
}

CSliderUI* CVoice6533ControlUI::BandSlider(int band)
{
    // Unlike a preset, the band comes straight from the outside caller, so it is checked before it
    // indexes the array. Band 10 with ten bands yields null, which makes a set do nothing and a
    // get give -1.
    if (band < 0 || band >= EQ_BAND_COUNT) {
        return nullptr;
    }
    return FindPanelChild(*this, m_bandSliders[band], NumberedName(BAND_SLIDER_PREFIX, band), SLIDER_INTERFACE);
}

CComboUI* CVoice6533ControlUI::NameCombo()
{
    return FindPanelChild(*this, m_nameCombo, NAME_COMBO, COMBO_INTERFACE);
}

CControlUI* CVoice6533ControlUI::NameEdit()
{
    return FindPanelChild(*this, m_nameEdit, NAME_EDIT, DUI_CTR_CONTROL);
}

// ---- Presets and bands -------------------------------------------------------

void CVoice6533ControlUI::SelectEqPreset(int preset)
{
    m_eqPreset = SelectOneNumberedOption(EQ_PRESET_COUNT, preset, [this](int n) { return PresetOption(n); });
}

void CVoice6533ControlUI::SetCustomEqEnabled(bool enabled)
{
    if (CControlUI* layout = FindPanelChild(*this, m_customLayout, CUSTOM_LAYOUT, DUI_CTR_CONTROL)) {
        layout->SetEnabled(enabled);
    }
}

void CVoice6533ControlUI::SetEqBandValue(int band, int value)
{
    SetValueOf(BandSlider(band), value);
}

int CVoice6533ControlUI::GetEqBandValue(int band)
{
    return ValueOf(BandSlider(band));
}

// ---- Microphone ----------------------------------------------------------------

void CVoice6533ControlUI::SetMicInSelected(bool selected)
{
    SelectOption(FindPanelChild(*this, m_micInOption, MIC_IN_OPTION, OPTION_INTERFACE), selected);
}

void CVoice6533ControlUI::SetMicMonitorSelected(bool selected)
{
    SelectOption(FindPanelChild(*this, m_micMonitorOption, MIC_MONITOR_OPTION, OPTION_INTERFACE), selected);
}

void CVoice6533ControlUI::SetMicInLevel(int level)
{
    SetValueOf(FindPanelChild(*this, m_micInSlider, MIC_IN_SLIDER, SLIDER_INTERFACE), level);
}

int CVoice6533ControlUI::GetMicInLevel()
{
    return ValueOf(FindPanelChild(*this, m_micInSlider, MIC_IN_SLIDER, SLIDER_INTERFACE));
}

void CVoice6533ControlUI::SetMicMonitorLevel(int level)
{
    SetValueOf(FindPanelChild(*this, m_micMonitorSlider, MIC_MONITOR_SLIDER, SLIDER_INTERFACE), level);
}

int CVoice6533ControlUI::GetMicMonitorLevel()
{
    return ValueOf(FindPanelChild(*this, m_micMonitorSlider, MIC_MONITOR_SLIDER, SLIDER_INTERFACE));
}

// ---- Custom settings -----------------------------------------------------------

void CVoice6533ControlUI::SetCustomEqNameText(const CDuiString& text)
{
    if (CControlUI* edit = NameEdit()) {
        edit->SetText(text);
    }
}

CDuiString CVoice6533ControlUI::GetCustomEqNameText()
{
    CControlUI* edit = NameEdit();
    return edit != nullptr ? edit->GetText() : CDuiString();
}

void CVoice6533ControlUI::AddCustomEqName(const CDuiString& name)
{
    CComboUI* combo = NameCombo();
    // The item is allocated only when there is a combo to take it, so the single null test covers
    // both a missing combo and a failed allocation, and no item is left without an owner.
    auto* item = combo != nullptr ? new (std::nothrow) CListLabelElementUI : nullptr;
    if (item == nullptr) {
        return;
    }
    item->SetFixedHeight(CUSTOM_NAME_ITEM_HEIGHT);
    // The user's own name: an item's text is never read as a language key,
    // so a name that happens to be one still shows as typed.
    item->SetText(name);
    item->SetUserData(name);
    combo->Add(item);
}

int CVoice6533ControlUI::GetSelectedCustomEq()
{
    CComboUI* combo = NameCombo();
    return combo != nullptr ? combo->GetCurSel() : -1;
}

int CVoice6533ControlUI::GetCustomEqCount()
{
    CComboUI* combo = NameCombo();
    return combo != nullptr ? combo->GetCount() : 0;
}

CDuiString CVoice6533ControlUI::GetCustomEqNameAt(int index)
{
    CComboUI* combo = NameCombo();
    CControlUI* item = combo != nullptr ? combo->GetItemAt(index) : nullptr;
    return item != nullptr ? item->GetText() : CDuiString();
}

void CVoice6533ControlUI::SelectCustomEq(int index)
{
    if (CComboUI* combo = NameCombo()) {
        // The index is checked against the current count, so with three entries 2 is selected
        // while 3 becomes -1; an empty combo always gets -1. The two false arguments ask for
        // neither focus nor a notification.
        combo->SelectItem(index >= 0 && index < combo->GetCount() ? index : -1, false, false);
    }
    // Runs even when the combo is missing, so a typed name does not outlive the call.
    SetCustomEqNameText(L"");
}

void CVoice6533ControlUI::RemoveCustomEqAt(int index)
{
    if (CComboUI* combo = NameCombo()) {
        combo->RemoveAt(index);
    }
}

void CVoice6533ControlUI::RemoveAllCustomEq()
{
    if (CComboUI* combo = NameCombo()) {
        combo->RemoveAll();
    }
}
