#pragma once
// Reads of JSON values that never throw. jsoncpp throws when a value of the
// wrong type is converted or indexed, and a hand-edited or imported document
// must not end the program: every read of a document goes through these,
// which give the default (0, false, "", null) on a missing or wrong-typed
// value and never insert members (const access only).

#include <json/json.h>

#include <string>

// The member of an object; null when the value is not an object or lacks it.
const Json::Value& JsonMember(const Json::Value& object, const char* key);
// The element of an array; null when the value is not an array or the index
// is outside it.
const Json::Value& JsonElement(const Json::Value& array, int index);

// Numbers convert (reals truncate, out-of-range gives 0), booleans give 0 or 1;
// anything else gives 0.
int JsonToInt(const Json::Value& value);
unsigned JsonToUInt(const Json::Value& value);
double JsonToDouble(const Json::Value& value);
// true for true and for non-zero numbers; anything else false.
bool JsonToBool(const Json::Value& value);
// Strings as they are, numbers and booleans as their text; anything else "".
std::string JsonToString(const Json::Value& value);

// Shorthands for the member of an object.
int JsonInt(const Json::Value& object, const char* key);
unsigned JsonUInt(const Json::Value& object, const char* key);
bool JsonBool(const Json::Value& object, const char* key);
std::string JsonString(const Json::Value& object, const char* key);

// Number of elements of an array, or of members of an object; 0 otherwise.
int JsonSize(const Json::Value& value);
