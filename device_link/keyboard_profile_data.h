#pragma once
// The keyboard's own keys of a profile: its system settings ("SystemStages")
// and its custom light colour groups ("CustomLightMode").

#include <cstdint>
#include <vector>

#include "device_link/basic_profile_data.h"
#include "device_link/system_words.h"

// One colour slot of a custom light group, bytes in this order.
struct CustomLightColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t alpha;
};

class CKeyboardProfiledata : public CBasicProfiledata {
public:
    CKeyboardProfiledata();

    // Word 0 RepeatDelay:Repeat, word 1 PollingRate:Key6Flag, word 2
    // WinFlag:WFlag (high:low).
    SystemWords GetSystemStages();
    void SetSystemStages(const SystemWords& words);

    // The first count colours of the group. Missing slots (or a missing
    // group) are created as zeros in the cached entry. A group outside what
    // the device can address reads as zeros and creates nothing.
    std::vector<CustomLightColor> GetCustomLightColors(int group, int count);
    void SetCustomLightColors(const std::vector<CustomLightColor>& colors, int group);

    int GetCustomLightGroupIndex();
    void SetCustomLightGroupIndex(int index);

private:
    Json::Value& EditColorGroup(int group);

    SystemWords m_SystemWords;
    std::vector<CustomLightColor> m_CustomLightColors;
    int m_CustomLightGroupIndex;
};
