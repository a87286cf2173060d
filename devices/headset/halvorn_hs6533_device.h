#pragma once
// The USB headset on the "6533" audio chip (device type 7): a light-only
// device whose frame goes out as twelve HID output reports on its main link,
// outside the command channel, and whose sound settings reach its audio chip
// through the audio library (CHeadsetAudio, handed out as its interface).

#include <array>
#include <vector>

#include "device_link/hs6533_profile_data.h"
#include "devices/audio/headset_audio.h"
#include "devices/headset/headset_led_report.h"
#include "devices/pad/halvorn_light_only_device.h"

constexpr size_t HEADSET_AUDIO_BUFFER_COUNT = 5;
constexpr size_t HEADSET_AUDIO_BUFFER_SIZE = 1024;

class CHalvornHS6533Device : public CHalvornLightOnlyDevice {
public:
    CHalvornHS6533Device();
    ~CHalvornHS6533Device() override;

    LPCTSTR GetClass() const override;
    // HEADSET_AUDIO_INTERFACE gives the sound settings.
    LPVOID GetInterface(LPCTSTR name) override;

    // The page with its two sound panels, the audio library's work buffers
    // on every path, and the audio chip found and read once.
    void InitDevicePage() override;
    // The light profile, then the sound settings, the band values of the
    // chosen preset and the custom preset names.
    int LoadProfile() override;
    void UpdatePage() override;
    // The twelve reports of the LED colours; a report the headset refuses
    // does not stop the others.
    void SendLightFrame() override;

    CHeadsetAudio& Audio() { return m_audio; }
    // Null until the page is built.
    uint8_t* AudioWorkBuffer(size_t index);

protected:
    // The chip's microphone and voice changer state over the profile's.
    void ReadAttachedState() override;

private:
    void WireSoundPanels();

    CHs6533Profiledata m_headsetProfile;
    CHeadsetAudio m_audio;
    std::vector<std::array<uint8_t, HEADSET_AUDIO_BUFFER_SIZE>> m_audioBuffers;
};

CControlUI* CreateHalvornHS6533Device();
