/*
 * Checks that the JSON reading helpers give a default or a null value, without throwing, when a
 * member is missing, has the wrong type or does not fit the requested one. Parse turns literal
 * text into documents, and each test reads them through the helpers.
 */
#include "device_link/json_read.h"

#include <gtest/gtest.h>

namespace {

Json::Value Parse(const char* text)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    reader->parse(text, text + std::char_traits<char>::length(text), &root, &errors);
    return root;
}

}  // namespace

TEST(JsonReadTest, WrongTypedMembersReadAsDefaultsWithoutThrowing)
{
    const Json::Value document = Parse(R"({
        "Mode": "three", "Speed": [1, 2], "Bright": {"x": 1}, "Flag": "yes",
        "Name": 42, "Big": 4294967295, "Real": 2.75, "Negative": -4, "Huge": 1e30
    })");
    struct Case {
        const char* key;
        int asInt;
        unsigned asUInt;
        bool asBool;
        const char* asText;
    };
    // Numbers convert only where they fit. 4294967295 is too large for int and reads as 0 there
    // but whole as unsigned; -4 does the reverse; 1e30 fits neither, yet still counts as true.
    // 2.75 loses its fraction. Text is not interpreted, so "yes" is false and "three" is 0.
    const Case cases[] = {
        {"Mode", 0, 0u, false, "three"},
        {"Speed", 0, 0u, false, ""},
        {"Bright", 0, 0u, false, ""},
        {"Flag", 0, 0u, false, "yes"},
        {"Name", 42, 42u, true, "42"},
        {"Big", 0, 4294967295u, true, "4294967295"},
        {"Real", 2, 2u, true, "2.75"},
        {"Negative", -4, 0u, true, "-4"},
        {"Huge", 0, 0u, true, "1e+30"},
        {"Missing", 0, 0u, false, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.key);
        EXPECT_NO_THROW({
            EXPECT_EQ(JsonInt(document, testCase.key), testCase.asInt);
            EXPECT_EQ(JsonUInt(document, testCase.key), testCase.asUInt);
            EXPECT_EQ(JsonBool(document, testCase.key), testCase.asBool);
            EXPECT_EQ(JsonString(document, testCase.key), testCase.asText);
        });
    }
}

TEST(JsonReadTest, IndexingTheWrongKindOfValueGivesNull)
{
    const Json::Value array = Parse("[10, 20, 30]");
    const Json::Value object = Parse(R"({"a": 1})");
    const Json::Value text = Parse(R"("plain")");

    EXPECT_EQ(JsonToInt(JsonElement(array, 2)), 30);
    // The array has indexes 0 to 2, so 3 is the first past the end. A negative index, a container
    // of the other kind and a null key also give null.
    EXPECT_TRUE(JsonElement(array, 3).isNull());
    EXPECT_TRUE(JsonElement(array, -1).isNull());
    EXPECT_TRUE(JsonElement(object, 0).isNull());
    EXPECT_TRUE(JsonElement(text, 0).isNull());
    EXPECT_TRUE(JsonMember(array, "a").isNull());
    EXPECT_TRUE(JsonMember(text, "a").isNull());
    EXPECT_TRUE(JsonMember(object, nullptr).isNull());
    EXPECT_EQ(JsonSize(array), 3);
    EXPECT_EQ(JsonSize(text), 0);
}

TEST(JsonReadTest, ReadingNeverInsertsMembers)
{
    const Json::Value document = Parse(R"({"a": [1]})");
    // In jsoncpp, operator[] on a non-const object adds a missing key as null. The sizes checked
    // below would grow if the helpers looked up members or elements that way.
    JsonMember(document, "b");
    JsonElement(JsonMember(document, "a"), 5);
    EXPECT_EQ(document.size(), 1u);
    EXPECT_EQ(document["a"].size(), 1u);
}
