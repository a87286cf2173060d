#pragma once
// Writable access to documents that cannot throw. jsoncpp throws when a
// member is set on a value that is neither null nor an object (or an element
// on one that is neither null nor an array). A hand-edited document may hold
// any type anywhere, so a writer first turns the wrong-typed value into an
// empty object or array; what it held had no meaning to the program.

#include <json/json.h>

Json::Value& EditMember(Json::Value& object, const char* key);
Json::Value& EditElement(Json::Value& array, Json::ArrayIndex index);
