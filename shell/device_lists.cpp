#include "shell/device_lists.h"

#include "device_link/device_identity.h"

std::vector<CHalvornUSBDevice*>* DeviceLists::ListOfType(int deviceType)
{
    switch (deviceType) {
    case DEVICE_TYPE_KEYBOARD:
    case DEVICE_TYPE_KEYBOARD_RECEIVER:
        return &Keyboards;
    case DEVICE_TYPE_MOUSE:
    case DEVICE_TYPE_MOUSE_RECEIVER:
        return &Mice;
    case DEVICE_TYPE_MOUSE_PAD:
        return &MousePads;
    case DEVICE_TYPE_HEADSET:
        return &Headsets;
    default:
        return nullptr;
    }
}
