// The voice changer: on/off and its effect.

#include "devices/audio/audio_property.h"
#include "devices/audio/headset_audio.h"

void CHeadsetAudio::SetMagicVoiceEnabled()
{
    const bool on = m_magic->IsMagicEnabled();
    m_magic->SetEffectsEnabled(on);
    const CAudioConfigLibrary& library = m_system.library;
    WriteAudioInt(library, {m_system.input, L"Enable_MAGICVOICE", nullptr}, on ? 1 : 0);
    // The echo and the voice changer do not go together.
    if (on) {
        WriteAudioInt(library, {m_system.input, L"Enable_MICECHO", nullptr}, 0);
    }
    m_settings.magicEnable = on ? 1 : 0;
    StoreAndSave();
}

void CHeadsetAudio::SelectMagicVoice(int effect)
{
    if (effect == 0) {
        return;
    }
    WriteAudioInt(m_system.library, {m_system.input, L"MagicVoice_Selection", nullptr}, effect - 1);
    m_settings.magicType = effect;
    m_magic->SelectEffect(effect);
    StoreAndSave();
}
