/*
 * Both lookups reduce a slot type to its kind's own type before using the map, so receiver and
 * cable slots of a kind share one list.
 */
#include "shell/device_lists.h"

#include "devices/device_kind.h"

std::vector<CHalvornUSBDevice*>* DeviceLists::ListOfType(int deviceType)
{
    const DeviceKind* kind = FindDeviceKindOfSlot(deviceType);
    // Indexing creates an empty list on first use.
    return kind != nullptr ? &m_byKind[kind->DeviceType] : nullptr;
}

const std::vector<CHalvornUSBDevice*>* DeviceLists::ListOfType(int deviceType) const
{
    // Stands in for a list not created yet, since a const map cannot add one.
    static const std::vector<CHalvornUSBDevice*> none;
    const DeviceKind* kind = FindDeviceKindOfSlot(deviceType);
    if (kind == nullptr) {
        return nullptr;
    }
    const auto list = m_byKind.find(kind->DeviceType);
    return list != m_byKind.end() ? &list->second : &none;
}
