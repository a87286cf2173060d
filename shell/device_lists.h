#pragma once
// The main window's device objects, one list per kind, each device being
// also its page. Filled when the pages are built and not changed afterwards.

#include <vector>

class CHalvornUSBDevice;

struct DeviceLists {
    std::vector<CHalvornUSBDevice*> Keyboards;
    std::vector<CHalvornUSBDevice*> Mice;
    std::vector<CHalvornUSBDevice*> MousePads;
    std::vector<CHalvornUSBDevice*> Headsets;

    // The list a device type belongs to (receiver types with their kind);
    // null for a type without one.
    std::vector<CHalvornUSBDevice*>* ListOfType(int deviceType);
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto* list : {&Keyboards, &Mice, &MousePads, &Headsets}) {
            for (CHalvornUSBDevice* device : *list) {
                visit(*device);
            }
        }
    }
};
