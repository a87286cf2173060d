/*
 * Puts the lighting panel on a keyboard that notes the calls it gets, inside the program's main
 * window. SetUp builds the panel from its XML and links it to the keyboard before making that the
 * current device. A new light record still reaches the real device class, while the two settings
 * calls are only noted.
 */
#include "tests/shell_main/light_page_window.h"

#include "device_link/device_identity.h"

const std::vector<std::wstring> APPLY_CALLS = {L"SetLightState", L"SaveProfile", L"ApplyLightSettings",
                                               L"WriteProfileSettings"};

void RecordingKeyboard::SetLightState(const LightInfoRecord& light)
{
    calls.push_back(L"SetLightState");
    CHalvornKeyboardDevice::SetLightState(light);
}

int RecordingKeyboard::ApplyLightSettings()
{
    calls.push_back(L"ApplyLightSettings");
    // Answers 1 without calling the base class, so nothing is sent to a keyboard.
    return 1;
}

int RecordingKeyboard::WriteProfileSettings(int profile, int value, int flag, int screenWidth, int screenHeight)
{
    calls.push_back(L"WriteProfileSettings");
    written = {profile, value, flag, screenWidth, screenHeight};
    // Kept so that a test can tell whether the lights were repainted before or after this write.
    ledAtWrite = GetLedColor(0);
    return 1;
}

LightInfoRecord StartLight()
{
    LightInfoRecord light = {};
    light.mode = 1;
    light.brightness = 1;
    light.speed = 1;
    light.direction = 1;
    light.colorful = 1;
    // Three different channels, so that swapped colours show.
    light.red = 1;
    light.green = 2;
    light.blue = 3;
    light.quvaMode = 1;
    light.customGroup = 0;
    return light;
}

void LightPageWindow::SetUp()
{
    DevicePageWindow::SetUp();
    CPaintManagerUI& manager = window->GetPaintManager();
    keyboard = new RecordingKeyboard;
    keyboard->SetLedCount(4);
    CControlUI* built =
        CDialogBuilder().Create(L"XML\\CustomControlXML\\LightControl.xml", nullptr, window.get(), &manager);
    ASSERT_NE(built, nullptr);
    panel = static_cast<CLightControlUI*>(built->GetInterface(L"LightControl"));
    ASSERT_NE(panel, nullptr);
    panelRoot = panel;
    keyboard->Add(built);
    keyboard->SetLightPanel(panel);
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);
    std::vector<CDuiString> modes;
    // Modes 0 to 28 give 29 entries, and the list below gets a 1 for each.
    for (int mode = 0; mode <= 28; ++mode) {
        modes.push_back(L"light_mode_name");
    }
    panel->SetModeList(modes, std::vector<int>(modes.size(), 1), 4, 4);
    ShowAsCurrentDevice(keyboard, DEVICE_TYPE_KEYBOARD);
}

void LightPageWindow::Reset(const LightInfoRecord& light)
{
    // Comes before the clear because setting the light is itself noted as a call.
    keyboard->SetLightState(light);
    keyboard->calls.clear();
    keyboard->MainChannel().SetLightSync(true);
}

void LightPageWindow::HideDevice()
{
    window->ShowDeviceOption(0, false, false);
    ASSERT_EQ(window->GetCurrentDevice(), nullptr);
}
