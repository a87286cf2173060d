/*
 * Compares parsed JSON with a template of the containers it must hold. DocumentMatchesShape
 * handles one value and hands objects to MembersMatch and arrays to ElementsMatch, which call it
 * again for what lies inside, so the depth of the shape limits the recursion. The templates are
 * constant texts, each parsed at the first call of its accessor and then shared.
 */
#include "device_link/document_shape.h"

#include <sstream>
#include <string>

namespace {

// Each member a device class keeps in its entry of "Device", by its container.
const char PROFILE_SHAPE[] = R"({"Device": [{
    "LightInfo": {}, "LightList": [{}], "KeyList": [{}],
    "SystemStages": {}, "CustomLightMode": {"LightColorInfo": [[{}]]},
    "DPIStages": {"StageDPIs": [{}]}, "ReportStages": {}, "CorrectInfo": [{}],
    "SystemSetStages": {}, "EQHzValueInfo": [[{}]], "CustomEQNameInfo": [{}],
    "CustomEQHzValueInfo": [[{}]]}]})";
const char MACRO_LIST_SHAPE[] = R"({"MacroInfo": [{}]})";
const char LIGHT_LIST_SHAPE[] = R"({"LightInfo": [[{}]]})";
const char LIGHT_FILE_SHAPE[] = R"({"LEDEffectList": [{}]})";

// The error text is not passed on, so the constants above must be valid JSON.
Json::Value ParsedShape(const char* text)
{
    Json::Value shape;
    std::istringstream in(text);
    std::string errors;
    Json::parseFromStream(Json::CharReaderBuilder(), in, &shape, &errors);
    return shape;
}

// Walks the shape's members, not the object's: a member that the shape does not name is accepted
// whatever it holds.
bool MembersMatch(const Json::Value& object, const Json::Value& shape)
{
    for (const std::string& key : shape.getMemberNames()) {
        const Json::Value* member = object.find(key.data(), key.data() + key.size());
        if (member != nullptr && !DocumentMatchesShape(*member, shape[key])) {
            return false;
        }
    }
    return true;
}

bool ElementsMatch(const Json::Value& array, const Json::Value& shape)
{
    // An array shape without an element says nothing about the elements.
    if (shape.empty()) {
        return true;
    }
    const Json::Value& elementShape = shape[0u];
    for (const Json::Value& element : array) {
        if (!DocumentMatchesShape(element, elementShape)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// With the shape {"MacroInfo": [{}]}, the value {"MacroInfo": [{}, 3]} fails: the member is an
// array, but its element 3 is not an object.
bool DocumentMatchesShape(const Json::Value& value, const Json::Value& shape)
{
    if (value.isNull() || shape.isNull()) {
        return true;
    }
    if (shape.isObject()) {
        return value.isObject() && MembersMatch(value, shape);
    }
    if (shape.isArray()) {
        return value.isArray() && ElementsMatch(value, shape);
    }
    // A shape that is a plain number, string or boolean sets no condition.
    return true;
}

const Json::Value& ProfileDocumentShape()
{
    // A local static is initialised once even when threads race for it, and the reference stays
    // valid until the program ends.
    static const Json::Value shape = ParsedShape(PROFILE_SHAPE);
    return shape;
}

const Json::Value& MacroListShape()
{
    static const Json::Value shape = ParsedShape(MACRO_LIST_SHAPE);
    return shape;
}

const Json::Value& LightListShape()
{
    static const Json::Value shape = ParsedShape(LIGHT_LIST_SHAPE);
    return shape;
}

const Json::Value& LightFileShape()
{
    static const Json::Value shape = ParsedShape(LIGHT_FILE_SHAPE);
    return shape;
}
