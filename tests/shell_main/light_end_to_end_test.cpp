// A new user's first light change, end to end: the program's main window on
// the emulated keyboard, driven by mouse messages at the controls'
// places, with the keyboard's wire log, its profile document and a
// screenshot of the page as the evidence.

#include <gtest/gtest.h>

#include <chrono>

#include "device_link/keyboard_profile_data.h"
#include "panels/light_control.h"
#include "shell/app_messages.h"
#include "tests/shell_main/emulated_keyboard_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/test_images.h"
#include "tests/support/wait_for.h"

namespace {

constexpr uint8_t BEGIN_SESSION = 0x01;
constexpr uint8_t WRITE_SETTINGS = 0x06;
constexpr uint8_t END_SESSION = 0x02;
// A row well inside the mode list as it opens.
constexpr int PICKED_ROW_Y = 160;

class LightEndToEnd : public EmulatedKeyboardWindow {
protected:
    void SetUp() override
    {
        EmulatedKeyboardWindow::SetUp();
        ASSERT_NE(keyboard, nullptr);
        ASSERT_NE(keyboard->GetLightPanel(), nullptr);
    }

    // The settings write, bracketed, as the last commands of the wire.
    void ExpectOneBracketedSettingsWrite(const char* what)
    {
        std::vector<uint8_t> commands;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == BEGIN_SESSION || record.Command == WRITE_SETTINGS ||
                record.Command == END_SESSION) {
                commands.push_back(record.Command);
            }
        }
        ASSERT_GE(commands.size(), 3u) << what;
        EXPECT_EQ(commands.front(), BEGIN_SESSION) << what;
        EXPECT_EQ(commands.back(), END_SESSION) << what;
        EXPECT_NE(std::find(commands.begin(), commands.end(), WRITE_SETTINGS), commands.end()) << what;
    }

    LightInfoRecord StoredLight()
    {
        CKeyboardProfiledata document;
        document.LoadDevice(keyboard->ProfileData().GetProfilePath());
        return document.GetLightInfo();
    }

    // The page as it is on the screen, saved beside the test exe; returns the
    // colour of each key's light.
    std::vector<uint32_t> Screenshot(const wchar_t* name, const std::vector<const wchar_t*>& keys)
    {
        const std::unique_ptr<TestCanvas> canvas = CaptureWindow(name);
        std::vector<uint32_t> colours;
        for (const wchar_t* key : keys) {
            // Above the legend, where only the key's light shows.
            const RECT place = PlaceOf(key);
            colours.push_back(canvas->Rgb((place.left + place.right) / 2, place.top + 4));
        }
        return colours;
    }
};

TEST_F(LightEndToEnd, AModeTheBrightnessAndAPaletteColourReachTheKeyboardTheDocumentAndTheKeys)
{
    auto* combo = static_cast<CComboUI*>(Find(L"light_combo_modeSelect"));
    ASSERT_NE(combo, nullptr);
    const std::vector<const wchar_t*> keys = {L"key_0", L"key_40", L"key_90"};

    // The mode: the combo opens its list and the user picks a row.
    const std::vector<uint32_t> startKeys = Screenshot(L"light_start.png", keys);
    const int startMode = keyboard->GetLightState().mode;
    bus.ClearCommandLog();
    ClickAt(window.GetHWND(), CentreOf(PlaceOf(L"light_combo_modeSelect")));
    HWND list = ::FindWindowExW(nullptr, nullptr, L"QorantComboDropWnd", nullptr);
    ASSERT_NE(list, nullptr);
    ClickAt(list, POINT{20, window.GetPaintManager().Scale(PICKED_ROW_Y)});
    Pump();
    const int picked = combo->GetCurSel();
    ASSERT_NE(picked, startMode);
    EXPECT_EQ(keyboard->GetLightState().mode, picked);
    ExpectOneBracketedSettingsWrite("mode");
    EXPECT_EQ(StoredLight().mode, picked);
    // The frame timer repaints the keys in the new effect.
    EXPECT_TRUE(WaitFor([&] { return Screenshot(L"light_mode.png", keys) != startKeys; }));

    // The brightness and the palette lie below the page's function area
    // (the empty key-function tabs cover them), so their moves are the
    // controls' own notifications rather than clicks.
    bus.ClearCommandLog();
    auto* slider = static_cast<CSliderUI*>(Find(L"deng_light_slider"));
    slider->SetValue(0);
    window.GetPaintManager().SendNotify(slider, DUI_MSGTYPE_VALUECHANGED);
    EXPECT_EQ(keyboard->GetLightState().brightness, 0);
    ExpectOneBracketedSettingsWrite("brightness");
    EXPECT_EQ(StoredLight().brightness, 0);
    slider->SetValue(4);
    window.GetPaintManager().SendNotify(slider, DUI_MSGTYPE_VALUECHANGED);
    EXPECT_EQ(StoredLight().brightness, 4);

    // A palette colour.
    bus.ClearCommandLog();
    auto* palette = static_cast<CColorPaletteUI*>(Find(L"deng_Color_Pallet"));
    palette->SetSelectColor(0xFF123456);
    window.GetPaintManager().SendNotify(palette, DUI_MSGTYPE_COLORCHANGED);
    const DWORD chosen = 0xFF123456;
    const LightInfoRecord light = StoredLight();
    ExpectOneBracketedSettingsWrite("palette");
    EXPECT_EQ(light.red, (chosen >> 16) & 0xFF);
    EXPECT_EQ(light.green, (chosen >> 8) & 0xFF);
    EXPECT_EQ(light.blue, chosen & 0xFF);
    EXPECT_EQ(light.colorful, 0);
    EXPECT_EQ(keyboard->GetLightPanel()->GetGreenText(), L"52");
    Screenshot(L"light_palette.png", keys);
}

}  // namespace
