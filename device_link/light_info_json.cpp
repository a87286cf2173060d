/*
 * Converts light records between JSON objects and their byte form, driven by tables that pair each
 * key with a record field. One generic reader walks a table, and the public functions differ in
 * the table they pick and in how they treat flags. Writing exists only for the profile's light
 * object and uses the same table as its reading, so the two stay in step. List areas and effect
 * steps share the second table.
 */
#include "device_link/light_info_json.h"

#include <cstdint>

#include "device_link/json_read.h"

namespace {

// How a key is stored: a plain number taken to its low byte, or a truth value
// (true, false or a number) that becomes 0 or 1.
enum class LightValue { Number, TruthValue };

// One row ties a JSON key to a byte of the record through a member pointer, so a loop can read or
// write the field without naming it.
struct LightKey {
    const char* key;
    std::uint8_t LightInfoRecord::*field;
    LightValue value;
};

// A row added here is both read and written. The present and reserved bytes have no row, so they
// read as 0 and are not stored.
const LightKey LIGHT_INFO_KEYS[] = {
    {"SelectItem", &LightInfoRecord::mode, LightValue::Number},
    {"Light", &LightInfoRecord::brightness, LightValue::Number},
    {"Speed", &LightInfoRecord::speed, LightValue::Number},
    {"Fx", &LightInfoRecord::direction, LightValue::Number},
    {"MultiColor", &LightInfoRecord::colorful, LightValue::TruthValue},
    {"Red", &LightInfoRecord::red, LightValue::Number},
    {"Green", &LightInfoRecord::green, LightValue::Number},
    {"Blue", &LightInfoRecord::blue, LightValue::Number},
    {"QUVALedMode", &LightInfoRecord::quvaMode, LightValue::Number},
    {"CustomGroup", &LightInfoRecord::customGroup, LightValue::Number},
    {"OldLedmode", &LightInfoRecord::previousMode, LightValue::Number},
};

// A light-list area, and a step of a custom light file, which has the same
// keys; the direction and colourful flag are truth values in the list only.
const LightKey AREA_KEYS[] = {
    {"LEDREGMode", &LightInfoRecord::mode, LightValue::Number},
    {"LEDBrightness", &LightInfoRecord::brightness, LightValue::Number},
    {"LEDSpeed", &LightInfoRecord::speed, LightValue::Number},
    {"LEDDirection", &LightInfoRecord::direction, LightValue::TruthValue},
    {"LEDMultiColor", &LightInfoRecord::colorful, LightValue::TruthValue},
    {"red", &LightInfoRecord::red, LightValue::Number},
    {"green", &LightInfoRecord::green, LightValue::Number},
    {"blue", &LightInfoRecord::blue, LightValue::Number},
};

// AsNumbers overrides the table's TruthValue: an LEDDirection of 2 stays 2 in an effect step but
// becomes 1 in a list area.
enum class FlagReading { AsStored, AsNumbers };

// The table's length is deduced from the array reference, so a table can grow without a count to
// update. Fields that the table does not name stay 0.
template <std::size_t KeyCount>
LightInfoRecord ReadKeys(const Json::Value& object, const LightKey (&keys)[KeyCount],
                         FlagReading flags = FlagReading::AsStored)
{
    LightInfoRecord record = {};
    for (const LightKey& key : keys) {
        const bool truthValue = key.value == LightValue::TruthValue && flags == FlagReading::AsStored;
        // Numbers keep their low byte, so 256 reads as 0. The truth-value branch tests the whole
        // number first, so there 256 reads as 1.
        record.*key.field = truthValue ? (JsonBool(object, key.key) ? 1 : 0)
                                       : static_cast<std::uint8_t>(JsonInt(object, key.key));
    }
    return record;
}

}  // namespace

LightInfoRecord ReadLightInfo(const Json::Value& lightInfo)
{
    return ReadKeys(lightInfo, LIGHT_INFO_KEYS);
}

Json::Value LightInfoToJson(const LightInfoRecord& record)
{
    Json::Value lightInfo(Json::objectValue);
    for (const LightKey& key : LIGHT_INFO_KEYS) {
        const int byte = record.*key.field;
        // Flags are normalised on the way out as well: a colorful byte of 5 is stored as 1.
        lightInfo[key.key] = key.value == LightValue::TruthValue ? (byte != 0 ? 1 : 0) : byte;
    }
    return lightInfo;
}

LightInfoRecord ReadLightListArea(const Json::Value& area)
{
    // Only null counts as absent. An empty object also reads as zeros but gets present 1.
    if (area.isNull()) {
        return LightInfoRecord{};
    }
    LightInfoRecord record = ReadKeys(area, AREA_KEYS);
    record.present = 1;
    return record;
}

bool ReadLedEffectList(const Json::Value& lightList, std::vector<LightInfoRecord>& records)
{
    records.clear();
    // Only an array lists areas; an object's members are no positions.
    const int count = lightList.isArray() ? JsonSize(lightList) : 0;
    // Null elements still add a record, so a record's index equals its area's position in the
    // list.
    for (int index = 0; index < count; ++index) {
        records.push_back(ReadLightListArea(JsonElement(lightList, index)));
    }
    return true;
}

LedEffectStep ReadLedEffectStep(const Json::Value& step)
{
    // present stays 0 for a step, since only list areas set it. A negative Time or Cyle reads as
    // 0.
    return LedEffectStep{ReadKeys(step, AREA_KEYS, FlagReading::AsNumbers), JsonUInt(step, "Time"), JsonUInt(step, "Cyle")};
}
