/*
 * Copies the mouse's DPI stages, system words and sensor correction entries between the profile's
 * JSON entry, m_Device, and cached members. Setters store the cache and the entry together;
 * getters refresh the cache from the entry and return a copy. When their key is missing, the stage
 * and correction getters return the cached list unchanged, whereas the system words are reset to
 * zero. The active stage index is read along with the stages, so GetDpiStages must run before
 * GetActiveStage can reflect a newly loaded entry.
 */
#include "device_link/mouse_profile_data.h"

#include "device_link/json_edit.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"

namespace {

const SystemWordKeys POINTER_WORD_KEYS = {"MouseSpeed", "DoubleClickTime"};
// The odd spellings here and below are the keys used in the documents. Correcting one would make
// values already stored under it read as missing.
const SystemWordKeys SCROLL_WORD_KEYS = {"ScorllPage", "PointerPrecision"};
const char* const WHEEL_LINES_KEY = "WheelScorlllinse";
// The same key name has three meanings by place: the report rate in ReportStages, the active index
// in DPIStages, and the enabled flag in each stage.
const char* const REPORT_RATE_KEY = "StageActive";

std::uint8_t ByteOf(const Json::Value& object, const char* key)
{
    return static_cast<std::uint8_t>(JsonInt(object, key));
}

int DpiOf(std::uint8_t low, std::uint8_t high)
{
    // The bytes are promoted to int before the shift, so the high byte is not lost: 0x40 and 0x06
    // give 0x0640, which is 1600.
    return low | (high << 8);
}

DpiStageRecord ReadDpiStage(const Json::Value& stage)
{
    // Each DPI is split into two bytes, low first: 1600 is 0x0640 and becomes 0x40, 0x06. Only 16
    // bits are kept, so 70000 would become 4464.
    const int dpiX = JsonInt(stage, "StageDPIX");
    const int dpiY = JsonInt(stage, "StageDPIY");
    return DpiStageRecord{ByteOf(stage, "StageActive"),
                          ByteOf(stage, "StageXY"),
                          static_cast<std::uint8_t>(dpiX & 0xFF),
                          static_cast<std::uint8_t>((dpiX >> 8) & 0xFF),
                          static_cast<std::uint8_t>(dpiY & 0xFF),
                          static_cast<std::uint8_t>((dpiY >> 8) & 0xFF),
                          ByteOf(stage, "StageColorR"),
                          ByteOf(stage, "StageColorG"),
                          ByteOf(stage, "StageColorB")};
}

// Joins the byte pairs again, so the document holds each DPI as one plain number.
void WriteDpiStage(Json::Value& stage, const DpiStageRecord& record)
{
    EditMember(stage, "StageActive") = record.enabled;
    EditMember(stage, "StageXY") = record.separateXY;
    EditMember(stage, "StageDPIX") = DpiOf(record.dpiXLow, record.dpiXHigh);
    EditMember(stage, "StageDPIY") = DpiOf(record.dpiYLow, record.dpiYHigh);
    EditMember(stage, "StageColorR") = record.red;
    EditMember(stage, "StageColorG") = record.green;
    EditMember(stage, "StageColorB") = record.blue;
}

}  // namespace

CMouseProfiledata::CMouseProfiledata() : m_ActiveStage(0), m_SystemWords() {}

std::vector<DpiStageRecord> CMouseProfiledata::GetDpiStages()
{
    const Json::Value& dpiStages = JsonMember(m_Device, "DPIStages");
    // With no DPIStages the cached list and the active stage both stay as they were.
    if (dpiStages.isNull()) {
        return m_DpiStages;
    }
    m_ActiveStage = JsonInt(dpiStages, "StageActive");
    const Json::Value& stages = JsonMember(dpiStages, "StageDPIs");
    // JsonSize also counts the members of an object, which have no positions, so the array test
    // comes first.
    const int count = stages.isArray() ? JsonSize(stages) : 0;
    for (int index = 0; index < count; ++index) {
        const DpiStageRecord stage = ReadDpiStage(JsonElement(stages, index));
        // With five cached stages and three in the document, positions 0 to 2 are replaced and 3
        // and 4 are kept. A longer document list extends the cache.
        if (static_cast<std::size_t>(index) < m_DpiStages.size()) {
            m_DpiStages[static_cast<std::size_t>(index)] = stage;
        } else {
            m_DpiStages.push_back(stage);
        }
    }
    return m_DpiStages;
}

void CMouseProfiledata::SetDpiStages(const std::vector<DpiStageRecord>& stages)
{
    // The cache is replaced whole and may become shorter here, while the entry is written only at
    // the given positions. Stored stages past the end stay and are read again by the next
    // GetDpiStages.
    m_DpiStages = stages;
    Json::Value& stored = EditMember(EditMember(m_Device, "DPIStages"), "StageDPIs");
    for (std::size_t index = 0; index < stages.size(); ++index) {
        WriteDpiStage(EditElement(stored, static_cast<Json::ArrayIndex>(index)), stages[index]);
    }
}

int CMouseProfiledata::GetActiveStage() const
{
    // Answers from the cache without reading the document; it is 0 until a stage has been read or
    // set.
    return m_ActiveStage;
}

void CMouseProfiledata::SetActiveStage(int stage)
{
    m_ActiveStage = stage;
    EditMember(EditMember(m_Device, "DPIStages"), "StageActive") = stage;
}

SystemWords CMouseProfiledata::GetSystemStages()
{
    const Json::Value& stages = JsonMember(m_Device, "SystemStages");
    // Without SystemStages all three words are zero, even if ReportStages holds a rate.
    if (stages.isNull()) {
        m_SystemWords = SystemWords();
        return m_SystemWords;
    }
    m_SystemWords[0] = ReadSystemWord(stages, POINTER_WORD_KEYS);
    m_SystemWords[1] = ReadSystemWord(stages, SCROLL_WORD_KEYS);
    // Word 2 combines two objects: the report rate from ReportStages is its high half, the wheel
    // lines from SystemStages its low half. SetSystemStages splits it the same way, so both must
    // change together.
    const int reportRate = JsonInt(JsonMember(m_Device, "ReportStages"), REPORT_RATE_KEY);
    m_SystemWords[2] = PackSystemWord(reportRate, JsonInt(stages, WHEEL_LINES_KEY));
    return m_SystemWords;
}

void CMouseProfiledata::SetSystemStages(const SystemWords& words)
{
    m_SystemWords = words;
    Json::Value& stages = EditMember(m_Device, "SystemStages");
    WriteSystemWord(stages, POINTER_WORD_KEYS, words[0]);
    WriteSystemWord(stages, SCROLL_WORD_KEYS, words[1]);
    EditMember(stages, WHEEL_LINES_KEY) = LowHalf(words[2]);
    EditMember(EditMember(m_Device, "ReportStages"), REPORT_RATE_KEY) = HighHalf(words[2]);
}

std::vector<CorrectInfoEntry> CMouseProfiledata::GetCorrectInfo()
{
    const Json::Value& entries = JsonMember(m_Device, "CorrectInfo");
    if (entries.isNull()) {
        return m_CorrectInfo;
    }
    // Cleared only once the key is known to exist. A CorrectInfo that is present but not an array
    // therefore empties the list.
    m_CorrectInfo.clear();
    const int count = entries.isArray() ? JsonSize(entries) : 0;
    for (int index = 0; index < count; ++index) {
        const Json::Value& entry = JsonElement(entries, index);
        // An element that is not an object still adds an entry, with zero bytes and no name, so
        // entries keep their positions.
        m_CorrectInfo.push_back(CorrectInfoEntry{ByteOf(entry, "CorrectPixThresh"), ByteOf(entry, "CorrectMinSq"),
                                                 ByteOf(entry, "CorrectSelect"),
                                                 Utf8ToDuiString(JsonString(entry, "CorrectName"))});
    }
    return m_CorrectInfo;
}
