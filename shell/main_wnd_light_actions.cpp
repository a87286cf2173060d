// The main window's lighting handlers: each reads the new value from the
// current device's lighting panel, changes one field of the device's light
// state and sends it on. Most of them take the device out of the shared
// light-sync effect; a preset colour, a custom group and a QUVA mode do not.

#include <cstdio>

#include "devices/device_kind.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/light_control.h"
#include "shell/light_channel_text.h"
#include "shell/main_wnd.h"

namespace {

// Every settings write of a handler: on-device profile 0, value 0, flag 1.
constexpr int SETTINGS_PROFILE = 0;
constexpr int SETTINGS_VALUE = 0;
constexpr int SETTINGS_FLAG = 1;

DWORD ColorWord(const LightInfoRecord& light)
{
    return 0xFF000000u | static_cast<DWORD>(light.red) << 16 | static_cast<DWORD>(light.green) << 8 | light.blue;
}

CDuiString DecimalText(int value)
{
    wchar_t text[16];
    std::swprintf(text, 16, L"%d", value);
    return CDuiString(text);
}

void LeaveLightSync(CHalvornUSBDevice& device)
{
    device.MainChannel().SetLightSync(false);
}

}  // namespace

// Clearing the colourful check from a handler makes the panel raise
// "selectchanged"; that one is the window's own change, not the user's.
class CMainWnd::LightPanelUpdate {
public:
    explicit LightPanelUpdate(CMainWnd& window) : m_window(window), m_outer(window.m_updatingLightPanel)
    {
        m_window.m_updatingLightPanel = true;
    }
    ~LightPanelUpdate() { m_window.m_updatingLightPanel = m_outer; }
    LightPanelUpdate(const LightPanelUpdate&) = delete;
    LightPanelUpdate& operator=(const LightPanelUpdate&) = delete;

private:
    CMainWnd& m_window;
    bool m_outer;
};

bool CMainWnd::IsLightPanelChangeOwn(CControlUI* sender) const
{
    return m_updatingLightPanel || CLightControlUI::IsShowingRecordAround(sender);
}

CHalvornUSBDevice* CMainWnd::GetCurrentLightDevice() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr && device->GetLightPanel() != nullptr ? device : nullptr;
}

CHalvornKeyboardDevice* CMainWnd::GetCurrentLightKeyboard() const
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device == nullptr || !DeviceKindOrDefault(device->GetDeviceType()).HasCustomLightMode) {
        return nullptr;
    }
    return dynamic_cast<CHalvornKeyboardDevice*>(device);
}

void CMainWnd::WriteLightSettings(CHalvornUSBDevice& device)
{
    device.WriteProfileSettings(SETTINGS_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
}

// Stored, saved, the effect restarted, then written to the device.
void CMainWnd::ApplyLight(CHalvornUSBDevice& device, const LightInfoRecord& light)
{
    device.SetLightState(light);
    device.SaveProfile();
    device.ApplyLightSettings();
    WriteLightSettings(device);
}

void CMainWnd::OnLightModeSelect()
{
    OnLightPanelValue(&LightInfoRecord::mode, &CLightControlUI::GetMode, &CLightControlUI::SelectMode);
}

void CMainWnd::OnLightBrightness()
{
    OnLightPanelValue(&LightInfoRecord::brightness, &CLightControlUI::GetBrightness, &CLightControlUI::SetBrightness);
}

void CMainWnd::OnLightSpeed()
{
    OnLightPanelValue(&LightInfoRecord::speed, &CLightControlUI::GetSpeed, &CLightControlUI::SetSpeed);
}

// The panel's value is set back (a mode selection lays the panel out for the
// mode) and stored; a panel without the control gives nothing to store.
void CMainWnd::OnLightPanelValue(uint8_t LightInfoRecord::*field, int (CLightControlUI::*getValue)(),
                                 void (CLightControlUI::*setValue)(int))
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device == nullptr) {
        return;
    }
    CLightControlUI& panel = *device->GetLightPanel();
    const int value = (panel.*getValue)();
    if (value < 0) {
        return;
    }
    LeaveLightSync(*device);
    (panel.*setValue)(value);
    LightInfoRecord light = device->GetLightState();
    light.*field = static_cast<uint8_t>(value);
    ApplyLight(*device, light);
}

void CMainWnd::OnLightDirection(int direction)
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device == nullptr) {
        return;
    }
    device->GetLightPanel()->SetDirection(direction);
    LeaveLightSync(*device);
    LightInfoRecord light = device->GetLightState();
    light.direction = static_cast<uint8_t>(direction);
    ApplyLight(*device, light);
}

void CMainWnd::OnLightSevenColor()
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device == nullptr) {
        return;
    }
    CLightControlUI& panel = *device->GetLightPanel();
    const bool colorful = panel.IsMultiColor();
    LeaveLightSync(*device);
    {
        LightPanelUpdate update(*this);
        panel.SetMultiColor(colorful ? 1 : 0);
    }
    LightInfoRecord light = device->GetLightState();
    light.colorful = colorful ? 1 : 0;
    ApplyLight(*device, light);
}

void CMainWnd::OnLightPaletteColor()
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device != nullptr) {
        ApplyChosenColor(*device, device->GetLightPanel()->GetPaletteColor(), true);
    }
}

void CMainWnd::OnColorOption(int preset)
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device != nullptr) {
        ApplyChosenColor(*device, device->GetLightPanel()->GetPresetColor(preset), false);
    }
}

// The panel shows the colour before the settings write, so a slow write
// leaves the page already right.
void CMainWnd::ApplyChosenColor(CHalvornUSBDevice& device, DWORD color, bool leaveLightSync)
{
    LightInfoRecord light = device.GetLightState();
    light.red = static_cast<uint8_t>(color >> 16);
    light.green = static_cast<uint8_t>(color >> 8);
    light.blue = static_cast<uint8_t>(color);
    light.colorful = 0;
    if (leaveLightSync) {
        LeaveLightSync(device);
    }
    device.SetLightState(light);
    device.SaveProfile();
    device.ApplyLightSettings();
    CLightControlUI& panel = *device.GetLightPanel();
    panel.SetRedText(DecimalText(light.red));
    panel.SetGreenText(DecimalText(light.green));
    panel.SetBlueText(DecimalText(light.blue));
    {
        LightPanelUpdate update(*this);
        panel.SetMultiColor(0);
    }
    panel.SetColorButton(color);
    WriteLightSettings(device);
}

void CMainWnd::OnLightRedEdit()
{
    OnLightChannelEdit(&LightInfoRecord::red, &CLightControlUI::GetRedText, &CLightControlUI::SetRedText);
}

void CMainWnd::OnLightGreenEdit()
{
    OnLightChannelEdit(&LightInfoRecord::green, &CLightControlUI::GetGreenText, &CLightControlUI::SetGreenText);
}

void CMainWnd::OnLightBlueEdit()
{
    OnLightChannelEdit(&LightInfoRecord::blue, &CLightControlUI::GetBlueText, &CLightControlUI::SetBlueText);
}

// The edit always shows the value stored, whatever was typed.
void CMainWnd::OnLightChannelEdit(uint8_t LightInfoRecord::*channel, CDuiString (CLightControlUI::*getText)(),
                                  void (CLightControlUI::*setText)(LPCTSTR))
{
    CHalvornUSBDevice* device = GetCurrentLightDevice();
    if (device == nullptr) {
        return;
    }
    CLightControlUI& panel = *device->GetLightPanel();
    const uint8_t value = ParseChannelText((panel.*getText)());
    (panel.*setText)(DecimalText(value));
    LightInfoRecord light = device->GetLightState();
    light.*channel = value;
    light.colorful = 0;
    LeaveLightSync(*device);
    device->SetLightState(light);
    device->SaveProfile();
    device->ApplyLightSettings();
    {
        LightPanelUpdate update(*this);
        panel.SetMultiColor(0);
    }
    panel.SetColorButton(ColorWord(light));
    WriteLightSettings(*device);
}

// The group's colours are repainted by the keyboard itself; the running
// effect is left alone.
void CMainWnd::OnLightCustomModeSelect()
{
    CHalvornKeyboardDevice* keyboard = GetCurrentLightKeyboard();
    if (keyboard == nullptr) {
        return;
    }
    const int group = keyboard->GetLightPanel()->GetCustomMode();
    if (group < 0) {
        return;
    }
    keyboard->SetCustomLightGroup(group);
    LightInfoRecord light = keyboard->GetLightState();
    light.customGroup = static_cast<uint8_t>(group);
    keyboard->SetLightState(light);
    keyboard->SaveProfile();
    WriteLightSettings(*keyboard);
    keyboard->LoadCustomLightGroup();
}

void CMainWnd::OnLightQuvaModeSelect()
{
    CHalvornKeyboardDevice* keyboard = GetCurrentLightKeyboard();
    if (keyboard == nullptr) {
        return;
    }
    CLightControlUI& panel = *keyboard->GetLightPanel();
    const int quvaMode = panel.GetQuvaMode();
    if (quvaMode < 0) {
        return;
    }
    panel.SelectQuvaMode(quvaMode);
    LightInfoRecord light = keyboard->GetLightState();
    light.quvaMode = static_cast<uint8_t>(quvaMode);
    ApplyLight(*keyboard, light);
}

void CMainWnd::OnCustomColorButton(int fill)
{
    CHalvornKeyboardDevice* keyboard = GetCurrentLightKeyboard();
    if (keyboard != nullptr) {
        keyboard->FillCustomLightColors(fill != 0);
    }
}

// A rubber band over the keyboard's picture only marks its keys (the
// selection panel keeps the marks); nothing goes to the keyboard.
void CMainWnd::OnKeyboardKeyLightSelect() {}
