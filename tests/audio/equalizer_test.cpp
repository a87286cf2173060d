/*
 * Follows the equalizer presets from their numbers to the library's writes, the panel's sliders
 * and the profile file. The expected levels are parsed from a text table, separate from the ones
 * BuiltInEqBands returns. Types 1 to 12 are built in and 13 is the custom setting, which is
 * reached by choosing it or by moving a single slider.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "device_link/json_read.h"
#include "devices/audio/equalizer_presets.h"
#include "tests/audio/audio_fixture.h"

namespace {

// The presets as the headset's documentation gives them.
const char* const PRESET_TABLE = R"(
| 1 | 7, 11, 2, -3, -1, 4, 9, 12, 9, 5 |
| 2 | 7, 11, 6, -3, -11, -1, 6, 13, 6, 13 |
| 3 | 10, 4, 0, -3, -4, -3, -2, -1, 0, 0 |
| 4 | 2, 1, -2, -3, -5, -7, 0, 4, 9, 8 |
| 5 | 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 |
| 6 | 7, 14, -13, -6, -1, 8, 13, 7, 2, 6 |
| 7 | 14, 10, 4, 0, -4, -3, -1, 1, 2, 3 |
| 8 | 2, 1, -2, -3, -5, -1, 7, 11, 15, 13 |
| 9 | 8, 2, -4, -8, 1, 3, 8, 11, 14, 16 |
| 10 | -3, 4, 10, 0, -11, 3, 9, 13, 6, 0 |
| 11 | 18, 14, 8, 2, -3, -6, -1, 2, 5, 6 |
| 12 | 2, 1, -2, -4, -8, 4, 12, 16, 18, 15 |
)";

// Turns the table into rows indexed by preset number. An empty row is put in front, so rows[1] is
// preset 1 and twelve table lines make 13 rows.
std::vector<std::vector<int>> PresetRows()
{
    std::vector<std::vector<int>> rows(1);
    std::istringstream lines(PRESET_TABLE);
    std::string line;
    while (std::getline(lines, line)) {
        // The raw string begins with a line break, which yields one empty line before the first
        // preset.
        if (line.empty()) {
            continue;
        }
        // The search starts at 1 to pass the leading bar and finds the one after the preset
        // number; the rest of the line holds only the levels.
        std::istringstream cells(line.substr(line.find('|', 1) + 1));
        std::vector<int> bands;
        int level = 0;
        char separator = 0;
        // Each level is followed by one separator, a comma or the closing bar. After the bar no
        // number follows, so the read fails and ends the row.
        while (cells >> level) {
            bands.push_back(level);
            cells >> separator;
        }
        rows.push_back(bands);
    }
    return rows;
}

// The writes one whole preset should cause: the equalizer switched on, then the ten bands. Bands
// count from 0 in the code but from 1 in the property names, so band 0 is EQ_Slider1.
std::vector<std::wstring> PresetWrites(const std::vector<int>& bands)
{
    std::vector<std::wstring> writes{L"Enable_EQ_GFX=1"};
    for (size_t band = 0; band < bands.size(); ++band) {
        writes.push_back(L"EQ_Slider" + std::to_wstring(band + 1) + L"=" + std::to_wstring(bands[band]));
    }
    return writes;
}

std::vector<int> StoredBands(const Json::Value& row)
{
    std::vector<int> bands;
    for (int band = 0; band < JsonSize(row); ++band) {
        bands.push_back(JsonInt(JsonElement(row, band), "value"));
    }
    return bands;
}

}  // namespace

TEST(EqualizerPresetTest, BuiltInPresetsAreTheDocumentedOnes)
{
    const std::vector<std::vector<int>> rows = PresetRows();
    // Must hold before rows[1] to rows[12] are indexed below.
    ASSERT_EQ(rows.size(), 13u);
    for (int eqType = 1; eqType <= 12; ++eqType) {
        EXPECT_EQ(BuiltInEqBands(eqType), rows[static_cast<size_t>(eqType)]) << eqType;
    }
    EXPECT_TRUE(BuiltInEqBands(0).empty());
    // 13 has no built-in levels; its bands come from the user's presets.
    EXPECT_TRUE(BuiltInEqBands(13).empty());
}

TEST_F(AudioTest, PresetsAreWrittenInOrderAndStoredWithTheirBands)
{
    Start();
    m_audio->ApplyEqualizer(5);
    m_audio->ApplyEqualizer(6);

    // Two presets of 11 writes each make 22, with all of preset 5 before any of preset 6.
    std::vector<std::wstring> expected = PresetWrites(std::vector<int>(10, 0));
    const std::vector<std::wstring> sixth = PresetWrites({7, 14, -13, -6, -1, 8, 13, 7, 2, 6});
    expected.insert(expected.end(), sixth.begin(), sixth.end());
    EXPECT_EQ(WrittenValues(Writes()), expected);
    EXPECT_EQ(m_voice.eqPreset, 6);
    EXPECT_FALSE(m_voice.customEqEnabled);
    EXPECT_EQ(m_voice.bands[2], -13);
    const Json::Value saved = SavedEntry();
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemSetStages"), "EqType"), 6);
    // The stored rows are indexed by the preset number itself: element 5 holds preset 5. Its row
    // is still there after preset 6 was applied.
    EXPECT_EQ(StoredBands(JsonElement(JsonMember(saved, "EQHzValueInfo"), 5)), std::vector<int>(10, 0));
    EXPECT_EQ(StoredBands(JsonElement(JsonMember(saved, "EQHzValueInfo"), 6)),
              (std::vector<int>{7, 14, -13, -6, -1, 8, 13, 7, 2, 6}));
}

TEST_F(AudioTest, PresetNumbersOutsideTheRangeDoNothing)
{
    Start();
    // 0 and 14 lie just outside the accepted 1 to 13.
    m_audio->ApplyEqualizer(0);
    m_audio->ApplyEqualizer(14);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(m_audio->Settings().eqType, 1);
}

TEST_F(AudioTest, MovingOneSliderSelectsTheUnsavedCustomSettingAndWritesOnlyThatBand)
{
    Start();
    m_audio->ApplyEqualizer(3);
    m_standIn.ClearLog();
    m_saves = 0;
    // Set directly, because the panel's SelectCustomEq turns an index without a name into -1.
    // Starting from 0 makes the -1 expected below a real change.
    m_voice.selectedCustomEq = 0;
    m_voice.bands[4] = 9;

    EXPECT_EQ(m_audio->SetEqualizerBand(4), 0);

    // The level is taken from the panel, and band 4 is written as EQ_Slider5; the other nine bands
    // are not sent again.
    EXPECT_EQ(WrittenValues(Writes()), (std::vector<std::wstring>{L"EQ_Slider5=9"}));
    EXPECT_EQ(m_voice.eqPreset, 13);
    EXPECT_EQ(m_voice.selectedCustomEq, -1);
    EXPECT_TRUE(m_voice.customEqEnabled);
    EXPECT_EQ(m_saves, 0);
    // The panel shows 13 while the file still has 3, as moving a slider saves nothing.
    EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), "EqType"), 3);

    m_standIn.ClearLog();
    // Bands run from 0 to 9, so 10 returns an error and writes nothing.
    EXPECT_NE(m_audio->SetEqualizerBand(10), 0);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(AudioTest, TheCustomTypeAppliesTheSelectedCustomPreset)
{
    LoadProfile(R"({"SystemSetStages": {"EqType": 1}, "CustomEQNameInfo": [{"Name": "Mine"}],
        "CustomEQHzValueInfo": [[{"value": 1}, {"value": 2}, {"value": 3}, {"value": 4}, {"value": 5},
        {"value": 6}, {"value": 7}, {"value": 8}, {"value": 9}, {"value": 10}]]})");
    // The fixture already loaded another profile, so the settings and the panels must be filled
    // again from this one.
    m_audio->LoadFromProfile();
    m_audio->ShowOnPanels();
    Start();
    // Type 13 alone does not say which preset to play; the panel's selection does.
    m_voice.SelectCustomEq(0);

    m_audio->ApplyEqualizer(13);

    EXPECT_EQ(WrittenValues(Writes()), PresetWrites({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(m_voice.eqPreset, 13);
    EXPECT_TRUE(m_voice.customEqEnabled);
    EXPECT_EQ(m_voice.bands[9], 10);
    const Json::Value stages = JsonMember(SavedEntry(), "SystemSetStages");
    EXPECT_EQ(JsonInt(stages, "EqType"), 13);
    EXPECT_EQ(JsonInt(stages, "CustomEqSeletIndex"), 0);
}
