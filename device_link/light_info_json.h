#pragma once
// The light records as documents hold them: the profile's "LightInfo" object,
// the areas of its "LightList" and the steps of a custom light file. The keys
// differ between the three (and "Cyle" is spelt so in the files).

#include <json/json.h>

#include <vector>

#include "device_link/light_info_record.h"

// A missing or wrong-typed "LightInfo" reads as zeros.
LightInfoRecord ReadLightInfo(const Json::Value& lightInfo);
// The eleven "LightInfo" keys, every one an integer ("MultiColor" 0 or 1).
Json::Value LightInfoToJson(const LightInfoRecord& record);

// One "LightList" area: a null area is zeros with present 0, any other is
// present 1 with its direction and colourful flag taken as truth values.
LightInfoRecord ReadLightListArea(const Json::Value& area);
// Replaces the list with one record per element of the array; always true.
bool ReadLedEffectList(const Json::Value& lightList, std::vector<LightInfoRecord>& records);

// One element of a custom light file's "LEDEffectList".
LedEffectStep ReadLedEffectStep(const Json::Value& step);
