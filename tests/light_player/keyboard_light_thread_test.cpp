#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "device_link/json_file_helper.h"
#include "devices/light/keyboard_light_tables.h"
#include "devices/light/light_tables.h"
#include "tests/keyboard/keyboard_fixture.h"

// The keyboard's light pass on the shipped template: the stored mode's step
// (or the light-step list), then the area lights over it.

namespace {

constexpr uint8_t RING_MODE = 6;
constexpr uint8_t STEP_LIST_MODE = 19;
// Enough passes for a step at every threshold of the shipped speed (2).
constexpr int PASSES = 30;

bool Shows(LedColor led, RgbColor color, uint8_t brightness)
{
    return led.red == color.red && led.green == color.green && led.blue == color.blue &&
           led.brightness == brightness;
}

Json::Value Area(int mode, int brightness, int speed, RgbColor color)
{
    Json::Value area(Json::objectValue);
    area["LEDREGMode"] = mode;
    area["LEDBrightness"] = brightness;
    area["LEDSpeed"] = speed;
    area["LEDDirection"] = 0;
    area["LEDMultiColor"] = 0;
    area["red"] = color.red;
    area["green"] = color.green;
    area["blue"] = color.blue;
    return area;
}

class KeyboardLightPassTest : public KeyboardDeviceTest {
protected:
    // The shipped light settings in another stored mode.
    void ApplyMode(uint8_t mode)
    {
        LightInfoRecord light = device.ProfileData().GetLightInfo();
        light.mode = mode;
        device.ProfileData().SetLightInfo(light);
        device.ProfileData().Save();
        device.ApplyLightSettings();
    }
    // Replaces area records of the user's profile, as a template holding
    // them would have seeded it, and loads the profile again.
    void SetAreas(std::initializer_list<std::pair<int, Json::Value>> areas)
    {
        CJsonFileHelper files;
        Json::Value document = files.ReadJsonFile(ProfileFile().c_str());
        for (const auto& area : areas) {
            document["Device"][0]["LightList"][area.first] = area.second;
        }
        ASSERT_TRUE(files.WriteJsonFileChecked(ProfileFile().c_str(), document));
        device.LoadProfile();
    }
};

}  // namespace

TEST_F(KeyboardLightPassTest, TheShippedAreasAreEmptyAndTheRingModeShowsItsRingColours)
{
    Attach();
    ASSERT_EQ(device.GetAreaRecords().size(), 126u);
    for (const LightInfoRecord& record : device.GetAreaRecords()) {
        EXPECT_EQ(record.present, 0);
        EXPECT_EQ(record.mode, 0);
    }
    ApplyMode(RING_MODE);
    device.RunLightPasses(PASSES);

    // The shipped light is colourful at level 4: group g takes wheel entry
    // (135 - 13 (g + 1)) mod 256.
    const uint8_t ringHues[] = {122, 109, 96, 83, 70, 57, 44, 31, 18, 5, 248, 235};
    for (size_t group = 0; group < 12; ++group) {
        for (uint8_t key : KeyRingGroups[group]) {
            if (key < KEYBOARD_POSITION_COUNT) {
                EXPECT_TRUE(Shows(device.GetLedColor(key), ColorWheel[ringHues[group]], 255))
                    << "group " << group << " key " << int(key);
            }
        }
    }
    EXPECT_TRUE(Shows(device.GetLedColor(70), ColorWheel[122], 255));
    EXPECT_TRUE(Shows(device.GetLedColor(115), ColorWheel[56], 255));
}

TEST_F(KeyboardLightPassTest, TheStepListModeShowsTheStepList)
{
    Attach();
    const std::wstring listPath = device.ProfileData().GetLightListPath().GetData();
    const std::wstring folder = listPath.substr(0, listPath.find_last_of(L'\\') + 1);
    std::string row = "{}";
    for (int mode = 1; mode < STEP_LIST_MODE; ++mode) {
        row += ", {}";
    }
    row += R"(, {"LightName": "mine", "Guid": "steps19"})";
    ASSERT_TRUE(WriteBytes(listPath, R"({"LightInfo": [[)" + row + "]]}"));
    // A static step; its brightness byte is out of range.
    ASSERT_TRUE(WriteBytes(folder + L"steps19.light", R"({"LEDEffectList": [
        {"LEDREGMode": 1, "LEDBrightness": 77, "LEDSpeed": 0, "red": 12, "green": 34, "blue": 56,
         "Time": 100000, "Cyle": 0}]})"));

    ApplyMode(STEP_LIST_MODE);
    device.RunLightPasses(PASSES);

    for (int key = 0; key < 126; ++key) {
        EXPECT_TRUE(Shows(device.GetLedColor(key), {12, 34, 56}, BrightnessLevels[4])) << key;
    }
}

TEST_F(KeyboardLightPassTest, APresentAreaRecordPaintsOverTheMode)
{
    Attach();
    ApplyMode(RING_MODE);
    // Key 0 static, key 5 breathing with speed and brightness out of range.
    SetAreas({{0, Area(1, 2, 0, {1, 2, 3})}, {5, Area(0, 9, 200, {7, 8, 9})}});
    EXPECT_EQ(device.GetAreaRecords()[5].speed, 4);
    EXPECT_EQ(device.GetAreaRecords()[5].brightness, 4);

    device.RunLightPasses(5);

    EXPECT_TRUE(Shows(device.GetLedColor(0), {1, 2, 3}, BrightnessLevels[2]));
    // Breathing at speed 4 moves 8 curve entries a pass: entry 40 after 5.
    EXPECT_TRUE(Shows(device.GetLedColor(5), {7, 8, 9}, BreathingCurve[40] * 255 >> 8));
    // Key 15, in the same ring as key 0, keeps the mode's colour.
    EXPECT_TRUE(Shows(device.GetLedColor(15), ColorWheel[5], 255));
}
