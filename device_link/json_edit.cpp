/*
 * Both functions replace a wrong-typed value in place, then return jsoncpp's reference, which adds
 * a missing entry as null.
 */
#include "device_link/json_edit.h"

Json::Value& EditMember(Json::Value& object, const char* key)
{
    if (!object.isObject()) {
        object = Json::Value(Json::objectValue);
    }
    return object[key];
}

Json::Value& EditElement(Json::Value& array, Json::ArrayIndex index)
{
    if (!array.isArray()) {
        array = Json::Value(Json::arrayValue);
    }
    return array[index];
}
