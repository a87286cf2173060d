/*
 * Builds the keyboard's page around an emulated keyboard and checks both directions: what the
 * device object shows in the page's controls, and what choices made there put into the profile
 * document and onto the wire. The fixture creates the device, gives it a profile name, hands it to
 * the page builder and then opens the command channel, so a test starts with a wired page and a
 * linked keyboard. Tests that look at traffic clear the bus's command log just before the call
 * they examine, which keeps the set-up's own commands out of the result.
 */
#include "device_link/json_file_helper.h"
#include "devices/data_folders.h"
#include "devices/light/keyboard_light_tables.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "panels/light_control.h"
#include "platform/duilib/duilib.h"
#include "tests/keyboard/keyboard_fixture.h"
#include "tests/keyboard/keyboard_page_builder.h"

namespace {


// Counts the profile saves of the device behind the page.
class SaveCountingKeyboard : public CHalvornKeyboardDevice {
public:
    bool SaveProfile() override
    {
        // Counted before the base call, so a save that fails still counts.
        ++Saves;
        return CHalvornKeyboardDevice::SaveProfile();
    }
    int Saves = 0;
};

}  // namespace

class KeyboardPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page builder finds this control by its class name, so the name has to be registered
        // before the page is built.
        CControlFactory::GetInstance()->RegistControl(L"CLightControlUI", CreateLightControlUI);
        device = new SaveCountingKeyboard;
        device->SetProfileName(L"2026_12_17_05_00_00_000");
        // A failed assertion in SetUp makes gtest skip the test body, so the tests can use the
        // device and its page without checking them again.
        ASSERT_TRUE(BuildKeyboardPage(device, manager));
        CHidProtocol& channel = device->MainChannel();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
    }
    // Members are destroyed in reverse order: the manager goes first and takes the device with it
    // while the emulated bus, the seam and the user folder still exist. Keep the manager declared
    // after them.
    TempFolder userRoot;
    KeyboardSkinScope skin{userRoot.Path()};
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    CPaintManagerUI manager;
    SaveCountingKeyboard* device = nullptr;  // owned by the manager
};

TEST_F(KeyboardPageTest, PageWiresAButtonAndAnLedForEveryKey)
{
    ASSERT_NE(device->GetSelectPanel(), nullptr);
    for (size_t index = 0; index < 126; ++index) {
        CDeviceKeyButtonUI* key = device->GetKeyButtons()[index];
        ASSERT_NE(key, nullptr) << index;
        // The two lists share one index and one control, so a colour given to LED n appears on the
        // button of key n.
        EXPECT_EQ(device->GetLedButtons()[index], key);
        EXPECT_EQ(key->GetLedColor(), 0xFFFFFFu);
        EXPECT_EQ(key->GetLedLevel(), 255);
    }
}

TEST_F(KeyboardPageTest, FrameShowsTheColoursOnThePageOnly)
{
    LedColor color;
    color.red = 0x10;
    color.green = 0x20;
    color.blue = 0x30;
    color.brightness = 99;
    device->SetLedColor(5, color.ToValue());
    bus.ClearCommandLog();

    device->SendLightFrame();

    // The page colour holds green in its top byte, then blue, then red: 0x10, 0x20, 0x30 for red,
    // green, blue read back as 0x203010.
    EXPECT_EQ(device->GetLedButtons()[5]->GetLedColor(), 0x203010u);
    EXPECT_EQ(device->GetLedButtons()[5]->GetLedLevel(), 99);
    // Other commands may appear in the log; what must be absent is a light frame written to the
    // keyboard.
    for (const WireRecord& record : bus.CommandLog()) {
        EXPECT_NE(record.Command, CMD_WRITE_LIGHT_FRAME);
    }
}

TEST_F(KeyboardPageTest, KeyButton110FollowsTheFunctionType)
{
    CDeviceKeyButtonUI* key = device->GetKeyButtons()[110];
    // Disabling comes first, so the second check proves that type 1 enables the key again and not
    // just that it started enabled.
    device->SetFunctionType(2);
    EXPECT_FALSE(key->IsEnabled());
    device->SetFunctionType(1);
    EXPECT_TRUE(key->IsEnabled());
}

// ---- Light panel ------------------------------------------------------------

namespace {

LightInfoRecord PageRecord()
{
    LightInfoRecord light = {};
    // The colour bytes 1, 2 and 3 differ from each other, so a swapped channel shows up in the
    // panel's palette colour.
    light.mode = 12;
    light.brightness = 3;
    light.speed = 1;
    light.direction = 1;
    light.red = 1;
    light.green = 2;
    light.blue = 3;
    light.quvaMode = 2;
    light.customGroup = 1;
    return light;
}

CComboUI* ComboIn(CControlUI* panel, LPCTSTR name)
{
    // The result is null both when no control has the name and when the control found is not a
    // combo, because GetInterface answers for its own type names.
    CControlUI* found = panel->FindFirst([name](CControlUI* control) { return control->GetName() == name; });
    return found != nullptr ? static_cast<CComboUI*>(found->GetInterface(L"Combo")) : nullptr;
}

}  // namespace

TEST_F(KeyboardPageTest, PageWiresTheLightPanelWithTheKeyboardModes)
{
    CLightControlUI* panel = device->GetLightPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetLayoutRule(), LightLayoutRuleId::Keyboard);
    CComboUI* modes = ComboIn(panel, L"light_combo_modeSelect");
    ASSERT_NE(modes, nullptr);
    // Entries are indexed by mode number, 0 to 28. Mode 0 keeps its place and is merely hidden;
    // removing it would shift the index of each later mode.
    ASSERT_EQ(modes->GetCount(), 29);
    // The shipped names offer every keyboard mode but 0.
    EXPECT_FALSE(modes->GetItemAt(0)->IsVisible());
    EXPECT_TRUE(modes->GetItemAt(28)->IsVisible());
    EXPECT_EQ(modes->GetItemAt(17)->GetRawText(), L"keyboard_light_mode_17");
    // 9 lies above the highest step, so both values are clamped to 4.
    panel->SetBrightness(9);
    panel->SetSpeed(9);
    EXPECT_EQ(panel->GetBrightness(), 4);
    EXPECT_EQ(panel->GetSpeed(), 4);
}

TEST_F(KeyboardPageTest, PageUpdateShowsTheLiveLightStateAndWritesNothing)
{
    device->SetLightState(PageRecord());
    // Cleared after the state is set, so the empty log at the end speaks for UpdatePage alone.
    bus.ClearCommandLog();

    device->UpdatePage();

    CLightControlUI* panel = device->GetLightPanel();
    EXPECT_EQ(panel->GetMode(), 12);
    EXPECT_EQ(panel->GetBrightness(), 3);
    EXPECT_EQ(panel->GetSpeed(), 1);
    EXPECT_EQ(panel->GetBlueText(), L"3");
    // Opaque alpha on top, then red 1, green 2 and blue 3.
    EXPECT_EQ(panel->GetPaletteColor(), 0xFF010203u);
    EXPECT_EQ(panel->GetQuvaMode(), 2);
    EXPECT_EQ(panel->GetCustomMode(), 1);
    EXPECT_TRUE(bus.CommandLog().empty());
}

TEST_F(KeyboardPageTest, CustomGroupIsChosenInThePanelAndKeptInTheProfile)
{
    device->SetCustomLightGroup(2);

    // One call has to reach both the panel's selection and the profile data held in memory; no
    // document is read here.
    EXPECT_EQ(device->GetLightPanel()->GetCustomMode(), 2);
    EXPECT_EQ(device->ProfileData().GetCustomLightGroupIndex(), 2);
}

TEST_F(KeyboardPageTest, FillingKeysStoresTheColoursUnderThePanelsGroupOnly)
{
    ASSERT_EQ(device->ReadDeviceTables(), CMD_RESULT_OK);
    device->LoadProfile();
    LightInfoRecord light = PageRecord();
    light.mode = KEYBOARD_CUSTOM_COLOR_MODE;
    light.red = 9;
    light.green = 8;
    light.blue = 7;
    device->SetLightState(light);
    // With no group chosen (-1) the fill must leave group 3 of the document alone. The same call
    // is repeated below with group 3 chosen, so the panel's choice is the one thing that differs.
    device->GetLightPanel()->SelectCustomMode(-1);
    device->FillCustomLightColors(true);
    // A separate object loads the document from disk, so the checks see what was saved and not
    // what the device holds in memory.
    CKeyboardProfiledata stored;
    stored.LoadDevice(device->GetProfilePath());
    EXPECT_NE(stored.GetCustomLightColors(3, 126)[0].red, 9);

    device->GetLightPanel()->SelectCustomMode(3);
    device->FillCustomLightColors(true);

    stored.LoadDevice(device->GetProfilePath());
    const CustomLightColor first = stored.GetCustomLightColors(3, 126)[0];
    EXPECT_EQ(first.red, 9);
    EXPECT_EQ(first.green, 8);
    EXPECT_EQ(first.blue, 7);
    // Keys 0 and 125 are the two ends of the group, so a fill that stops early is caught.
    EXPECT_EQ(stored.GetCustomLightColors(3, 126)[125].blue, 7);
}

TEST_F(KeyboardPageTest, ABandPaintOfThirtyKeysIsOneSaveAndOneColourTable)
{
    device->SetProfileName(L"2026_12_17_05_00_00_000");
    device->SetConfigName(L"vomel_light");
    ASSERT_EQ(device->ReadDeviceTables(), CMD_RESULT_OK);
    device->LoadProfile();
    LightInfoRecord light = {};
    light.mode = KEYBOARD_CUSTOM_COLOR_MODE;
    light.brightness = 2;
    light.red = 9;
    light.green = 8;
    light.blue = 7;
    device->ProfileData().SetLightInfo(light);
    device->ApplyLightSettings();
    std::vector<int> painted;
    // Indexes 0, 4, 8 up to 116 make thirty keys, spread out so that they do not form one block.
    for (int index = 0; index < 120; index += 4) {
        device->GetLedButtons()[static_cast<size_t>(index)]->SetBandSelected(1);
        painted.push_back(index);
    }
    // The set-up above may save and send on its own account. Both counters restart here so that
    // they measure the paint alone.
    bus.ClearCommandLog();
    device->Saves = 0;

    EXPECT_EQ(device->PaintBandSelectedKeys(), CMD_RESULT_OK);

    EXPECT_EQ(device->Saves, 1);
    // One table: a single run of reports, each starting where the last ended.
    const int group = device->ProfileData().GetCustomLightGroupIndex();
    // The colour table of each group starts 512 bytes after the previous one, so group 2 begins at
    // 1024.
    int expectedOffset = group * 512;
    int reports = 0;
    for (const WireRecord& record : bus.CommandLog()) {
        if (record.Command == CMD_WRITE_COLOR_TABLE) {
            // A second table would start again at the group's first byte and break this chain of
            // offsets.
            EXPECT_EQ(record.Offset, expectedOffset) << reports;
            expectedOffset += record.Length;
            ++reports;
        }
    }
    // Rounds the byte count up to reports of 56 bytes: 378 bytes, three for each of 126 keys,
    // would need 7. With no reports both sides are 0, which is why the next check is needed.
    EXPECT_EQ(reports, (expectedOffset - group * 512 + 55) / 56);
    EXPECT_GT(reports, 0);
    const std::vector<uint8_t> tables = keyboard.Memory(KEYBOARD_COLOR_TABLES);
    CKeyboardProfiledata reloaded;
    reloaded.LoadDevice(device->GetProfilePath());
    const std::vector<CustomLightColor> saved = reloaded.GetCustomLightColors(group, 126);
    for (const int index : painted) {
        // In the keyboard's memory a key is found by its colour slot and not by its index: slot 10
        // of group 1 starts at 512 + 30 = 542, red first and blue two bytes on. The saved profile
        // is indexed by the key itself.
        const size_t at = static_cast<size_t>(group * 512 + device->GetKeyColorSlots().at(index) * 3);
        EXPECT_EQ(tables[at], 9) << index;
        EXPECT_EQ(tables[at + 2], 7) << index;
        EXPECT_EQ(saved[static_cast<size_t>(index)].green, 8) << index;
    }
}
