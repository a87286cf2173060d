// The main window's headset actions: what the user chooses on the headset's
// sound and voice changer panels, handed to the sound settings of the
// current device when it is the headset. The sound settings show the
// outcome on the panels themselves.

#include "device_link/device_identity.h"
#include "devices/audio/headset_audio.h"
#include "devices/halvorn_usb_device.h"
#include "shell/main_wnd.h"
#include "shell/msg_wnd.h"

namespace {

const wchar_t PRESET_NAME_TAKEN_MESSAGE[] = L"message_text_5";
// What SaveEqualizerPreset answers for a name that is listed already.
constexpr int PRESET_NAME_TAKEN = 0;

}  // namespace

CHeadsetAudio* CMainWnd::GetCurrentHeadsetAudio() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr || device->GetDeviceType() != DEVICE_TYPE_HEADSET) {
        return nullptr;
    }
    return static_cast<CHeadsetAudio*>(device->GetInterface(HEADSET_AUDIO_INTERFACE));
}

void CMainWnd::OnVoiceChangeEnable()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->SetMagicVoiceEnabled();
    }
}

void CMainWnd::OnVoiceChangeOption(int effect)
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->SelectMagicVoice(effect);
    }
}

void CMainWnd::OnMicInOption()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->ToggleMute();
    }
}

void CMainWnd::OnMicInLevel()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->SetVolume();
    }
}

void CMainWnd::OnMicMonitorOption()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->ToggleSecondMute();
    }
}

void CMainWnd::OnMicMonitorLevel()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->SetSecondVolume();
    }
}

void CMainWnd::OnEqBandLevel(int band)
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->SetEqualizerBand(band);
    }
}

void CMainWnd::OnEqOption(int preset)
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->ApplyEqualizer(preset);
    }
}

void CMainWnd::OnEqPresetSelect()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->ApplyCustomEqPreset();
    }
}

void CMainWnd::OnEqSave()
{
    CHeadsetAudio* audio = GetCurrentHeadsetAudio();
    if (audio != nullptr && audio->SaveEqualizerPreset() == PRESET_NAME_TAKEN) {
        ShowKeyMessage(PRESET_NAME_TAKEN_MESSAGE, false, MSG_CONFIRM_ONLY);
    }
}

void CMainWnd::OnEqDelete()
{
    if (CHeadsetAudio* audio = GetCurrentHeadsetAudio()) {
        audio->DeleteEqualizerPreset();
    }
}
