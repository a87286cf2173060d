// The emulated keyboard and the emulated mouse attached together, as a new
// user meets them on the program's main window: an entry and a page for
// each, one breathing light across both, and the short light a game asks
// for, which goes back to the user's own light and is never saved.

#include <gtest/gtest.h>

#include <mutex>

#include "device_link/mouse_profile_data.h"
#include "device_link/text_utils.h"
#include "devices/device_option.h"
#include "devices/mouse/halvorn_mouse_device.h"
#include "devices/sync_usage.h"
#include "emulator/emulated_mouse.h"
#include "panels/controls/device_key_button.h"
#include "panels/macro/macro_control.h"
#include "panels/light_control.h"
#include "shell/app_messages.h"
#include "shell/language_list.h"
#include "shell/light_sync.h"
#include "tests/discovery/mouse_rows.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/page_fit.h"
#include "tests/shell_main/program_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/registry_sandbox.h"
#include "tests/support/wait_for.h"

namespace {

constexpr uint8_t KEYBOARD_BREATHING = 5;
constexpr uint8_t MOUSE_BREATHING = 2;
constexpr size_t SETTINGS_MODE_BYTE = 1;
// Brightness, speed, direction, colourful, red, green, blue: the same bytes
// in the keyboard's record and the mouse's.
constexpr size_t SETTINGS_LIGHT_BYTES_BEGIN = 2;
constexpr size_t SETTINGS_LIGHT_BYTES_END = 9;

// The light-sync thread's clock: it stands still until the test moves it,
// and counts the thread's reads, so the test knows when a pass that saw
// the move has ended.
class SyncStepClock : public ITickClock {
public:
    DWORD Now() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_reads;
        return m_now;
    }
    void Pause(DWORD) override {}
    // One tick of the thread's 2 ms rule, counted and done with when this
    // returns true.
    bool Tick()
    {
        unsigned readsAtMove = 0;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_now += 2;
            readsAtMove = m_reads;
        }
        // The first read after the move counts the tick; the second starts
        // the pass after the one that did.
        return WaitFor([&] {
            std::lock_guard<std::mutex> guard(m_lock);
            return m_reads >= readsAtMove + 2;
        });
    }

private:
    std::mutex m_lock;
    DWORD m_now = 0;
    unsigned m_reads = 0;
};

class KeyboardAndMouseEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        // The language chosen here stays with this test.
        ASSERT_TRUE(registry.CreateKey(LANGUAGE_KEY_PATH));
        ASSERT_TRUE(SetUpProgram(userRoot.Path()));
        window.SetDeviceTables(tables.set);
        window.GetLightSync().SetClock(syncClock);
        const DeviceLists& lists = window.GetDevices();
        ASSERT_TRUE(ShowMainWindow(window, [&] {
            keyboard = FirstOfType<CHalvornKeyboardDevice>(lists, DEVICE_TYPE_KEYBOARD);
            mouseDevice = FirstOfType<CHalvornMouseDevice>(lists, DEVICE_TYPE_MOUSE);
            return keyboard != nullptr && mouseDevice != nullptr && EntryOf(keyboard) != nullptr &&
                   EntryOf(mouseDevice) != nullptr && mouseDevice->IsKeyTableValid();
        }));
    }

    template <typename Device>
    static Device* FirstOfType(const DeviceLists& lists, int type)
    {
        const std::vector<CHalvornUSBDevice*>* list = lists.ListOfType(type);
        return list == nullptr || list->empty() ? nullptr : dynamic_cast<Device*>(list->front());
    }

    // The device's shown selector entry; null while it has none.
    CDeviceOptionUI* EntryOf(const CHalvornUSBDevice* device)
    {
        auto* entries = static_cast<CContainerUI*>(Find(L"device_select_layout"));
        for (int position = 0; entries != nullptr && position < entries->GetCount(); ++position) {
            auto* entry = static_cast<CDeviceOptionUI*>(entries->GetItemAt(position));
            if (entry->GetDevice() == device && entry->IsShown()) {
                return entry;
            }
        }
        return nullptr;
    }

    // Where the control is once the window has been laid out; empty while
    // it is not shown.
    RECT PlaceOfControl(CControlUI* control)
    {
        ::UpdateWindow(window.GetHWND());
        return control->IsVisible() ? control->GetPos() : RECT{};
    }

    static bool Placed(const RECT& place) { return place.right > place.left && place.bottom > place.top; }

    // The user clicks the device's entry; its page comes up.
    void SelectByEntry(CHalvornUSBDevice* device)
    {
        CDeviceOptionUI* entry = EntryOf(device);
        ASSERT_NE(entry, nullptr);
        CControlUI* option = window.GetPaintManager().FindSubControlByName(entry, L"device_select");
        ASSERT_NE(option, nullptr);
        ClickAt(window.GetHWND(), CentreOf(PlaceOfControl(option)));
        ASSERT_TRUE(WaitFor([&] {
            Pump();
            return window.GetCurrentDevice() == device;
        }));
    }

    CControlUI* OnLightPanel(CHalvornUSBDevice* device, const wchar_t* name)
    {
        return window.GetPaintManager().FindSubControlByName(device->GetLightPanel(), name);
    }

    std::vector<WireRecord> CommandsOn(const std::wstring& link, uint8_t command) const
    {
        std::vector<WireRecord> records;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == command && record.Link == link) {
                records.push_back(record);
            }
        }
        return records;
    }

    std::vector<WireRecord> SettingsWritesOn(const std::wstring& link) const
    {
        return CommandsOn(link, CMD_WRITE_SETTINGS);
    }

    uint8_t StoredMouseMode()
    {
        CMouseProfiledata document;
        document.LoadDevice(mouseDevice->ProfileData().GetProfilePath());
        return document.GetLightInfo().mode;
    }

    // Every LED of both devices, as the light-sync thread left them.
    std::vector<uint32_t> LedValues(const CHalvornUSBDevice& device) const
    {
        std::vector<uint32_t> values;
        for (int index = 0; index < device.GetLedCount(); ++index) {
            values.push_back(device.GetLedColor(index).ToValue());
        }
        return values;
    }

    RegistrySandbox registry;
    FakeMouseTables tables{ShippedKeyboard::Kept};
    EmulatedMouse mouse{bus, FakeIdMouseConfig()};
    SyncStepClock syncClock;
    CHalvornMouseDevice* mouseDevice = nullptr;
};

TEST_F(KeyboardAndMouseEndToEnd, EachDeviceHasItsEntryAndItsPageAndTheSharedLightIsOffered)
{
    for (CHalvornUSBDevice* device : {static_cast<CHalvornUSBDevice*>(keyboard),
                                      static_cast<CHalvornUSBDevice*>(mouseDevice)}) {
        SelectByEntry(device);
        ASSERT_NE(device->GetLightPanel(), nullptr);
        EXPECT_TRUE(Placed(PlaceOfControl(device->GetLightPanel()))) << device->GetDeviceType();
        EXPECT_TRUE(Placed(PlaceOfControl(OnLightPanel(device, L"deng_same_mode")))) << device->GetDeviceType();
        const std::vector<CDeviceKeyButtonUI*>& keys = device->GetKeyButtons();
        ASSERT_FALSE(keys.empty());
        EXPECT_TRUE(Placed(PlaceOfControl(keys.front()))) << device->GetDeviceType();
    }
    EXPECT_FALSE(Placed(PlaceOfControl(keyboard->GetKeyButtons().front()))) << "one page at a time";
    EXPECT_EQ(mouseDevice->GetKeyButtons().size(), 7u);
    EXPECT_EQ(mouseDevice->GetAreaButtons().size(), 4u);
}

TEST_F(KeyboardAndMouseEndToEnd, TheSameModeButtonPutsBothDevicesIntoOneBreathingColour)
{
    SelectByEntry(keyboard);
    auto* modes = static_cast<CComboUI*>(OnLightPanel(keyboard, L"light_combo_modeSelect"));
    ASSERT_NE(modes, nullptr);
    modes->SelectItem(KEYBOARD_BREATHING, false, true);
    ASSERT_EQ(keyboard->GetLightState().mode, KEYBOARD_BREATHING);

    bus.ClearCommandLog();
    const RECT sameMode = PlaceOfControl(OnLightPanel(keyboard, L"deng_same_mode"));
    ASSERT_TRUE(Placed(sameMode));
    ClickAt(window.GetHWND(), CentreOf(sameMode));
    Pump();
    ASSERT_TRUE(keyboard->MainChannel().IsLightSync());
    ASSERT_TRUE(mouseDevice->MainChannel().IsLightSync());
    EXPECT_EQ(mouseDevice->GetLightState().mode, MOUSE_BREATHING);

    // Each device's firmware takes its own breathing mode with the same light.
    EXPECT_FALSE(SettingsWritesOn(emulated.CommandPath()).empty());
    EXPECT_FALSE(SettingsWritesOn(mouse.CommandPath()).empty());
    const std::vector<uint8_t> keyboardRecord = emulated.Memory(KEYBOARD_SETTINGS);
    const std::vector<uint8_t> mouseRecord = mouse.Memory(MOUSE_SETTINGS);
    EXPECT_EQ(keyboardRecord[SETTINGS_MODE_BYTE], KEYBOARD_BREATHING);
    EXPECT_EQ(mouseRecord[SETTINGS_MODE_BYTE], MOUSE_BREATHING);
    EXPECT_EQ(std::vector<uint8_t>(keyboardRecord.begin() + SETTINGS_LIGHT_BYTES_BEGIN,
                                   keyboardRecord.begin() + SETTINGS_LIGHT_BYTES_END),
              std::vector<uint8_t>(mouseRecord.begin() + SETTINGS_LIGHT_BYTES_BEGIN,
                                   mouseRecord.begin() + SETTINGS_LIGHT_BYTES_END));

    // Both devices light themselves from their records and take no frames:
    // each step's colour is compared where the program holds it for every
    // LED and shows it on the page.
    // The shipped light breathes downwards from the curve's end at full
    // brightness in the colour wheel's first colour (255, 1, 0): the curve's
    // last levels 0, 1, 2, 3 give 255 x level / 256.
    const LightInfoRecord shared = keyboard->GetLightState();
    ASSERT_EQ(shared.direction, 0);
    ASSERT_EQ(shared.colorful, 1);
    ASSERT_EQ(shared.brightness, 4);
    const uint8_t threshold = STANDARD_LIGHT_THRESHOLDS.bySpeed[shared.speed];
    const uint8_t stepBrightness[] = {0, 0, 1, 2};
    for (uint8_t brightness : stepBrightness) {
        for (int tick = 0; tick < threshold; ++tick) {
            ASSERT_TRUE(syncClock.Tick());
        }
        const uint32_t colour = LedColor{255, 1, 0, brightness}.ToValue();
        EXPECT_EQ(LedValues(*keyboard), std::vector<uint32_t>(keyboard->GetLedCount(), colour)) << int(brightness);
        EXPECT_EQ(LedValues(*mouseDevice), std::vector<uint32_t>(mouseDevice->GetLedCount(), colour))
            << int(brightness);
    }
    // The keyboard's page shows the step the frame timer carried.
    CDeviceKeyButtonUI* key = keyboard->GetLedButtons().front();
    EXPECT_TRUE(WaitFor([&] {
        Pump();
        return key->GetLedLevel() == 2 && key->GetLedColor() == LedColor{255, 1, 0, 2}.ButtonColorWord();
    }));
}

TEST_F(KeyboardAndMouseEndToEnd, AGamesLightReachesTheMouseAndFiveSecondsLaterItsOwnLightComesBack)
{
    SelectByEntry(mouseDevice);
    const uint8_t ownMode = mouseDevice->GetLightState().mode;
    const uint8_t gameMode = ownMode == 3 ? 4 : 3;
    ASSERT_EQ(StoredMouseMode(), ownMode);

    bus.ClearCommandLog();
    // What the game's driver does: the message by its registered name.
    ::SendMessageW(window.GetHWND(), ::RegisterWindowMessageW(L"Game_Start"), 0, gameMode);
    EXPECT_FALSE(SettingsWritesOn(mouse.CommandPath()).empty());
    EXPECT_TRUE(SettingsWritesOn(emulated.CommandPath()).empty());
    EXPECT_EQ(mouse.Memory(MOUSE_SETTINGS)[SETTINGS_MODE_BYTE], gameMode);
    EXPECT_EQ(mouseDevice->GetLightState().mode, gameMode);
    EXPECT_EQ(StoredMouseMode(), ownMode);

    // The mouse asks to be read back meanwhile: what it reads is the game's
    // light, and the profile still keeps the user's.
    bus.ClearCommandLog();
    mouse.SendNotification(SYNC_USAGE_READ_BACK);
    ASSERT_TRUE(WaitFor([&] {
        Pump();
        return !CommandsOn(mouse.CommandPath(), CMD_READ_SETTINGS).empty();
    }));
    EXPECT_EQ(mouseDevice->GetLightState().mode, gameMode);
    EXPECT_EQ(StoredMouseMode(), ownMode);

    // The five seconds are up.
    bus.ClearCommandLog();
    ::SendMessageW(window.GetHWND(), WM_TIMER, TIMER_GAME_LIGHT_END, 0);
    EXPECT_FALSE(SettingsWritesOn(mouse.CommandPath()).empty());
    EXPECT_EQ(mouse.Memory(MOUSE_SETTINGS)[SETTINGS_MODE_BYTE], ownMode);
    EXPECT_EQ(mouseDevice->GetLightState().mode, ownMode);
    EXPECT_EQ(StoredMouseMode(), ownMode);
}

// The macro page holds the macro editor and, below it, the shooting-pattern
// editor, which the page scrolls to; in each language each shows whole
// and in words once in view, and neither covers the other.
TEST_F(KeyboardAndMouseEndToEnd, TheMousesMacroPageShowsBothEditorsWholeInEachLanguage)
{
    SelectByEntry(mouseDevice);
    CControlUI* macroTab = window.GetPaintManager().FindSubControlByName(mouseDevice, L"macro_Op_tab");
    ASSERT_NE(macroTab, nullptr);
    ClickAt(window.GetHWND(), CentreOf(PlaceOfControl(macroTab)));
    Pump();
    auto* page = static_cast<CContainerUI*>(
        window.GetPaintManager().FindSubControlByName(mouseDevice, L"mouse_macro_page"));
    CControlUI* macros = mouseDevice->GetMacroPanel();
    CControlUI* shooting = window.GetPaintManager().FindSubControlByName(mouseDevice, L"ShootControlItem");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(macros, nullptr);
    ASSERT_NE(shooting, nullptr);
    const std::vector<LanguageEntry> languages = ReadLanguageList();
    ASSERT_EQ(languages.size(), 2u);
    for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
        window.ChangeLanguage(language);
        const std::string what = WideToUtf8(languages[static_cast<size_t>(language)].name.GetData());
        const int floor = Find(L"status_bar")->GetPos().top;
        for (CControlUI* panel : {macros, shooting}) {
            // The user scrolls the page to the editor.
            page->SetScrollPos(SIZE{0, panel == macros ? 0 : page->GetScrollRange().cy});
            Pump();
            ASSERT_TRUE(Placed(PlaceOfControl(panel))) << what;
            // The other editor is wholly out of the page's view.
            const RECT view = PlaceOfControl(page);
            if (panel == macros) {
                EXPECT_GE(PlaceOfControl(shooting).top, view.bottom) << what;
            } else {
                EXPECT_LE(PlaceOfControl(macros).bottom, view.top) << what;
            }
            for (const std::string& line : MisplacedControls(panel, floor)) {
                ADD_FAILURE() << what << ": " << line;
            }
            for (const std::string& line : UntranslatedTexts(panel)) {
                ADD_FAILURE() << what << ": " << line;
            }
            CaptureWindow(L"mouse_macro_page_" + std::to_wstring(language) + (panel == macros ? L"_macros.png"
                                                                                               : L"_shooting.png"));
        }
    }
}

}  // namespace
