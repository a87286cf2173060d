#include "devices/headset/halvorn_hs6533_device.h"

namespace {

const wchar_t HEADSET_CLASS[] = L"HalvornHS6533Device";
const wchar_t HEADSET_PICTURE[] = L"hs6533_device_key_light";

}  // namespace

CHalvornHS6533Device::CHalvornHS6533Device()
    : CHalvornLightOnlyDevice(m_headsetProfile, HEADSET_PICTURE, WaveShape::Headset)
{
    SetDeviceType(DEVICE_TYPE_HEADSET, 0);
}

CHalvornHS6533Device::~CHalvornHS6533Device()
{
    StopLightThread();
    CloseSyncInterface(DEVICE_TYPE_HEADSET);
}

LPCTSTR CHalvornHS6533Device::GetClass() const
{
    return HEADSET_CLASS;
}

void CHalvornHS6533Device::InitDevicePage()
{
    m_audioBuffers.assign(HEADSET_AUDIO_BUFFER_COUNT, {});
    CHalvornLightOnlyDevice::InitDevicePage();
}

uint8_t* CHalvornHS6533Device::AudioWorkBuffer(size_t index)
{
    return index < m_audioBuffers.size() ? m_audioBuffers[index].data() : nullptr;
}

int CHalvornHS6533Device::LoadProfile()
{
    CHalvornLightOnlyDevice::LoadProfile();
    m_soundSettings = m_headsetProfile.GetSystemSetStages();
    m_eqBands = m_soundSettings.eqType == HEADSET_CUSTOM_EQ_TYPE
                    ? m_headsetProfile.GetCustomEqHzValues(m_soundSettings.customEqSelectIndex)
                    : m_headsetProfile.GetEqHzValues(m_soundSettings.eqType);
    m_customEqNames = m_headsetProfile.GetCustomEqNames();
    return 1;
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
