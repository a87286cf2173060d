#pragma once
// The mouse's own keys of a profile: its DPI stages ("DPIStages"), system
// settings ("SystemStages" and the report rate in "ReportStages") and the
// sensor correction entries ("CorrectInfo", read only).

#include <cstdint>
#include <vector>

#include "device_link/basic_profile_data.h"
#include "device_link/system_words.h"

// A DPI stage in the 9-byte form of the mouse's settings block.
struct DpiStageRecord {
    std::uint8_t enabled;
    std::uint8_t separateXY;
    std::uint8_t dpiXLow;
    std::uint8_t dpiXHigh;
    std::uint8_t dpiYLow;
    std::uint8_t dpiYHigh;
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};
static_assert(sizeof(DpiStageRecord) == 9, "the settings block holds 9 bytes per stage");

struct CorrectInfoEntry {
    std::uint8_t pixelThreshold;
    std::uint8_t minimumSquare;
    std::uint8_t selected;
    CDuiString name;
};

class CMouseProfiledata : public CBasicProfiledata {
public:
    CMouseProfiledata();

    // The stored stages, overwritten by position with the document's; stages
    // the stored list has beyond the document's stay (the list of the
    // settings block's slots never shrinks here).
    std::vector<DpiStageRecord> GetDpiStages();
    void SetDpiStages(const std::vector<DpiStageRecord>& stages);

    // The index read by the last GetDpiStages or given to SetActiveStage.
    int GetActiveStage() const;
    void SetActiveStage(int stage);

    // Word 0 MouseSpeed:DoubleClickTime, word 1 ScorllPage:PointerPrecision,
    // word 2 report rate ("ReportStages"."StageActive"):WheelScorlllinse.
    SystemWords GetSystemStages();
    void SetSystemStages(const SystemWords& words);

    // The entries of "CorrectInfo"; the stored list when the key is missing.
    std::vector<CorrectInfoEntry> GetCorrectInfo();

private:
    std::vector<DpiStageRecord> m_DpiStages;
    int m_ActiveStage;
    SystemWords m_SystemWords;
    std::vector<CorrectInfoEntry> m_CorrectInfo;
};
