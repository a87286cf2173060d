/*
 * Checks the mouse profile's DPI stages, system settings and path correction entries against their
 * JSON. The data object keeps its own lists between loads: a getter lays the stored elements over
 * them by position, and a section missing from the new entry leaves the earlier values in place.
 * Several tests therefore load two entries into one object. Setters write into the entry by
 * position and leave its further elements alone.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "device_link/json_read.h"
#include "device_link/mouse_profile_data.h"
#include "tests/profile_data/profile_test_files.h"

namespace {

std::string StagesEntry(int active, int stageCount)
{
    std::string stages;
    for (int index = 0; index < stageCount; ++index) {
        // The DPI follows from the position, 100 for the first stage and 500 for the fifth, so a
        // value shows which stage it came from.
        stages += (index == 0 ? "" : ",") + std::string("{\"StageActive\": 1, \"StageDPIX\": ") +
                  std::to_string(100 * (index + 1)) + ", \"StageDPIY\": " + std::to_string(100 * (index + 1)) + "}";
    }
    return "{\"DPIStages\": {\"StageActive\": " + std::to_string(active) + ", \"StageDPIs\": [" + stages + "]}}";
}

int DpiX(const DpiStageRecord& stage)
{
    return stage.dpiXLow | (stage.dpiXHigh << 8);
}

}  // namespace

TEST(MouseProfileTest, DpiStageBecomesNineBytesLowByteFirst)
{
    ProfileTestFiles files;
    CMouseProfiledata data;
    files.LoadEntry(data, R"({"DPIStages": {"StageActive": 2, "StageDPIs": [
        {"StageActive": 1, "StageXY": 1, "StageDPIX": 1600, "StageDPIY": 800,
         "StageColorR": 255, "StageColorG": 128, "StageColorB": 1}]}})");

    const std::vector<DpiStageRecord> stages = data.GetDpiStages();

    ASSERT_EQ(stages.size(), 1u);
    // Each DPI is stored low byte first: 1600 is 0x0640, giving 40 06, and 800 is 0x0320, giving
    // 20 03.
    const std::uint8_t expected[9] = {1, 1, 0x40, 0x06, 0x20, 0x03, 255, 128, 1};
    EXPECT_EQ(0, std::memcmp(&stages[0], expected, sizeof(expected)));
    EXPECT_EQ(data.GetActiveStage(), 2);
}

TEST(MouseProfileTest, FewerStagesOverwriteByPositionAndTheRestStay)
{
    ProfileTestFiles five;
    ProfileTestFiles three;
    CMouseProfiledata data;
    five.LoadEntry(data, StagesEntry(4, 5));
    // This read puts five stages into the object's own list. Loading the second entry without it
    // would leave nothing to keep.
    data.GetDpiStages();
    three.LoadEntry(data, StagesEntry(1, 3));

    const std::vector<DpiStageRecord> stages = data.GetDpiStages();

    // The second entry has three stages, and the fourth and fifth remain from the first. The
    // active stage is a single value and is replaced by 1.
    ASSERT_EQ(stages.size(), 5u);
    EXPECT_EQ(DpiX(stages[2]), 300);
    EXPECT_EQ(DpiX(stages[4]), 500);
    EXPECT_EQ(data.GetActiveStage(), 1);
}

TEST(MouseProfileTest, MissingStagesKeepTheStoredListAndActiveStage)
{
    ProfileTestFiles stagesFile;
    ProfileTestFiles emptyFile;
    CMouseProfiledata data;
    stagesFile.LoadEntry(data, StagesEntry(3, 2));
    data.GetDpiStages();
    emptyFile.LoadEntry(data, "{}");

    // The empty entry has no stages section, so both the two stages and the active number 3 are
    // still those of the first file.
    EXPECT_EQ(data.GetDpiStages().size(), 2u);
    EXPECT_EQ(data.GetActiveStage(), 3);
}

TEST(MouseProfileTest, SettingStagesLeavesDocumentElementsBeyondTheList)
{
    ProfileTestFiles files;
    CMouseProfiledata data;
    files.LoadEntry(data, StagesEntry(0, 4));
    DpiStageRecord stage = {1, 0, 0x40, 0x06, 0x20, 0x03, 1, 2, 3};
    data.SetDpiStages({stage, stage});
    data.SetActiveStage(1);

    const Json::Value dpiStages = JsonMember(files.SavedEntry(data), "DPIStages");
    const Json::Value stored = JsonMember(dpiStages, "StageDPIs");

    // Two stages are written over four. The second changes from 200 to 1600, while the fourth
    // keeps its 400.
    ASSERT_EQ(JsonSize(stored), 4);
    EXPECT_EQ(JsonInt(JsonElement(stored, 1), "StageDPIX"), 1600);
    EXPECT_EQ(JsonInt(JsonElement(stored, 1), "StageDPIY"), 800);
    EXPECT_EQ(JsonInt(JsonElement(stored, 1), "StageColorB"), 3);
    EXPECT_EQ(JsonInt(JsonElement(stored, 3), "StageDPIX"), 400);
    EXPECT_EQ(JsonInt(dpiStages, "StageActive"), 1);
}

TEST(MouseProfileTest, SystemWordsTakeTheReportRateOnlyWhenItIsStored)
{
    ProfileTestFiles files;
    CMouseProfiledata data;
    files.LoadEntry(data, R"({"SystemStages": {"DoubleClickTime": 500, "MouseSpeed": 10, "PointerPrecision": 1,
                                               "ScorllPage": 0, "WheelScorlllinse": 3}})");

    const SystemWords words = data.GetSystemStages();

    // MouseSpeed is the high half and DoubleClickTime the low half: 10 * 65536 + 500 = 655860.
    EXPECT_EQ(words[0], 10u * 65536u + 500u);
    EXPECT_EQ(words[1], 1u);
    // The high half of this word is for the report rate. The entry has no ReportStages section, so
    // it stays 0 and only the wheel value 3 is left.
    EXPECT_EQ(words[2], 3u);

    // On writing, the third word is split over two sections: 40000 goes to ReportStages and 3 to
    // SystemStages. From then on the getter returns both halves.
    data.SetSystemStages(SystemWords{words[0], words[1], 40000u * 65536u + 3u});
    const Json::Value saved = files.SavedEntry(data);
    EXPECT_EQ(JsonInt(JsonMember(saved, "ReportStages"), "StageActive"), 40000);
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemStages"), "WheelScorlllinse"), 3);
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemStages"), "MouseSpeed"), 10);
    EXPECT_EQ(data.GetSystemStages()[2], 40000u * 65536u + 3u);
}

TEST(MouseProfileTest, CorrectInfoReadsEveryEntryAndKeepsTheListWhenMissing)
{
    ProfileTestFiles files;
    ProfileTestFiles emptyFile;
    CMouseProfiledata data;
    files.LoadEntry(data, R"({"CorrectInfo": [
        {"CorrectPixThresh": 5, "CorrectMinSq": 9, "CorrectSelect": 0, "CorrectName": "off"},
        {"CorrectPixThresh": 7, "CorrectMinSq": 11, "CorrectSelect": 1, "CorrectName": "\u76f4\u7ebf"}]})");

    const std::vector<CorrectInfoEntry> entries = data.GetCorrectInfo();

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].pixelThreshold, 7);
    EXPECT_EQ(entries[1].minimumSquare, 11);
    EXPECT_EQ(entries[1].selected, 1);
    // The JSON reader decodes the escaped name in the file, and the object hands it out as wide
    // characters.
    EXPECT_EQ(entries[1].name, L"\u76f4\u7ebf");
    emptyFile.LoadEntry(data, "{}");
    // An entry without CorrectInfo does not clear the list, so the two entries read earlier are
    // still returned.
    EXPECT_EQ(data.GetCorrectInfo().size(), 2u);
}
