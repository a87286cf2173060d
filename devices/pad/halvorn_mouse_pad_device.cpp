/*
 * Adds to the shared light-only device the pad's own profile data, picture and wave shape, and a
 * device information read ahead of the shared attach steps.
 */
#include "devices/pad/halvorn_mouse_pad_device.h"

namespace {

const wchar_t MOUSE_PAD_CLASS[] = L"HalvornMousePadDevice";
const wchar_t MOUSE_PAD_PICTURE[] = L"mousepad_device_key_light";

}  // namespace

CHalvornMousePadDevice::CHalvornMousePadDevice()
    : CHalvornLightOnlyDevice(m_padProfile, MOUSE_PAD_PICTURE, WaveShape::MouseAndPad)
{
    SetDeviceType(DEVICE_TYPE_MOUSE_PAD, 0);
}

CHalvornMousePadDevice::~CHalvornMousePadDevice()
{
    // The light thread has to end while m_padProfile and this class's overrides still exist; both
    // are gone once this destructor has run.
    StopLightThread();
    CloseSyncInterface(DEVICE_TYPE_MOUSE_PAD);
}

LPCTSTR CHalvornMousePadDevice::GetClass() const
{
    return MOUSE_PAD_CLASS;
}

void CHalvornMousePadDevice::OnDeviceAttached()
{
    ReadDeviceInfo();
    CHalvornLightOnlyDevice::OnDeviceAttached();
}

int CHalvornMousePadDevice::ReadDeviceInfo()
{
    if (!MainChannel().IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    DeviceInfo info;
    int read = CMD_RESULT_NO_REPLY;
    const int result = RunInSession([&]() {
        read = MainChannel().ReadDeviceInfo(info);
        return read;
    });
    // Tests read, not result, so information that arrived is kept even if another command of the
    // session failed.
    if (read == CMD_RESULT_OK) {
        SetDeviceInfo(info);
    }
    return result;
}

CControlUI* CreateHalvornMousePadDevice()
{
    return new CHalvornMousePadDevice;
}
