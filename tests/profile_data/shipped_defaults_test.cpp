/*
 * Checks that the shipped default documents are complete and hold usable values. ShippedTemplate
 * seeds a new profile from one template and keeps the raw template, the loaded entry and a
 * reference to the data object, so a test can compare the JSON with what the getters return. Types
 * are checked on the JSON and ranges on the getters, because a getter hides a missing or wrongly
 * typed key behind a default that may lie in range. The light names and shooting patterns are read
 * directly, without a profile.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>

#include "device_link/hs6533_profile_data.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/keyboard_profile_data.h"
#include "device_link/macro_event.h"
#include "device_link/mouse_profile_data.h"
#include "tests/support/temp_folder.h"

// The default documents as the program ships them, loaded the way the devices
// load them: a new profile is seeded from the kind's template, then read
// through the profile data classes.

namespace {

// DefaultData is copied beside the test exe by the build, as it ships beside
// the program.
std::wstring DefaultDataFolder()
{
    // A null module handle asks for the path of the running exe, so the result doesn't depend on
    // the current directory.
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring folder(exe);
    // The + 1 keeps the separator: C:\\t\\a.exe gives C:\\t\\DefaultData\\. With no separator,
    // npos + 1 wraps to 0 and the folder becomes the relative DefaultData\\.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"DefaultData\\";
}

Json::Value ReadDefault(const std::wstring& name)
{
    return CJsonFileHelper().ReadJsonFile((DefaultDataFolder() + name).c_str());
}

// Text such as "3", a bool and a null all fail isInt, as does a number outside the int range. The
// key is printed because the line number is the same for every key.
void ExpectIntegers(const Json::Value& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        EXPECT_TRUE(JsonMember(object, key).isInt()) << key;
    }
}

// Both ends are allowed values.
void ExpectInRange(int value, int lowest, int highest, const char* what)
{
    EXPECT_GE(value, lowest) << what;
    EXPECT_LE(value, highest) << what;
}

// The kind's template, with its light keys checked; the profile data is
// loaded from a fresh profile seeded from it.
class ShippedTemplate {
public:
    // The data object is only referenced, so it must be declared before this one and outlive it.
    // Both paths are set before LoadDevice: new.Json doesn't exist in the fresh folder, so the
    // load has to seed it from the default path.
    ShippedTemplate(CBasicProfiledata& data, const std::wstring& kindName)
        : m_template(ReadDefault(kindName + L".Json")), m_data(data)
    {
        m_data.SetDefaultProfilePath((DefaultDataFolder() + kindName + L".Json").c_str());
        m_data.SetProfilePath(m_folder.File(L"new.Json").c_str());
        m_entry = m_data.LoadDevice(m_folder.File(L"new.Json").c_str());
    }

    const Json::Value& Entry() const { return m_entry; }

    // A failed ASSERT returns from this method only; the test goes on to its next check.
    void ExpectDocumentKeys() const
    {
        ASSERT_TRUE(m_template.isObject());
        EXPECT_TRUE(JsonMember(m_template, "profilename").isString());
        EXPECT_TRUE(JsonMember(m_template, "profileUUID").isString());
        // Shows that seeding and loading changed nothing in the entry.
        EXPECT_EQ(JsonElement(JsonMember(m_template, "Device"), 0), m_entry);
        // Needed beside the comparison above: a template without a first device gives null on both
        // sides, and two nulls are equal.
        EXPECT_TRUE(m_entry.isObject());
    }

    // Modes count from zero, so 29 modes allow 0 to 28. The raw keys are checked first, since a
    // missing SelectItem would read as mode 0 and pass the range check.
    void ExpectLight(int modeCount, int areaCount) const
    {
        const Json::Value& lightInfo = JsonMember(m_entry, "LightInfo");
        ExpectIntegers(lightInfo, {"SelectItem", "Light", "Speed", "Fx", "MultiColor", "Red", "Green", "Blue",
                                   "QUVALedMode", "CustomGroup", "OldLedmode"});
        const LightInfoRecord light = m_data.GetLightInfo();
        ExpectInRange(light.mode, 0, modeCount - 1, "light mode");
        ExpectInRange(light.brightness, 0, 4, "brightness");
        ExpectInRange(light.speed, 0, 4, "speed");

        // Every area entry ships empty: it reads as an absent breathing
        // record, which no renderer draws, so the light mode shows.
        const std::vector<LightInfoRecord> areas = m_data.GetLightList();
        // The size must match before the loop indexes areas, so a mismatch ends the method here.
        ASSERT_EQ(static_cast<int>(areas.size()), areaCount);
        for (int area = 0; area < areaCount; ++area) {
            EXPECT_TRUE(JsonElement(JsonMember(m_entry, "LightList"), area).isNull()) << area;
            const LightInfoRecord& record = areas[static_cast<std::size_t>(area)];
            EXPECT_EQ(record.present, 0) << area;
            EXPECT_EQ(record.mode, 0) << area;
        }
    }

    // The factory list holds one code per key position, in the order of KeyList. Sizes are
    // compared first because one index walks both lists.
    void ExpectKeyList(const std::vector<KeyCode>& factory) const
    {
        const std::vector<KeyAssignment> keys = m_data.GetKeyList();
        ASSERT_EQ(keys.size(), factory.size());
        for (std::size_t index = 0; index < keys.size(); ++index) {
            // ExpectIntegers prints only the key name on failure; the trace adds which position it
            // was.
            SCOPED_TRACE(index);
            ExpectIntegers(JsonElement(JsonMember(m_entry, "KeyList"), static_cast<int>(index)),
                           {"Assignment", "DefaultAssignment"});
            EXPECT_EQ(keys[index].defaultCode, factory[index]);
            // The current code must equal the factory code as well: a new profile starts with no
            // key reassigned.
            EXPECT_EQ(keys[index].current, factory[index]);
        }
    }

private:
    // Lives as long as the object, so the seeded profile stays on disk while a test uses the data.
    TempFolder m_folder;
    Json::Value m_template;
    Json::Value m_entry;
    CBasicProfiledata& m_data;
};

// Shapes the common case; entries that need other values in the first two members are written out
// in full below.
KeyCode Key(std::uint8_t usage)
{
    return KeyCode{0x20, 0, usage};
}

// The factory functions of the keyboard's 126 key positions.
std::vector<KeyCode> KeyboardFactoryKeys()
{
    // Positions that no table below names keep this value: 18, 19, 20 and 104.
    std::vector<KeyCode> keys(126, Key(0));
    // Fills first to last, both included, raising code by one per position: run(22, 31, Key(0x1E))
    // sets ten positions, the last with code raised nine times. start is a copy, so the caller's
    // value is untouched.
    const auto run = [&keys](int first, int last, KeyCode start) {
        for (int index = first; index <= last; ++index) {
            keys[static_cast<std::size_t>(index)] = start;
            ++start.code;
        }
    };
    const std::pair<int, std::uint8_t> singleKeys[] = {
        {0, 0x29},   {21, 0x35},  {32, 0x2D},  {33, 0x2E},  {34, 0x2A},  {42, 0x2B},  {43, 0x14},  {44, 0x1A},
        {45, 0x08},  {46, 0x15},  {47, 0x17},  {48, 0x1C},  {49, 0x18},  {50, 0x0C},  {51, 0x12},  {52, 0x13},
        {62, 0x32},  {63, 0x39},  {64, 0x04},  {65, 0x16},  {66, 0x07},  {73, 0x33},  {74, 0x34},  {75, 0x28},
        {79, 0x8A},  {80, 0x8B},  {81, 0x90},  {82, 0x91},  {83, 0x88},  {85, 0x1D},  {86, 0x1B},  {87, 0x06},
        {88, 0x19},  {89, 0x05},  {90, 0x11},  {91, 0x10},  {96, 0x52},  {100, 0x87}, {101, 0x89}, {102, 0x64},
        {103, 0x85}, {108, 0x2C}, {111, 0x65}, {113, 0x50}, {114, 0x51}, {115, 0x4F}, {116, 0x62}, {117, 0x63},
        {118, 0x58}, {119, 0x57}};
    for (const auto& single : singleKeys) {
        keys[static_cast<std::size_t>(single.first)] = Key(single.second);
    }
    run(1, 15, Key(0x3A));
    run(22, 31, Key(0x1E));
    run(35, 37, Key(0x49));
    run(38, 41, Key(0x53));
    run(53, 55, Key(0x2F));
    run(56, 58, Key(0x4C));
    run(59, 61, Key(0x5F));
    run(67, 69, Key(0x09));
    run(70, 72, Key(0x0D));
    run(76, 78, Key(0x5C));
    run(92, 94, Key(0x36));
    run(97, 99, Key(0x59));
    // These five positions differ only in code, so run serves for them too although they don't
    // start from Key.
    run(120, 124, KeyCode{0xD0, 0xA2, 0x01});
    const std::pair<int, KeyCode> functionKeys[] = {
        {16, {0xA0, 0x1B, 0}}, {17, {0xA0, 0x24, 0}}, {84, {0x20, 0x02, 0}},  {95, {0x20, 0x20, 0}},
        {105, {0x20, 0x01, 0}}, {106, {0x20, 0x08, 0}}, {107, {0x20, 0x04, 0}}, {109, {0x20, 0x40, 0}},
        {110, {0xA0, 0x01, 0}}, {112, {0x20, 0x10, 0}}, {125, {0x20, 0x80, 0}}};
    // The three groups share no position, so their order doesn't matter now; a position added to
    // two of them would take the value written last, which is the one from this table.
    for (const auto& function : functionKeys) {
        keys[static_cast<std::size_t>(function.first)] = function.second;
    }
    return keys;
}

}  // namespace

TEST(ShippedDefaultsTest, KeyboardTemplateHoldsEveryKeyboardKey)
{
    CKeyboardProfiledata data;
    ShippedTemplate shipped(data, L"keyboard");
    shipped.ExpectDocumentKeys();
    shipped.ExpectLight(29, 126);
    shipped.ExpectKeyList(KeyboardFactoryKeys());

    ExpectIntegers(JsonMember(shipped.Entry(), "SystemStages"),
                   {"Repeat", "RepeatDelay", "Key6Flag", "PollingRate", "WFlag", "WinFlag"});
    // A system word carries two settings, one in each half, so each is taken out before its range
    // is checked.
    const SystemWords words = data.GetSystemStages();
    ExpectInRange(HighHalf(words[0]), 0, 3, "repeat delay");
    ExpectInRange(HighHalf(words[1]), 0, 3, "polling rate");

    const Json::Value& customMode = JsonMember(shipped.Entry(), "CustomLightMode");
    ExpectIntegers(customMode, {"CustomLightModeGroupIndex"});
    const int groupCount = JsonSize(JsonMember(customMode, "LightColorInfo"));
    // With no groups the range becomes 0 to -1, which no index meets, so an empty list fails here
    // instead of slipping past the loop.
    ExpectInRange(data.GetCustomLightGroupIndex(), 0, groupCount - 1, "custom light group");
    for (int group = 0; group < groupCount; ++group) {
        const Json::Value& slots = JsonElement(JsonMember(customMode, "LightColorInfo"), group);
        ASSERT_EQ(JsonSize(slots), 126) << group;
        for (int slot = 0; slot < 126; ++slot) {
            ExpectIntegers(JsonElement(slots, slot), {"Red", "Green", "Blue", "Alpha"});
        }
        // Slot 125 is the last of the 126, so this checks through the getter that a group is read
        // to its end.
        EXPECT_EQ(data.GetCustomLightColors(group, 126)[125].alpha, 255);
    }
}

TEST(ShippedDefaultsTest, MouseTemplateHoldsEveryMouseKey)
{
    CMouseProfiledata data;
    ShippedTemplate shipped(data, L"mouse");
    shipped.ExpectDocumentKeys();
    shipped.ExpectLight(9, 6);
    // The codes stand in KeyList order, ten in all; moving one breaks the comparison at both
    // positions.
    shipped.ExpectKeyList({{0x10, 0x01, 0}, {0x10, 0x02, 0}, {0x10, 0x04, 0}, {0x10, 0x10, 0}, {0x10, 0x08, 0},
                           {0x13, 1, 0}, {0x13, 2, 0}, {0x13, 3, 0}, {0xA0, 0x1B, 0}, {0x16, 0x90, 1}});

    const std::vector<DpiStageRecord> stages = data.GetDpiStages();
    // The stages are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(stages.size(), 5u);
    ExpectInRange(data.GetActiveStage(), 0, 4, "active stage");
    // The stage that is active in a new profile must be one of the enabled ones.
    EXPECT_EQ(stages[static_cast<std::size_t>(data.GetActiveStage())].enabled, 1);
    for (int stage = 0; stage < 5; ++stage) {
        ExpectIntegers(JsonElement(JsonMember(JsonMember(shipped.Entry(), "DPIStages"), "StageDPIs"), stage),
                       {"StageActive", "StageXY", "StageDPIX", "StageDPIY", "StageColorR", "StageColorG",
                        "StageColorB"});
        const DpiStageRecord& record = stages[static_cast<std::size_t>(stage)];
        // The value is split into two bytes: low 0x20 and high 0x03 give 0x320, which is 800.
        // Testing the low byte alone would reject 0x100.
        EXPECT_GT(record.dpiXLow | (record.dpiXHigh << 8), 0) << stage;
        EXPECT_GT(record.dpiYLow | (record.dpiYHigh << 8), 0) << stage;
    }

    // The keys are spelled as the document stores them; another spelling would look up a key that
    // isn't there.
    ExpectIntegers(JsonMember(shipped.Entry(), "SystemStages"),
                   {"DoubleClickTime", "MouseSpeed", "PointerPrecision", "ScorllPage", "WheelScorlllinse"});
    ExpectIntegers(JsonMember(shipped.Entry(), "ReportStages"), {"StageActive"});
    const SystemWords words = data.GetSystemStages();
    ExpectInRange(HighHalf(words[0]), 1, 20, "pointer speed");
    EXPECT_GT(LowHalf(words[0]), 0) << "double-click time";
    ExpectInRange(HighHalf(words[2]), 0, 4, "report rate");
    EXPECT_GT(LowHalf(words[2]), 0) << "wheel lines";

    const std::vector<CorrectInfoEntry> corrections = data.GetCorrectInfo();
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(corrections.empty());
    for (int entry = 0; entry < static_cast<int>(corrections.size()); ++entry) {
        EXPECT_TRUE(JsonMember(JsonElement(JsonMember(shipped.Entry(), "CorrectInfo"), entry), "CorrectName")
                        .isString());
        ExpectIntegers(JsonElement(JsonMember(shipped.Entry(), "CorrectInfo"), entry),
                       {"CorrectPixThresh", "CorrectMinSq", "CorrectSelect"});
    }
}

TEST(ShippedDefaultsTest, MousePadTemplateHoldsItsLights)
{
    // The base class is enough here, as only the light getters are used.
    CBasicProfiledata data;
    ShippedTemplate shipped(data, L"MousePad");
    shipped.ExpectDocumentKeys();
    shipped.ExpectLight(9, 15);
}

TEST(ShippedDefaultsTest, HeadsetTemplateHoldsEverySoundKey)
{
    CHs6533Profiledata data;
    ShippedTemplate shipped(data, L"HD");
    shipped.ExpectDocumentKeys();
    shipped.ExpectLight(9, 13);

    ExpectIntegers(JsonMember(shipped.Entry(), "SystemSetStages"),
                   {"MagicEnable", "MagicType", "EqType", "CustomEqSeletIndex", "MicInSelect", "MicInValue",
                    "MicMoniterSelect", "MicMoniterValue"});
    const HsSystemSettings settings = data.GetSystemSetStages();
    ExpectInRange(settings.eqType, 1, 12, "equaliser type");
    ExpectInRange(settings.magicType, 1, 4, "voice effect");
    ExpectInRange(settings.micInValue, 0, 100, "microphone level");
    ExpectInRange(settings.micMonitorValue, 0, 100, "monitor level");

    // Every stored preset has its ten bands, so reading one changes nothing.
    const Json::Value table = JsonMember(shipped.Entry(), "EQHzValueInfo");
    // Types count from 1, matching the range of eqType above. Element 12 must exist, so the table
    // needs at least thirteen elements; element 0 is not looked at.
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        ASSERT_EQ(JsonSize(JsonElement(table, type)), 10);
        for (int value : data.GetEqHzValues(type)) {
            ExpectInRange(value, -12, 12, "band value");
        }
    }
    const Json::Value names = JsonMember(shipped.Entry(), "CustomEQNameInfo");
    EXPECT_TRUE(names.isArray());
    EXPECT_TRUE(JsonMember(shipped.Entry(), "CustomEQHzValueInfo").isArray());
    // No custom names at all is valid: an empty array gives zero on both sides.
    EXPECT_EQ(data.GetCustomEqNames().size(), static_cast<std::size_t>(JsonSize(names)));
}

TEST(ShippedDefaultsTest, DefaultLightNamesCoverEveryModeOfEveryKind)
{
    // Default light index -> number of light modes of that kind.
    const std::pair<int, int> kinds[] = {{0, 29}, {1, 9}, {2, 9}, {3, 9}};
    // Kept as a value, because the document it comes from is a temporary that ends with this
    // statement.
    const Json::Value rows = JsonMember(ReadDefault(L"default_light.json"), "DefaultLightName");
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.first);
        const Json::Value& modes = JsonElement(rows, kind.first);
        // The counts, one of 29 and three of 9, are those the four templates are checked with; a
        // mode added to a kind needs a name here and a new count in both places.
        ASSERT_EQ(JsonSize(modes), kind.second);
        for (int mode = 0; mode < kind.second; ++mode) {
            EXPECT_FALSE(JsonString(JsonElement(modes, mode), "LightName").empty()) << mode;
            // A 0 or 1 in place of false or true fails isBool.
            EXPECT_TRUE(JsonMember(JsonElement(modes, mode), "visible").isBool()) << mode;
        }
    }
}

TEST(ShippedDefaultsTest, DefaultShootingPatternsHoldThirtyBulletsOfSixEvents)
{
    for (int gun = 0; gun < 4; ++gun) {
        SCOPED_TRACE(gun);
        const Json::Value events =
            JsonMember(ReadDefault(L"ShootData_" + std::to_wstring(gun) + L".Shoot"), "Events");
        // Thirty bullets of six events make 180. Bullet 2 starts at event 12, so its press is 12,
        // its release 13 and its vertical move 15.
        ASSERT_EQ(JsonSize(events), 180);
        for (int bullet = 0; bullet < 30; ++bullet) {
            // Cleared first, so a field that isn't filled in compares as zero and not as leftover
            // memory.
            MacroDeviceEvent press = {};
            MacroDeviceEvent release = {};
            MacroDeviceEvent vertical = {};
            ReadMacroEvent(JsonElement(events, 6 * bullet), press);
            ReadMacroEvent(JsonElement(events, 6 * bullet + 1), release);
            ReadMacroEvent(JsonElement(events, 6 * bullet + 3), vertical);
            EXPECT_EQ(press.type, 0x81) << bullet;
            EXPECT_EQ(press.button, 1) << bullet;
            EXPECT_EQ(release.type, 0x01) << bullet;
            // The mask drops the top bit, the one that tells press 0x81 from release 0x01 above,
            // so both 0x85 and 0x05 are accepted here.
            EXPECT_EQ(vertical.type & 0x7F, 5) << bullet;
            EXPECT_GT(vertical.delayLow | (vertical.delayHigh << 8), 0) << bullet;
            // Covers all six events of the bullet, including those at offsets 2, 4 and 5 whose
            // values aren't checked above.
            for (int entry = 0; entry < 6; ++entry) {
                const Json::Value& event = JsonElement(events, 6 * bullet + entry);
                EXPECT_TRUE(JsonMember(event, "Action").isString());
                ExpectIntegers(event, {"Button", "Delay", "Type"});
            }
        }
    }
}
