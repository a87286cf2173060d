// The program's main window on the emulated mouse pad and headset, served by
// tables with fake ids, with our audio library beside the test exe holding
// the headset's output and input audio devices: each page as a new user
// first sees it, a light mode picked on the headset's page going out as the
// headset's output reports, and an equaliser preset clicked on its sound
// page reaching the audio library.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/text_utils.h"
#include "devices/audio/audio_system.h"
#include "devices/function_type.h"
#include "devices/headset/halvorn_hs6533_device.h"
#include "devices/pad/halvorn_mouse_pad_device.h"
#include "emulator/emulated_headset.h"
#include "emulator/emulated_pad.h"
#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"
#include "panels/light_control.h"
#include "tests/audio/stand_in_library.h"
#include "tests/discovery/pad_headset_rows.h"
#include "tests/shell_main/page_fit.h"
#include "tests/shell_main/served_devices_window.h"

namespace {

constexpr uint32_t OUTPUT_ID = 31;
constexpr uint32_t INPUT_ID = 32;
constexpr OsConfDevice OUTPUT_DEVICE = {OUTPUT_ID, 1, 0, 1};
constexpr OsConfDevice INPUT_DEVICE = {INPUT_ID, 2, 0, 1};
constexpr int STATIC_MODE = 3;
constexpr size_t REPORTS_PER_FRAME = 12;
// Positions in the shipped language list.
constexpr int CHINESE = 0;
constexpr int ENGLISH = 1;

class PadHeadsetEndToEnd : public ServedDevicesWindow {
protected:
    void SetUp() override
    {
        // The machine's audio devices, there before the program starts: the
        // program loads the library from beside itself, which is where the
        // test finds it too.
        ASSERT_EQ(LoadAudioConfigLibrary(), 1);
        audioLibrary = StandInLibrary();
        ASSERT_TRUE(audioLibrary.Ready());
        audioLibrary.Reset();
        audioLibrary.SetDevices(OSCONF_FLOW_OUTPUT, {OUTPUT_DEVICE});
        audioLibrary.SetDevices(OSCONF_FLOW_INPUT, {INPUT_DEVICE});
        ServedDevicesWindow::SetUp();
    }
    void TearDown() override
    {
        ServedDevicesWindow::TearDown();
        const OsConfViolations violations = audioLibrary.Violations();
        EXPECT_EQ(violations.zeroDescriptor + violations.unknownDescriptor + violations.wrongFlow +
                      violations.badParam + violations.outOfRange + violations.countBeforeList +
                      violations.stubCalls,
                  0);
    }

    // The user plugs in only this device and starts the program; returns
    // once its page is shown and its first light frame went out.
    template <typename Device>
    Device* Open(EmulatedLightDevice& plugged, EmulatedLightDevice& unplugged)
    {
        unplugged.Plug(false);
        plugged.Plug(true);
        return Start<Device>(tables.set, [&](Device& device) {
            return device.IsSettingsBlockRead() && pad.Frames() + headset.OutputCounters().Frames > 0;
        });
    }

    struct FunctionPage {
        int function;
        const wchar_t* name;
    };
    void ExpectPageFits(const std::string& what)
    {
        ::UpdateWindow(window->GetHWND());
        for (const std::string& line :
             MisplacedControls(window->GetCurrentDevice(), Find(L"status_bar")->GetPos().top)) {
            ADD_FAILURE() << what << ": " << line;
        }
    }
    void ExpectPagesFit(const std::wstring& device, const std::vector<FunctionPage>& pages)
    {
        for (int language : {ENGLISH, CHINESE}) {
            window->ChangeLanguage(language);
            for (const FunctionPage& page : pages) {
                window->OnFunctionTabChanged(page.function);
                for (bool barOpen : {false, true}) {
                    ASSERT_EQ(Find(L"profile_menu_layout")->IsVisible(), barOpen);
                    ExpectPageFits(std::string(WideToUtf8(page.name)) + ", language " + std::to_string(language) +
                                   (barOpen ? ", bar open" : ", bar closed"));
                    Click(L"profile_fun_spread_btn");
                }
                ASSERT_FALSE(Find(L"profile_menu_layout")->IsVisible());
                SaveScreenshot((device + L"_" + page.name + L"_" + std::to_wstring(language) + L".png").c_str());
            }
        }
    }

    StandInLibrary audioLibrary;
    EmulatedPad pad{bus, FakeLightDeviceIds(FAKE_PAD_PRODUCT_ID, L"7&pad&0")};
    EmulatedHeadset headset{bus, FakeLightDeviceIds(FAKE_HEADSET_PRODUCT_ID, L"7&headset&0")};
    FakePadHeadsetTables tables{pad.Ids(), headset.Ids()};
};

TEST_F(PadHeadsetEndToEnd, ThePadsPageComesUpWithItsPictureAndPanelsAndTakesItsFrames)
{
    auto* device = Open<CHalvornMousePadDevice>(pad, headset);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device->GetSelectPanel(), nullptr);
    ASSERT_EQ(device->GetLedButtons().size(), 15u);
    for (CDeviceKeyButtonUI* led : device->GetLedButtons()) {
        EXPECT_NE(led, nullptr);
    }
    EXPECT_TRUE(device->GetKeyButtons().empty());
    ASSERT_NE(device->GetProfilePanel(), nullptr);
    ASSERT_NE(device->GetLightPanel(), nullptr);
    EXPECT_TRUE(device->GetLightPanel()->IsVisible());
    // The pad's tabs: lighting only.
    EXPECT_TRUE(Find(L"deng_Op_tab")->IsVisible());
    for (const wchar_t* hidden : {L"key_Op_tab", L"macro_Op_tab", L"6533_voice_Op_tab", L"magic_Op_tab"}) {
        EXPECT_FALSE(Find(hidden)->IsVisible()) << hidden;
    }
    // The pad's lights come from the program, through its command channel.
    EXPECT_TRUE(PumpUntil([&] { return pad.Frames() >= 3; }));
    EXPECT_EQ(pad.HostFaults(), 0);
    EXPECT_EQ(headset.OutputCounters().Reports, 0);
}

TEST_F(PadHeadsetEndToEnd, TheHeadsetsPageComesUpWithItsLightSoundAndVoiceChangerPanels)
{
    auto* device = Open<CHalvornHS6533Device>(headset, pad);
    ASSERT_NE(device, nullptr);
    EXPECT_NE(device->GetSelectPanel(), nullptr);
    EXPECT_EQ(device->GetLedButtons().size(), 13u);
    ASSERT_NE(device->GetLightPanel(), nullptr);
    EXPECT_TRUE(device->GetLightPanel()->IsVisible());
    for (int buffer = 0; buffer < 5; ++buffer) {
        EXPECT_NE(device->AudioWorkBuffer(buffer), nullptr) << buffer;
    }

    // The sound page, from its tab: the profile's preset and microphone.
    auto* voice = Find<CVoice6533ControlUI>(L"Voice6533ControlItem", L"Voice6533Control");
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->IsVisible());
    Click(L"6533_voice_Op_tab");
    EXPECT_TRUE(PumpUntil([&] { return voice->IsVisible(); }));
    EXPECT_EQ(voice->GetEqPreset(), 1);
    EXPECT_FALSE(device->GetLightPanel()->IsVisible());

    // The voice changer page, from its tab.
    auto* magic = Find<CMagicControlUI>(L"MagicControlItem", L"MagicControl");
    ASSERT_NE(magic, nullptr);
    Click(L"magic_Op_tab");
    EXPECT_TRUE(PumpUntil([&] { return magic->IsVisible() && !voice->IsVisible(); }));
    EXPECT_FALSE(magic->IsMagicEnabled());

    // The headset's lights go out beside the command channel.
    EXPECT_EQ(pad.Frames(), 0);
    EXPECT_EQ(headset.HostFaults(), 0);
}

TEST_F(PadHeadsetEndToEnd, ALightModePickedOnTheHeadsetsPageGoesOutAsTwelveReportsAFrame)
{
    auto* device = Open<CHalvornHS6533Device>(headset, pad);
    ASSERT_NE(device, nullptr);
    PickItem(L"light_combo_modeSelect", STATIC_MODE);
    EXPECT_EQ(device->GetLightState().mode, STATIC_MODE);
    EXPECT_EQ(headset.Record(0)[1], STATIC_MODE) << "the headset keeps the mode";

    // The profile's colour 0,128,255 at the top brightness: each channel
    // times 255 / 256, at most 247.
    const auto staticFrame = [&] {
        const std::vector<RgbTriple> colors = headset.FrameColors();
        for (const RgbTriple& color : colors) {
            if (color.Red != 0 || color.Green != 127 || color.Blue != 247) {
                return false;
            }
        }
        return colors.size() == 13;
    };
    ASSERT_TRUE(PumpUntil(staticFrame));
    const int framesBefore = headset.OutputCounters().Frames;
    ASSERT_TRUE(PumpUntil([&] { return headset.OutputCounters().Frames >= framesBefore + 3; }));
    const HeadsetOutputCounters counters = headset.OutputCounters();
    EXPECT_EQ(static_cast<size_t>(counters.Reports), REPORTS_PER_FRAME * static_cast<size_t>(counters.Frames));
    EXPECT_EQ(counters.OrderFaults, 0);
    EXPECT_EQ(counters.PaddingFaults, 0);
    EXPECT_EQ(counters.CapFaults, 0);
    EXPECT_EQ(counters.Malformed, 0);
    EXPECT_EQ(counters.Refused, 0);
    EXPECT_TRUE(staticFrame());
    EXPECT_EQ(headset.HostFaults(), 0) << "no light frame through the command channel";
}

TEST_F(PadHeadsetEndToEnd, AnEqualiserPresetClickedOnTheSoundPageReachesTheAudioLibrary)
{
    auto* device = Open<CHalvornHS6533Device>(headset, pad);
    ASSERT_NE(device, nullptr);
    Click(L"6533_voice_Op_tab");
    audioLibrary.ClearLog();
    Click(L"6533_eq_option_6");
    Pump();
    const std::vector<OsConfLogEntry> writes = audioLibrary.Entries(OSCONF_LOG_WRITE);
    EXPECT_EQ(WrittenValues(writes),
              (std::vector<std::wstring>{L"Enable_EQ_GFX=1", L"EQ_Slider1=7", L"EQ_Slider2=14", L"EQ_Slider3=-13",
                                         L"EQ_Slider4=-6", L"EQ_Slider5=-1", L"EQ_Slider6=8", L"EQ_Slider7=13",
                                         L"EQ_Slider8=7", L"EQ_Slider9=2", L"EQ_Slider10=6"}));
    for (const OsConfLogEntry& write : writes) {
        EXPECT_EQ(write.deviceId, OUTPUT_ID) << write.name;
        EXPECT_EQ(write.result, 0) << write.name;
    }
    EXPECT_EQ(Find<CVoice6533ControlUI>(L"Voice6533ControlItem", L"Voice6533Control")->GetEqPreset(), 6);
}

// Each page as the user sees it, in each language, with the profile bar's
// actions row closed and open: nothing leaves its place. The screenshots
// are saved beside the test exe.
TEST_F(PadHeadsetEndToEnd, ThePadsPageFitsTheWindowInEachLanguage)
{
    ASSERT_NE(Open<CHalvornMousePadDevice>(pad, headset), nullptr);
    ExpectPagesFit(L"pad", {{FUNCTION_LIGHTING, L"light"}});
}

TEST_F(PadHeadsetEndToEnd, TheHeadsetsPagesFitTheWindowInEachLanguage)
{
    ASSERT_NE(Open<CHalvornHS6533Device>(headset, pad), nullptr);
    ExpectPagesFit(L"headset", {{FUNCTION_LIGHTING, L"light"},
                                {FUNCTION_HEADSET_SOUND, L"sound"},
                                {FUNCTION_VOICE_CHANGER, L"voice_changer"}});
}

}  // namespace
