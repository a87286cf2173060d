/*
 * Checks how light settings in a profile become fixed byte records, for the main light, for a list
 * of light areas and for the steps of custom effects. The main light and the areas come from the
 * profile entry itself. Effects take a longer way: a row of a separately loaded light list gives a
 * Guid, and that names a .light file beside the list, from which the steps are read. Anything
 * unusable on that way gives an empty step list.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "device_link/basic_profile_data.h"
#include "device_link/json_read.h"
#include "tests/profile_data/profile_test_files.h"

namespace {

struct LightInfoCase {
    const char* lightInfo;
    LightInfoRecord expected;
};

// The last four bytes default to 0 because the list areas and effect steps have no keys for most
// of them.
LightInfoRecord Record(std::uint8_t mode, std::uint8_t brightness, std::uint8_t speed, std::uint8_t direction,
                       std::uint8_t colorful, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       std::uint8_t present = 0, std::uint8_t quva = 0, std::uint8_t group = 0,
                       std::uint8_t previous = 0)
{
    return LightInfoRecord{mode, brightness, speed, direction, colorful, red, green, blue, {0, 0},
                           present, quva, group, previous};
}

void ExpectSameRecord(const LightInfoRecord& actual, const LightInfoRecord& expected)
{
    // The comparison covers the whole record, including the two bytes that Record sets to 0, so
    // code that fills a record has to clear those as well.
    EXPECT_EQ(0, std::memcmp(&actual, &expected, sizeof(LightInfoRecord)))
        << "mode " << int(actual.mode) << " colourful " << int(actual.colorful) << " direction "
        << int(actual.direction) << " present " << int(actual.present);
}

}  // namespace

TEST(LightInfoTest, ReadsEveryKeyIntoItsByte)
{
    // The flag is a truth value, so true and 2 both read as 1. Numbers keep their low byte, 300
    // becoming 44, and missing keys or a null section read as zeros.
    const LightInfoCase cases[] = {
        {R"({"SelectItem": 3, "MultiColor": true, "Red": 255})", Record(3, 0, 0, 0, 1, 255, 0, 0)},
        {R"({"SelectItem": 1, "Light": 4, "Speed": 2, "Fx": 1, "MultiColor": 0, "Red": 1, "Green": 2,
             "Blue": 3, "QUVALedMode": 5, "CustomGroup": 6, "OldLedmode": 7})",
         Record(1, 4, 2, 1, 0, 1, 2, 3, 0, 5, 6, 7)},
        {R"({"MultiColor": 2})", Record(0, 0, 0, 0, 1, 0, 0, 0)},
        {R"({"MultiColor": false, "Red": 300})", Record(0, 0, 0, 0, 0, 44, 0, 0)},
        {R"(null)", Record(0, 0, 0, 0, 0, 0, 0, 0)},
    };
    for (const LightInfoCase& testCase : cases) {
        SCOPED_TRACE(testCase.lightInfo);
        ProfileTestFiles files;
        CBasicProfiledata data;
        files.LoadEntry(data, std::string("{\"LightInfo\": ") + testCase.lightInfo + "}");
        ExpectSameRecord(data.GetLightInfo(), testCase.expected);
    }
}

TEST(LightInfoTest, WritesElevenIntegerKeysWithTheColourfulFlagAsNumber)
{
    ProfileTestFiles files;
    CBasicProfiledata data;
    files.LoadEntry(data, R"({"LightInfo": {"SelectItem": 3, "MultiColor": true, "Red": 255}})");
    // Reading and writing back without a change completes the entry: the three stored keys become
    // eleven, and the flag true becomes the number 1.
    data.SetLightInfo(data.GetLightInfo());

    const Json::Value lightInfo = JsonMember(files.SavedEntry(data), "LightInfo");

    EXPECT_EQ(JsonSize(lightInfo), 11);
    EXPECT_TRUE(JsonMember(lightInfo, "MultiColor").isInt());
    EXPECT_EQ(JsonInt(lightInfo, "MultiColor"), 1);
    EXPECT_EQ(JsonInt(lightInfo, "SelectItem"), 3);
    EXPECT_EQ(JsonInt(lightInfo, "Red"), 255);
    EXPECT_EQ(JsonInt(lightInfo, "OldLedmode"), 0);
}

TEST(LightInfoTest, LightListMarksAreasPresentAndReadsFlagsAsTruthValues)
{
    ProfileTestFiles files;
    CBasicProfiledata data;
    files.LoadEntry(data, R"({"LightList": [
        {"LEDREGMode": 2, "LEDBrightness": 3, "LEDSpeed": 1, "LEDDirection": 2, "LEDMultiColor": true,
         "red": 10, "green": 20, "blue": 30},
        null,
        {}]})");

    const std::vector<LightInfoRecord> areas = data.GetLightList();

    ASSERT_EQ(areas.size(), 3u);
    // In this list the direction is a flag too, so the stored 2 reads as 1.
    ExpectSameRecord(areas[0], Record(2, 3, 1, 1, 1, 10, 20, 30, 1));
    ExpectSameRecord(areas[1], Record(0, 0, 0, 0, 0, 0, 0, 0, 0));
    // An empty object still counts as an area that is present. Only the null before it leaves the
    // mark at 0, and the areas after a null keep their positions.
    ExpectSameRecord(areas[2], Record(0, 0, 0, 0, 0, 0, 0, 0, 1));
}

class CustomLightEffectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_files.LoadEntry(m_data, R"({"LightInfo": {"SelectItem": 1}})");
        m_data.GetLightInfo();
        m_data.SetLightListPath(m_files.File(L"vomel_light.config").c_str());
    }

    // Puts the Guid in row 1 of the second array, which is the row the tests ask for. The text
    // goes into the JSON unescaped, so a backslash has to be passed in already doubled for JSON.
    void WriteLightList(const std::string& guid)
    {
        ASSERT_TRUE(WriteBytes(m_files.File(L"vomel_light.config"),
                               R"({"LightInfo": [[], [{"LightName": "a", "Guid": "x"},
                                                      {"LightName": "b", "Guid": ")" +
                                   guid + R"("}]]})"));
        m_data.LoadLightList(m_data.GetLightListPath());
    }

    ProfileTestFiles m_files;
    CBasicProfiledata m_data;
};

TEST_F(CustomLightEffectsTest, ValidFileGivesItsStepsInOrder)
{
    WriteLightList("effect1");
    // The file name is the Guid with .light added, in the same folder as the light list.
    ASSERT_TRUE(WriteBytes(m_files.File(L"effect1.light"), R"({"LEDEffectList": [
        {"LEDREGMode": 1, "LEDBrightness": 4, "LEDSpeed": 2, "LEDDirection": 2, "LEDMultiColor": 1,
         "red": 255, "green": 128, "blue": 7, "Time": 1500, "Cyle": 3},
        {"LEDREGMode": 5, "Time": 70000, "Cyle": 0}]})"));

    const std::vector<LedEffectStep> steps = m_data.GetCustomLightEffects(1);

    ASSERT_EQ(steps.size(), 2u);
    // Effect steps keep the stored direction 2, where the area list would make it 1, and they
    // leave the present mark at 0.
    ExpectSameRecord(steps[0].light, Record(1, 4, 2, 2, 1, 255, 128, 7));
    EXPECT_EQ(steps[0].time, 1500u);
    EXPECT_EQ(steps[0].cycleCount, 3u);
    EXPECT_EQ(steps[1].light.mode, 5);
    // 70000 does not fit in 16 bits, so the step time needs a wider type than a macro delay.
    EXPECT_EQ(steps[1].time, 70000u);
}

TEST_F(CustomLightEffectsTest, WithoutAUsableFileTheStepListIsEmpty)
{
    // The step file exists from the start, so the empty results below are not due to a missing
    // effect1.light.
    ASSERT_TRUE(WriteBytes(m_files.File(L"effect1.light"), R"({"LEDEffectList": [{"Time": 1}]})"));
    EXPECT_TRUE(m_data.GetCustomLightEffects(1).empty()) << "no light list loaded";

    // After the C++ and the JSON escapes, the doubled pairs leave one backslash each. Guids with a
    // separator, a drive or only dots must give no steps, like an empty or unknown name.
    const char* const refusedOrMissing[] = {"", "missing", "..\\\\effect1", "../effect1", "sub\\\\effect1",
                                            "C:effect1", "..", "effect1/"};
    for (const char* guid : refusedOrMissing) {
        SCOPED_TRACE(guid);
        WriteLightList(guid);
        EXPECT_TRUE(m_data.GetCustomLightEffects(1).empty());
    }
    WriteLightList("effect1");
    // The counter-check: a plain name does find the file, so the empty results above came from the
    // Guids.
    EXPECT_EQ(m_data.GetCustomLightEffects(1).size(), 1u) << "the same file by its bare name";
    EXPECT_TRUE(m_data.GetCustomLightEffects(7).empty()) << "a row the list does not have";
}

TEST_F(CustomLightEffectsTest, FileOutsideTheDataFolderIsNotRead)
{
    const std::wstring inner = m_files.File(L"inner");
    ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
    m_data.SetLightListPath((inner + L"\\vomel_light.config").c_str());
    ASSERT_TRUE(WriteBytes(inner + L"\\vomel_light.config",
                           R"({"LightInfo": [[], [{}, {"Guid": "..\\outside"}]]})"));
    m_data.LoadLightList(m_data.GetLightListPath());
    // This file lies exactly where the Guid leads from the inner folder. An empty result therefore
    // means that the path was not followed, not that nothing was there.
    ASSERT_TRUE(WriteBytes(m_files.File(L"outside.light"), R"({"LEDEffectList": [{"Time": 1}]})"));

    EXPECT_TRUE(m_data.GetCustomLightEffects(1).empty());
}
