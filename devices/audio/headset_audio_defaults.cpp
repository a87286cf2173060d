// The defaults the headset makes sure of when its audio starts: each
// property keeps whatever the chip holds, and only one whose read fails gets
// its default written.

#include <string>

#include "devices/audio/audio_property.h"
#include "devices/audio/headset_audio.h"

namespace {

enum class DefaultForm { INTEGER, REAL };

struct AudioDefault {
    AudioDeviceRecord AudioSystem::*device;
    const wchar_t* name;
    const OsConfParam* param;
    DefaultForm form;
};

// In the order they are made sure of: surround, noise reduction and the
// volume first, then the equaliser and environment effects, then the
// microphone, monitoring and voice changer. Every default is 0.
const AudioDefault AUDIO_DEFAULTS[] = {
    {&AudioSystem::output, L"VirtualSurroundEffectControl", &SURROUND_PARAM, DefaultForm::INTEGER},
    {&AudioSystem::input, L"Enable_ENC_LFX", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::input, L"VolumeControl", &CHANNEL_ALL_PARAM, DefaultForm::INTEGER},
    {&AudioSystem::output, L"Enable_EQ_GFX", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider1", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider2", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider3", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider4", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider5", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider6", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider7", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider8", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider9", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"EQ_Slider10", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"Enable_RFX_GFX", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"RFX_ENVIRONMENT", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::output, L"RFX_ROOMSIZE", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::input, L"MuteControl", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::input, L"VolumeScalarControl", &CHANNEL_ALL_PARAM, DefaultForm::REAL},
    {&AudioSystem::input, L"AAVolumeControl", &CHANNEL_FIRST_PARAM, DefaultForm::INTEGER},
    {&AudioSystem::input, L"AAMuteControl", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::input, L"AAVolumeScalarControl", &CHANNEL_FIRST_PARAM, DefaultForm::REAL},
    {&AudioSystem::input, L"Enable_MAGICVOICE", nullptr, DefaultForm::INTEGER},
    {&AudioSystem::input, L"MagicVoice_Selection", nullptr, DefaultForm::INTEGER},
};

}  // namespace

void CHeadsetAudio::EnsureAudioDefaults()
{
    const CAudioConfigLibrary& library = m_system.library;
    for (const AudioDefault& row : AUDIO_DEFAULTS) {
        const AudioProperty property = {m_system.*row.device, row.name, row.param};
        std::wstring present;
        if (ReadAudioText(library, property, OSCONF_BUFFER_BYTES, present)) {
            continue;
        }
        if (row.form == DefaultForm::REAL) {
            WriteAudioReal(library, property, 0.0f);
        } else {
            WriteAudioInt(library, property, 0);
        }
    }
}
