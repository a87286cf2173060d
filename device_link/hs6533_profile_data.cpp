/*
 * Reads and edits the headset's part of the JSON document m_Device. The settings pass through one
 * table of keys, and both equaliser tables share ReadOrCreateBands and WriteBands, so the public
 * methods only choose a table and check the row. Getters also leave their result in a member and
 * return a copy. Changes stay in m_Device; no method here writes a file.
 */
#include "device_link/hs6533_profile_data.h"

#include <algorithm>

#include "device_link/equalizer_types.h"
#include "device_link/json_edit.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"

namespace {

// The stored keys of the settings, in the order of the record.
const struct {
    // The key must match the stored documents letter for letter, "Selet" and "Moniter" included;
    // correcting a spelling would lose touch with the values already saved.
    const char* key;
    // A pointer to member lets the getter and the setter share one loop, so a new setting needs
    // only a field and a row here.
    int HsSystemSettings::*field;
} SYSTEM_SET_KEYS[] = {
    {"MagicEnable", &HsSystemSettings::magicEnable},
    {"MagicType", &HsSystemSettings::magicType},
    {"EqType", &HsSystemSettings::eqType},
    {"CustomEqSeletIndex", &HsSystemSettings::customEqSelectIndex},
    {"MicInSelect", &HsSystemSettings::micInSelect},
    {"MicInValue", &HsSystemSettings::micInValue},
    {"MicMoniterSelect", &HsSystemSettings::micMonitorSelect},
    {"MicMoniterValue", &HsSystemSettings::micMonitorValue},
};

const char* const EQ_TABLE_KEY = "EQHzValueInfo";
const char* const CUSTOM_EQ_TABLE_KEY = "CustomEQHzValueInfo";

// The type is itself the row number: 5 gives row 5, while 0 and 14 give row 1. Row 0 is therefore
// never used. Callers deal with type 13 first, as it would also end up in row 1.
int EqRowOfType(int type)
{
    return type >= FIRST_BUILT_IN_EQ_TYPE && type <= LAST_BUILT_IN_EQ_TYPE ? type : FIRST_BUILT_IN_EQ_TYPE;
}

// Saving a preset beyond the limit is refused, so a larger position can
// only come from a damaged document.
bool IsCustomEqPreset(int preset)
{
    return preset >= 0 && preset < CUSTOM_EQ_PRESET_LIMIT;
}

}  // namespace

CHs6533Profiledata::CHs6533Profiledata() : m_SystemSettings() {}

HsSystemSettings CHs6533Profiledata::GetSystemSetStages()
{
    const Json::Value& stages = JsonMember(m_Device, "SystemSetStages");
    for (const auto& setting : SYSTEM_SET_KEYS) {
        m_SystemSettings.*setting.field = JsonInt(stages, setting.key);
    }
    return m_SystemSettings;
}

// Only the listed keys are assigned, so other members of an existing "SystemSetStages" object are
// kept.
void CHs6533Profiledata::SetSystemSetStages(const HsSystemSettings& settings)
{
    m_SystemSettings = settings;
    Json::Value& stages = EditMember(m_Device, "SystemSetStages");
    for (const auto& setting : SYSTEM_SET_KEYS) {
        EditMember(stages, setting.key) = settings.*setting.field;
    }
}

// Reading can change the document: a row that is missing or null is written back as zeros. Callers
// must check the row first, or a bad position would create an entry.
std::vector<int> CHs6533Profiledata::ReadOrCreateBands(const char* tableKey, int row)
{
    m_EqHzValues.assign(EQ_BAND_COUNT, 0);
    const Json::Value& stored = JsonElement(JsonMember(m_Device, tableKey), row);
    if (stored.isNull()) {
        // This may reshape the table that stored was read from, so stored is not used after it.
        WriteBands(tableKey, row, m_EqHzValues);
        return m_EqHzValues;
    }
    for (int band = 0; band < EQ_BAND_COUNT; ++band) {
        m_EqHzValues[static_cast<std::size_t>(band)] = JsonInt(JsonElement(stored, band), "value");
    }
    return m_EqHzValues;
}

void CHs6533Profiledata::WriteBands(const char* tableKey, int row, const std::vector<int>& bands)
{
    Json::Value& stored = EditElement(EditMember(m_Device, tableKey), static_cast<Json::ArrayIndex>(row));
    // Surplus values are dropped and a short list changes only its own bands: 12 values write the
    // first 10, while 4 values write bands 0 to 3 and leave the rest as they were.
    const int count = std::min(EQ_BAND_COUNT, static_cast<int>(bands.size()));
    for (int band = 0; band < count; ++band) {
        Json::Value& value = EditElement(stored, static_cast<Json::ArrayIndex>(band));
        // Starting from a fresh object means that a wrong-typed band cannot make the next line
        // throw; any other members of the band are discarded.
        value = Json::Value(Json::objectValue);
        value["value"] = bands[static_cast<std::size_t>(band)];
    }
}

std::vector<int> CHs6533Profiledata::GetEqHzValues(int type)
{
    if (type == CUSTOM_EQ_TYPE) {
        return std::vector<int>();
    }
    return ReadOrCreateBands(EQ_TABLE_KEY, EqRowOfType(type));
}

void CHs6533Profiledata::SetEqHzValues(int type, const std::vector<int>& bands)
{
    if (type != CUSTOM_EQ_TYPE) {
        WriteBands(EQ_TABLE_KEY, EqRowOfType(type), bands);
    }
}

std::vector<CDuiString> CHs6533Profiledata::GetCustomEqNames()
{
    m_CustomEqNames.clear();
    const Json::Value& names = JsonMember(m_Device, "CustomEQNameInfo");
    const int count = names.isArray() ? JsonSize(names) : 0;
    for (int index = 0; index < count; ++index) {
        m_CustomEqNames.push_back(Utf8ToDuiString(JsonString(JsonElement(names, index), "Name")));
    }
    return m_CustomEqNames;
}

void CHs6533Profiledata::SetCustomEqNames(const std::vector<CDuiString>& names)
{
    m_CustomEqNames = names;
    // The list is built apart and then assigned whole, so a shorter list leaves no old names
    // behind. The band rows in "CustomEQHzValueInfo" are not moved; they go by position, so a
    // caller that removes or reorders names must rewrite them too.
    Json::Value stored(Json::arrayValue);
    for (const CDuiString& name : names) {
        Json::Value entry(Json::objectValue);
        entry["Name"] = WideToUtf8(name.GetData());
        stored.append(entry);
    }
    EditMember(m_Device, "CustomEQNameInfo") = stored;
}

std::vector<int> CHs6533Profiledata::GetCustomEqHzValues(int preset)
{
    if (!IsCustomEqPreset(preset)) {
        return std::vector<int>(EQ_BAND_COUNT, 0);
    }
    return ReadOrCreateBands(CUSTOM_EQ_TABLE_KEY, preset);
}

void CHs6533Profiledata::SetCustomEqHzValues(int preset, const std::vector<int>& bands)
{
    // A negative preset would turn into a huge array index in WriteBands, so it must be stopped
    // here.
    if (IsCustomEqPreset(preset)) {
        WriteBands(CUSTOM_EQ_TABLE_KEY, preset, bands);
    }
}
