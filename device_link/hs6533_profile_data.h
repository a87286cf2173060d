#pragma once
// The headset's own keys of a profile: its sound settings
// ("SystemSetStages"), the band values of the equaliser presets
// ("EQHzValueInfo") and the user's custom presets ("CustomEQNameInfo",
// "CustomEQHzValueInfo").

#include <vector>

#include "device_link/basic_profile_data.h"

struct HsSystemSettings {
    int magicEnable;
    int magicType;
    int eqType;  // 1-12 a stored preset, 13 the custom presets
    int customEqSelectIndex;
    int micInSelect;
    int micInValue;
    int micMonitorSelect;
    int micMonitorValue;
};

class CHs6533Profiledata : public CBasicProfiledata {
public:
    CHs6533Profiledata();

    HsSystemSettings GetSystemSetStages();
    void SetSystemSetStages(const HsSystemSettings& settings);

    // Ten band values of an equaliser type. Type 13 (the custom presets) has
    // none here and gives an empty list; any other type outside 1-12 stands
    // for 1. A missing row is created with ten zero bands.
    std::vector<int> GetEqHzValues(int type);
    void SetEqHzValues(int type, const std::vector<int>& bands);

    std::vector<CDuiString> GetCustomEqNames();
    // Replaces the whole name list.
    void SetCustomEqNames(const std::vector<CDuiString>& names);

    // As the types, by custom preset position. A position no preset can
    // have reads as ten zeros and writes nothing.
    std::vector<int> GetCustomEqHzValues(int preset);
    void SetCustomEqHzValues(int preset, const std::vector<int>& bands);

private:
    std::vector<int> ReadOrCreateBands(const char* tableKey, int row);
    void WriteBands(const char* tableKey, int row, const std::vector<int>& bands);

    HsSystemSettings m_SystemSettings;
    std::vector<int> m_EqHzValues;
    std::vector<CDuiString> m_CustomEqNames;
};
