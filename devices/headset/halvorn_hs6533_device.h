#pragma once
// The USB headset on the "6533" audio chip (device type 7): a light-only
// device whose frame goes out as twelve HID output reports on its main link,
// outside the command channel, and whose sound settings the profile keeps.

#include <array>
#include <vector>

#include "device_link/hs6533_profile_data.h"
#include "devices/headset/headset_led_report.h"
#include "devices/pad/halvorn_light_only_device.h"

constexpr size_t HEADSET_AUDIO_BUFFER_COUNT = 5;
constexpr size_t HEADSET_AUDIO_BUFFER_SIZE = 1024;
constexpr int HEADSET_CUSTOM_EQ_TYPE = 13;

class CHalvornHS6533Device : public CHalvornLightOnlyDevice {
public:
    CHalvornHS6533Device();
    ~CHalvornHS6533Device() override;

    LPCTSTR GetClass() const override;

    // The page, and the audio library's work buffers on every path.
    void InitDevicePage() override;
    // The light profile, then the sound settings, the band values of the
    // chosen preset and the custom preset names.
    int LoadProfile() override;
    // The twelve reports of the LED colours; a report the headset refuses
    // does not stop the others.
    void SendLightFrame() override;

    HsSystemSettings GetSoundSettings() const { return m_soundSettings; }
    const std::vector<int>& GetEqBands() const { return m_eqBands; }
    const std::vector<CDuiString>& GetCustomEqNames() const { return m_customEqNames; }
    // Null until the page is built.
    uint8_t* AudioWorkBuffer(size_t index);

private:
    CHs6533Profiledata m_headsetProfile;
    HsSystemSettings m_soundSettings = {};
    std::vector<int> m_eqBands;
    std::vector<CDuiString> m_customEqNames;
    std::vector<std::array<uint8_t, HEADSET_AUDIO_BUFFER_SIZE>> m_audioBuffers;
};

CControlUI* CreateHalvornHS6533Device();
