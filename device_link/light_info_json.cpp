#include "device_link/light_info_json.h"

#include <cstdint>

#include "device_link/json_read.h"

namespace {

std::uint8_t ByteOf(const Json::Value& object, const char* key)
{
    return static_cast<std::uint8_t>(JsonInt(object, key));
}

std::uint8_t FlagOf(const Json::Value& object, const char* key)
{
    return JsonBool(object, key) ? 1 : 0;
}

// Bytes 0-7 of a light-list area or effect step, whose keys are the same.
void ReadAreaColors(const Json::Value& area, LightInfoRecord& record)
{
    record.mode = ByteOf(area, "LEDREGMode");
    record.brightness = ByteOf(area, "LEDBrightness");
    record.speed = ByteOf(area, "LEDSpeed");
    record.red = ByteOf(area, "red");
    record.green = ByteOf(area, "green");
    record.blue = ByteOf(area, "blue");
}

}  // namespace

LightInfoRecord ReadLightInfo(const Json::Value& lightInfo)
{
    LightInfoRecord record = {};
    record.mode = ByteOf(lightInfo, "SelectItem");
    record.brightness = ByteOf(lightInfo, "Light");
    record.speed = ByteOf(lightInfo, "Speed");
    record.direction = ByteOf(lightInfo, "Fx");
    record.colorful = FlagOf(lightInfo, "MultiColor");
    record.red = ByteOf(lightInfo, "Red");
    record.green = ByteOf(lightInfo, "Green");
    record.blue = ByteOf(lightInfo, "Blue");
    record.quvaMode = ByteOf(lightInfo, "QUVALedMode");
    record.customGroup = ByteOf(lightInfo, "CustomGroup");
    record.previousMode = ByteOf(lightInfo, "OldLedmode");
    return record;
}

Json::Value LightInfoToJson(const LightInfoRecord& record)
{
    Json::Value lightInfo(Json::objectValue);
    lightInfo["SelectItem"] = record.mode;
    lightInfo["Light"] = record.brightness;
    lightInfo["Speed"] = record.speed;
    lightInfo["Fx"] = record.direction;
    lightInfo["MultiColor"] = record.colorful != 0 ? 1 : 0;
    lightInfo["Red"] = record.red;
    lightInfo["Green"] = record.green;
    lightInfo["Blue"] = record.blue;
    lightInfo["QUVALedMode"] = record.quvaMode;
    lightInfo["CustomGroup"] = record.customGroup;
    lightInfo["OldLedmode"] = record.previousMode;
    return lightInfo;
}

LightInfoRecord ReadLightListArea(const Json::Value& area)
{
    LightInfoRecord record = {};
    if (area.isNull()) {
        return record;
    }
    ReadAreaColors(area, record);
    record.direction = FlagOf(area, "LEDDirection");
    record.colorful = FlagOf(area, "LEDMultiColor");
    record.present = 1;
    return record;
}

bool ReadLedEffectList(const Json::Value& lightList, std::vector<LightInfoRecord>& records)
{
    records.clear();
    // Only an array lists areas; an object's members are no positions.
    const int count = lightList.isArray() ? JsonSize(lightList) : 0;
    for (int index = 0; index < count; ++index) {
        records.push_back(ReadLightListArea(JsonElement(lightList, index)));
    }
    return true;
}

LedEffectStep ReadLedEffectStep(const Json::Value& step)
{
    LedEffectStep effectStep = {};
    ReadAreaColors(step, effectStep.light);
    effectStep.light.direction = ByteOf(step, "LEDDirection");
    effectStep.light.colorful = ByteOf(step, "LEDMultiColor");
    effectStep.time = JsonUInt(step, "Time");
    effectStep.cycleCount = JsonUInt(step, "Cyle");
    return effectStep;
}
