#include "devices/device_kind.h"

#include <iterator>

#include "device_link/device_identity.h"

namespace {

const DeviceKind DEVICE_KINDS[] = {
    {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER, LightTickRule::Elapsed2Ms,
     L"KB灯光线程设定退出", 500, L"MS 设备同步线程设定退出"},
    {DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE_RECEIVER, LightTickRule::Elapsed2Ms,
     L"MS灯光线程设定退出", 500, L"MS 设备同步线程设定退出"},
    {DEVICE_TYPE_MOUSE_PAD, 0, LightTickRule::EveryPass, L"MS灯光线程设定退出", 1000,
     L"MS设备同步线程设定退出"},
    {DEVICE_TYPE_HEADSET, 0, LightTickRule::EveryPass, L"MS灯光线程设定退出", 1000,
     L"MS设备同步线程设定退出"},
};

}  // namespace

const DeviceKind* FindDeviceKind(int deviceType)
{
    for (const DeviceKind& kind : DEVICE_KINDS) {
        if (kind.DeviceType == deviceType) {
            return &kind;
        }
    }
    return nullptr;
}

const DeviceKind* DeviceKindsBegin() { return std::begin(DEVICE_KINDS); }
const DeviceKind* DeviceKindsEnd() { return std::end(DEVICE_KINDS); }
