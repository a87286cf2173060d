/*
 * Keeps whatever the sound settings show in public fields and answers their questions from the
 * same fields. A test can therefore set a field as the user would and inspect it after the call.
 * Values out of range are ignored or become a neutral one, such as 0 for a preset or -1 for a
 * selection, so a wrong index shows up as a failed comparison instead of a bad access.
 */
#pragma once
// The two headset panels as plain state, for watching what the sound
// settings show and for giving them what the user set.

#include <vector>

#include "panels/headset/headset_panels.h"

class FakeVoicePanel : public CHeadsetVoicePanel {
public:
    // 13, the custom setting, is still accepted; 14 would show as 0, no preset.
    void SelectEqPreset(int preset) override { eqPreset = preset >= 1 && preset <= 13 ? preset : 0; }
    void SetCustomEqEnabled(bool enabled) override { customEqEnabled = enabled; }
    void SetEqBandValue(int band, int value) override
    {
        if (band >= 0 && band < 10) {
            bands[band] = value;
        }
    }
    int GetEqBandValue(int band) override { return band >= 0 && band < 10 ? bands[band] : -1; }
    void SetMicInSelected(bool on) override { micInSelected = on; }
    void SetMicInLevel(int level) override { micInLevel = level; }
    int GetMicInLevel() override { return micInLevel; }
    void SetMicMonitorSelected(bool on) override { micMonitorSelected = on; }
    void SetMicMonitorLevel(int level) override { micMonitorLevel = level; }
    int GetMicMonitorLevel() override { return micMonitorLevel; }
    CDuiString GetCustomEqNameText() override { return nameText; }
    void AddCustomEqName(const CDuiString& name) override { names.push_back(name); }
    int GetSelectedCustomEq() override { return selectedCustomEq; }
    int GetCustomEqCount() override { return static_cast<int>(names.size()); }
    CDuiString GetCustomEqNameAt(int index) override
    {
        return index >= 0 && index < GetCustomEqCount() ? names[static_cast<size_t>(index)] : CDuiString();
    }
    void SelectCustomEq(int index) override
    {
        // Any index without a name clears the selection, so with two names 2 becomes -1.
        selectedCustomEq = index >= 0 && index < GetCustomEqCount() ? index : -1;
        // Happens even when the index is refused; a test that needs a typed name sets it after
        // selecting.
        nameText.Empty();
    }
    void RemoveCustomEqAt(int index) override
    {
        if (index >= 0 && index < GetCustomEqCount()) {
            // Later names move down by one: removing index 1 from A, B, C leaves C at 1.
            names.erase(names.begin() + index);
            // The selection goes even if another preset was selected, so the caller has to select
            // again.
            selectedCustomEq = -1;
        }
    }
    void RemoveAllCustomEq() override
    {
        names.clear();
        selectedCustomEq = -1;
    }

    int eqPreset = 0;
    bool customEqEnabled = false;
    // Tests write here directly, which skips the range check in SetEqBandValue.
    int bands[10] = {};
    bool micInSelected = false;
    int micInLevel = 0;
    bool micMonitorSelected = false;
    int micMonitorLevel = 0;
    CDuiString nameText;
    std::vector<CDuiString> names;
    int selectedCustomEq = -1;
};

class FakeMagicPanel : public CHeadsetMagicPanel {
public:
    void SetMagicEnabled(bool on) override
    {
        enabled = on;
        // The effects follow the main switch, so a different state for them has to be set after
        // this call.
        effectsEnabled = on;
    }
    void SetEffectsEnabled(bool on) override { effectsEnabled = on; }
    bool IsMagicEnabled() override { return enabled; }
    // Effects are numbered 1 to 4; 5 is recorded as 0, none chosen.
    void SelectEffect(int chosen) override { effect = chosen >= 1 && chosen <= 4 ? chosen : 0; }

    bool enabled = false;
    bool effectsEnabled = false;
    int effect = 0;
};
