/*
 * Gives the base light-only device its sound side: the base builds the page, loads the profile and
 * updates the light controls, and each override here runs that base step first and then the
 * matching step of the audio object. Both work from one profile object held by this class. Light
 * goes its own way, from the LED colours through the report builder straight to the main HID link.
 */
#include "devices/headset/halvorn_hs6533_device.h"

#include "devices/page_controls.h"
#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"

namespace {

const wchar_t HEADSET_CLASS[] = L"HalvornHS6533Device";
const wchar_t HEADSET_PICTURE[] = L"hs6533_device_key_light";
const wchar_t VOICE_PANEL_NAME[] = L"Voice6533ControlItem";
const wchar_t VOICE_PANEL_INTERFACE[] = L"Voice6533Control";
const wchar_t MAGIC_PANEL_NAME[] = L"MagicControlItem";
const wchar_t MAGIC_PANEL_INTERFACE[] = L"MagicControl";

}  // namespace

CHalvornHS6533Device::CHalvornHS6533Device()
    : CHalvornLightOnlyDevice(m_headsetProfile, HEADSET_PICTURE, WaveShape::Headset),
      m_audio(m_headsetProfile, [this] { return SaveProfile(); })
{
    SetDeviceType(DEVICE_TYPE_HEADSET, 0);
}

CHalvornHS6533Device::~CHalvornHS6533Device()
{
    // Stopped in this body, while the members and this class's SendLightFrame override still
    // exist; both are gone once the body ends.
    StopLightThread();
    CloseSyncInterface(DEVICE_TYPE_HEADSET);
}

LPCTSTR CHalvornHS6533Device::GetClass() const
{
    return HEADSET_CLASS;
}

LPVOID CHalvornHS6533Device::GetInterface(LPCTSTR name)
{
    if (name != nullptr && CDuiString(name) == HEADSET_AUDIO_INTERFACE) {
        return &m_audio;
    }
    return CHalvornLightOnlyDevice::GetInterface(name);
}

void CHalvornHS6533Device::InitDevicePage()
{
    // Zeroes all five buffers before anything else runs, so AudioWorkBuffer already answers with
    // memory during the page build and InitAudio.
    m_audioBuffers.assign(HEADSET_AUDIO_BUFFER_COUNT, {});
    CHalvornLightOnlyDevice::InitDevicePage();
    // The panels are looked up on the page, so this must follow the base call that builds it.
    WireSoundPanels();
    m_audio.InitAudio();
}

void CHalvornHS6533Device::WireSoundPanels()
{
    auto* voice = FindPageControlAs<CVoice6533ControlUI>(this, VOICE_PANEL_NAME, VOICE_PANEL_INTERFACE);
    auto* magic = FindPageControlAs<CMagicControlUI>(this, MAGIC_PANEL_NAME, MAGIC_PANEL_INTERFACE);
    m_audio.SetPanels(voice, magic);
    m_audio.SetMainWindow(GetMainWindow());
}

uint8_t* CHalvornHS6533Device::AudioWorkBuffer(size_t index)
{
    return index < m_audioBuffers.size() ? m_audioBuffers[index].data() : nullptr;
}

int CHalvornHS6533Device::LoadProfile()
{
    CHalvornLightOnlyDevice::LoadProfile();
    // Reads what the base load has just put into the shared profile; the result is 1 whatever the
    // base returned.
    m_audio.LoadFromProfile();
    return 1;
}

void CHalvornHS6533Device::ReadAttachedState()
{
    m_audio.ReadVolumeState();
}

void CHalvornHS6533Device::UpdatePage()
{
    CHalvornLightOnlyDevice::UpdatePage();
    m_audio.ShowOnPanels();
}

void CHalvornHS6533Device::SendLightFrame()
{
    if (!IsLightOutput()) {
        return;
    }
    RepaintLedButtons();
    HeadsetLedFrame frame;
    BuildHeadsetLedFrame(LedColors(), frame);
    HidLink& link = MainChannel().MainLink();
    for (HeadsetLedReport& report : frame) {
        HidLinkSetOutputReport(link, report.data(), static_cast<ULONG>(report.size()));
    }
}

CControlUI* CreateHalvornHS6533Device()
{
    return new CHalvornHS6533Device;
}
