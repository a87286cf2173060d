/*
 * Saves and deletes the user's equalizer presets and compares three places afterwards: the voice
 * panel, the profile file and the library's log of writes. HavePresets loads a profile with named
 * presets and ends with a clean log and a save count of zero, so what a test counts comes from its
 * own steps. SaveEqualizerPreset answers 1 for a stored preset, 0 for a name already taken and -1
 * when it has no room or nothing to save to.
 */
#include <gtest/gtest.h>

#include "device_link/json_read.h"
#include "tests/audio/audio_fixture.h"

namespace {

// Ten band objects as JSON text, counting up from first: 21 gives the values 21 to 30.
std::string BandRow(int first)
{
    std::string row;
    for (int band = 0; band < 10; ++band) {
        // The std::string is needed for the joining: two plain character pointers cannot be added.
        row += (band == 0 ? "" : ",") + std::string("{\"value\": ") + std::to_string(first + band) + "}";
    }
    return "[" + row + "]";
}

// The same ten numbers as BandRow(first), as integers to compare a stored row with.
std::vector<int> Bands(int first)
{
    std::vector<int> bands;
    for (int band = 0; band < 10; ++band) {
        bands.push_back(first + band);
    }
    return bands;
}

std::vector<std::string> SavedNames(const Json::Value& entry)
{
    std::vector<std::string> names;
    const Json::Value& stored = JsonMember(entry, "CustomEQNameInfo");
    for (int index = 0; index < JsonSize(stored); ++index) {
        names.push_back(JsonString(JsonElement(stored, index), "Name"));
    }
    return names;
}

}  // namespace

class CustomPresetTest : public AudioTest {
protected:
    // Presets named as given, preset k holding the bands 10k+1 .. 10k+10.
    void HavePresets(const std::vector<std::string>& names)
    {
        std::string nameList;
        std::string bandRows;
        for (size_t preset = 0; preset < names.size(); ++preset) {
            nameList += (preset == 0 ? "" : ",") + std::string("{\"Name\": \"") + names[preset] + "\"}";
            // No two presets share a value, so a row that ends up under the wrong name shows at
            // once: the third preset holds 21 to 30.
            bandRows += (preset == 0 ? "" : ",") + BandRow(static_cast<int>(preset) * 10 + 1);
        }
        // Type 13 is the custom setting, so the profile starts with its first custom preset in
        // use.
        LoadProfile(R"({"SystemSetStages": {"EqType": 13, "CustomEqSeletIndex": 0}, "CustomEQNameInfo": [)" +
                    nameList + R"(], "CustomEQHzValueInfo": [)" + bandRows + "]}");
        m_audio->LoadFromProfile();
        m_audio->ShowOnPanels();
        // Comes last because it clears the log and the save count after the loading and showing
        // above.
        Start();
    }

    // Sets the panel's fields directly, as if the user had moved the sliders, without telling the
    // sound settings.
    void SetSliders(int first)
    {
        for (int band = 0; band < 10; ++band) {
            m_voice.bands[band] = first + band;
        }
    }
};

TEST_F(CustomPresetTest, SavingIsRefusedForATwentyFirstAnExistingNameOrNoNameAndNoSelection)
{
    struct RefusalCase {
        const char* what;
        int presets;
        const wchar_t* typed;
        int result;
    };
    // Twenty presets are the limit, and "PRESET1" collides with the existing "preset1".
    const RefusalCase cases[] = {
        {"a twenty-first", 20, L"New", -1},
        {"a name in another case", 3, L"PRESET1", 0},
        {"no name and none selected", 3, L"", -1},
    };
    for (const RefusalCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        std::vector<std::string> names;
        for (int preset = 0; preset < testCase.presets; ++preset) {
            names.push_back("preset" + std::to_string(preset));
        }
        // Each case loads its own profile, so nothing is left over from the case before.
        HavePresets(names);
        // Selecting empties the panel's name field, so the typed name has to be set after it.
        m_voice.SelectCustomEq(-1);
        m_voice.nameText = testCase.typed;

        EXPECT_EQ(m_audio->SaveEqualizerPreset(), testCase.result);

        // A refusal leaves the panel's list, the save count and the file as they were.
        EXPECT_EQ(m_voice.GetCustomEqCount(), testCase.presets);
        EXPECT_EQ(m_saves, 0);
        EXPECT_EQ(SavedNames(SavedEntry()).size(), static_cast<size_t>(testCase.presets));
    }
}

// Folding only ASCII letters would leave the two first letters different, and the preset would be
// added with result 1.
TEST_F(CustomPresetTest, NamesAreComparedWithoutCaseBeyondAscii)
{
    HavePresets({"\xC3\x84rger"});  // "Ärger"
    m_voice.nameText = L"\x00E4RGER";  // "äRGER"
    EXPECT_EQ(m_audio->SaveEqualizerPreset(), 0);
}

TEST_F(CustomPresetTest, ANewNameIsAppendedSelectedAndStoredWithTheSliders)
{
    HavePresets({"A", "B"});
    m_voice.nameText = L"Mine";
    // The sliders run from -5 to 4, so negative levels must survive the storing too.
    SetSliders(-5);

    EXPECT_EQ(m_audio->SaveEqualizerPreset(), 1);

    // With A and B at 0 and 1, the new preset lands at index 2 in the panel, the names and the
    // band rows alike.
    EXPECT_EQ(m_voice.GetCustomEqNameAt(2), L"Mine");
    EXPECT_EQ(m_voice.selectedCustomEq, 2);
    const Json::Value saved = SavedEntry();
    EXPECT_EQ(SavedNames(saved), (std::vector<std::string>{"A", "B", "Mine"}));
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemSetStages"), "CustomEqSeletIndex"), 2);
    EXPECT_EQ(m_profile.GetCustomEqHzValues(2), Bands(-5));
    EXPECT_TRUE(Writes().empty());
}

TEST_F(CustomPresetTest, NoNameOverwritesTheSelectedPreset)
{
    HavePresets({"A", "B", "C"});
    // Besides choosing B, this leaves the name field empty, which makes the save an overwrite.
    m_voice.SelectCustomEq(1);
    SetSliders(100);

    EXPECT_EQ(m_audio->SaveEqualizerPreset(), 1);

    EXPECT_EQ(SavedNames(SavedEntry()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(JsonInt(JsonMember(SavedEntry(), "SystemSetStages"), "CustomEqSeletIndex"), 1);
    // B's 11 to 20 became 100 to 109, while C beside it keeps 21 to 30.
    EXPECT_EQ(m_profile.GetCustomEqHzValues(1), Bands(100));
    EXPECT_EQ(m_profile.GetCustomEqHzValues(2), Bands(21));
    EXPECT_EQ(m_audio->Bands(), Bands(100));
}

TEST_F(CustomPresetTest, DeletingTheMiddlePresetKeepsEveryOtherNameWithItsOwnBands)
{
    HavePresets({"A", "B", "C"});
    m_voice.SelectCustomEq(1);
    // Puts B in use first, so the deletion hits the active preset; the log is then cleared to show
    // only what the deletion writes.
    m_audio->ApplyCustomEqPreset();
    m_standIn.ClearLog();

    m_audio->DeleteEqualizerPreset();

    const Json::Value saved = SavedEntry();
    // Two names remain beside three band rows, so the number of presets follows from the names and
    // not from the rows.
    EXPECT_EQ(SavedNames(saved), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemSetStages"), "CustomEqSeletIndex"), 0);
    // No band row is made up for a preset that never was.
    EXPECT_EQ(JsonSize(JsonMember(saved, "CustomEQHzValueInfo")), 3);
    // C moves from index 2 to 1 and must bring its 21 to 30 along; B's 11 to 20 would mean that
    // only the names had moved.
    EXPECT_EQ(m_profile.GetCustomEqHzValues(0), Bands(1));
    EXPECT_EQ(m_profile.GetCustomEqHzValues(1), Bands(21));
    // The selection falls back to the first preset, and the sliders show its bands at once.
    EXPECT_EQ(m_voice.selectedCustomEq, 0);
    EXPECT_EQ(m_voice.bands[0], 1);
    EXPECT_EQ(m_audio->Settings().customEqSelectIndex, 0);
    // The chip keeps what it plays, even though the preset in use went.
    EXPECT_TRUE(Writes().empty());
}

TEST_F(CustomPresetTest, DeletingTheOnlyPresetFallsBackToPresetOne)
{
    HavePresets({"Only"});
    m_voice.SelectCustomEq(0);

    m_audio->DeleteEqualizerPreset();

    const Json::Value saved = SavedEntry();
    EXPECT_TRUE(SavedNames(saved).empty());
    // The name list stays in the file as an empty array instead of disappearing.
    EXPECT_TRUE(JsonMember(saved, "CustomEQNameInfo").isArray());
    EXPECT_EQ(JsonInt(JsonMember(saved, "SystemSetStages"), "EqType"), 1);
    EXPECT_EQ(m_voice.eqPreset, 1);
    EXPECT_FALSE(m_voice.customEqEnabled);
    // Preset 1's stored bands replace the custom ones on the sliders.
    EXPECT_EQ(m_voice.bands[0], 0);
    // The profile loaded here gives no bands for preset 1, and the sliders show 0 rather than the
    // built-in 7 at the first band and 5 at the last.
    EXPECT_EQ(m_voice.bands[9], 0);
    EXPECT_EQ(m_voice.GetCustomEqCount(), 0);
    EXPECT_TRUE(Writes().empty());
}

TEST_F(CustomPresetTest, DeletingWithNothingSelectedDoesNothing)
{
    HavePresets({"A"});
    // The profile names preset 0 as selected, so the selection is taken away explicitly.
    m_voice.SelectCustomEq(-1);
    m_audio->DeleteEqualizerPreset();
    EXPECT_EQ(m_voice.GetCustomEqCount(), 1);
    EXPECT_EQ(m_saves, 0);
}
