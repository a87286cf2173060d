#pragma once
// What the headset's sound settings need of the two headset panels: the
// voice panel (equaliser, microphone, custom presets) and the voice-changer
// panel. The panels implement these; the sound settings call nothing else of
// them. Selections made here raise no notifications. A getter whose control
// is missing from the layout returns -1 (levels, bands, selection), 0 (count)
// or an empty text.

#include "platform/duilib/dui_string.h"

class CHeadsetVoicePanel {
public:
    virtual ~CHeadsetVoicePanel() = default;

    // 1-12 a built-in preset, 13 the custom presets, anything else none.
    virtual void SelectEqPreset(int preset) = 0;
    virtual void SetCustomEqEnabled(bool enabled) = 0;
    // Bands 0-9.
    virtual void SetEqBandValue(int band, int value) = 0;
    virtual int GetEqBandValue(int band) = 0;

    virtual void SetMicInSelected(bool on) = 0;
    virtual void SetMicInLevel(int level) = 0;
    virtual int GetMicInLevel() = 0;
    virtual void SetMicMonitorSelected(bool on) = 0;
    virtual void SetMicMonitorLevel(int level) = 0;
    virtual int GetMicMonitorLevel() = 0;

    // The name typed for a new custom preset.
    virtual CDuiString GetCustomEqNameText() = 0;
    // The list of custom presets, shown as typed (never as a language key).
    virtual void AddCustomEqName(const CDuiString& name) = 0;
    virtual int GetSelectedCustomEq() = 0;
    virtual int GetCustomEqCount() = 0;
    virtual CDuiString GetCustomEqNameAt(int index) = 0;
    // Also empties the typed name.
    virtual void SelectCustomEq(int index) = 0;
    // An index outside the list does nothing.
    virtual void RemoveCustomEqAt(int index) = 0;
    virtual void RemoveAllCustomEq() = 0;
};

class CHeadsetMagicPanel {
public:
    virtual ~CHeadsetMagicPanel() = default;

    // Selects the on/off option and enables the effects to match.
    virtual void SetMagicEnabled(bool on) = 0;
    virtual void SetEffectsEnabled(bool on) = 0;
    virtual bool IsMagicEnabled() = 0;
    // 1-4, anything else none.
    virtual void SelectEffect(int effect) = 0;
};
