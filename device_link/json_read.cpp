/*
 * Turns jsoncpp values into plain C++ values by testing the type before each conversion, so a
 * wrong-typed value gives a default where jsoncpp would throw. The keyed shorthands pass a member
 * lookup straight to the matching converter. A failed lookup hands on one shared null value, which
 * the converters map to their default, so lookups can be nested without checks between them. The
 * returned references point into the caller's document or at that shared null, so they must not
 * outlive the document.
 */
#include "device_link/json_read.h"

#include <climits>
#include <cmath>

namespace {

const Json::Value& NullValue()
{
    // Static because callers get a reference to it, which must stay valid after the return.
    static const Json::Value null;
    return null;
}

bool FitsInt(double number)
{
    // The range is tested before the cast, since converting an out-of-range double to int is
    // undefined. The test precedes truncation, so 2147483647.5 fails and reads as 0.
    return std::isfinite(number) && number >= static_cast<double>(INT_MIN) && number <= static_cast<double>(INT_MAX);
}

}  // namespace

const Json::Value& JsonMember(const Json::Value& object, const char* key)
{
    if (!object.isObject() || key == nullptr) {
        return NullValue();
    }
    // find takes the key as a begin and end pointer and reports an absent member as a null
    // pointer, without adding it.
    const Json::Value* member = object.find(key, key + std::char_traits<char>::length(key));
    return member != nullptr ? *member : NullValue();
}

const Json::Value& JsonElement(const Json::Value& array, int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!array.isArray() || index < 0 || static_cast<Json::ArrayIndex>(index) >= array.size()) {
        return NullValue();
    }
    return array[static_cast<Json::ArrayIndex>(index)];
}

int JsonToInt(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        // An integer can be stored and still not fit: 3000000000 gives 0 here but converts in
        // JsonToUInt.
        return value.isInt() ? value.asInt() : 0;
    case Json::realValue:
        return FitsInt(value.asDouble()) ? static_cast<int>(value.asDouble()) : 0;
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    default:
        return 0;
    }
}

unsigned JsonToUInt(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
        return value.isUInt() ? value.asUInt() : 0u;
    case Json::realValue: {
        double number = value.asDouble();
        return std::isfinite(number) && number >= 0.0 && number <= static_cast<double>(UINT_MAX)
                   ? static_cast<unsigned>(number)
                   : 0u;
    }
    case Json::booleanValue:
        return value.asBool() ? 1u : 0u;
    default:
        return 0u;
    }
}

double JsonToDouble(const Json::Value& value)
{
    return value.isNumeric() ? value.asDouble() : 0.0;
}

bool JsonToBool(const Json::Value& value)
{
    if (value.isBool()) {
        return value.asBool();
    }
    return value.isNumeric() && value.asDouble() != 0.0;
}

std::string JsonToString(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue:
        return value.asString();
    default:
        return std::string();
    }
}

int JsonInt(const Json::Value& object, const char* key)
{
    return JsonToInt(JsonMember(object, key));
}

unsigned JsonUInt(const Json::Value& object, const char* key)
{
    return JsonToUInt(JsonMember(object, key));
}

bool JsonBool(const Json::Value& object, const char* key)
{
    return JsonToBool(JsonMember(object, key));
}

std::string JsonString(const Json::Value& object, const char* key)
{
    return JsonToString(JsonMember(object, key));
}

int JsonSize(const Json::Value& value)
{
    return value.isArray() || value.isObject() ? static_cast<int>(value.size()) : 0;
}
