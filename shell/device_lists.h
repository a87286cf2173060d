#pragma once
// The main window's device objects, one list per kind, each device being
// also its page. Filled when the pages are built and not changed afterwards.

#include <map>
#include <vector>

class CHalvornUSBDevice;

class DeviceLists {
public:
    // The list of the kind a slot type belongs to (receiver types with their
    // kind); null for a type of no kind.
    std::vector<CHalvornUSBDevice*>* ListOfType(int deviceType);
    const std::vector<CHalvornUSBDevice*>* ListOfType(int deviceType) const;
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& list : m_byKind) {
            for (CHalvornUSBDevice* device : list.second) {
                visit(*device);
            }
        }
    }

private:
    // By the kind's device type, so a visit goes keyboards, mice, mouse pads,
    // headsets.
    std::map<int, std::vector<CHalvornUSBDevice*>> m_byKind;
};
