// The main window's rows of the keyboard's settings page: each reads the
// control through the keyboard, stores the value in the keyboard's settings
// and profile, saves the profile and, for what the keyboard itself holds,
// writes its settings record. The repeat rate and delay are only stored: the
// keyboard holds neither.

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "shell/main_wnd.h"

namespace {

constexpr int SETTINGS_PROFILE = 0;
constexpr int SETTINGS_VALUE = 0;
constexpr int SETTINGS_FLAG = 1;

}  // namespace

CHalvornKeyboardDevice* CMainWnd::GetCurrentKeyboard() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device == nullptr || device->GetDeviceType() != DEVICE_TYPE_KEYBOARD) {
        return nullptr;
    }
    return dynamic_cast<CHalvornKeyboardDevice*>(device);
}

void CMainWnd::StoreKeyboardSetting(CHalvornKeyboardDevice& keyboard, KeyboardSetting setting, int value,
                                    bool writeToDevice)
{
    keyboard.SetSystemSettings(WithKeyboardSetting(keyboard.GetSystemSettings(), setting, value));
    keyboard.SaveProfile();
    if (writeToDevice) {
        keyboard.WriteProfileSettings(SETTINGS_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
    }
}

// Through its receiver a mouse keeps the report rate it has.
void CMainWnd::OnPollingRateOption(int index)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    if (device != nullptr && device->GetDeviceType() == DEVICE_TYPE_MOUSE) {
        OnMousePollingRate(*device, index);
    } else if (CHalvornKeyboardDevice* keyboard = GetCurrentKeyboard()) {
        keyboard->SetPollingRate(index);
        StoreKeyboardSetting(*keyboard, KeyboardSetting::PollingRate, index, true);
    }
}

void CMainWnd::OnRepeatDelayCheck(int index)
{
    if (CHalvornKeyboardDevice* keyboard = GetCurrentKeyboard()) {
        keyboard->SetRepeatDelay(index);
        StoreKeyboardSetting(*keyboard, KeyboardSetting::RepeatDelay, index, false);
    }
}

void CMainWnd::OnKeyboardFlagOption(KeyboardSetting setting, bool (CHalvornKeyboardDevice::*getFlag)())
{
    if (CHalvornKeyboardDevice* keyboard = GetCurrentKeyboard()) {
        StoreKeyboardSetting(*keyboard, setting, (keyboard->*getFlag)() ? 1 : 0, true);
    }
}

void CMainWnd::OnRepeatRateSlider()
{
    if (CHalvornKeyboardDevice* keyboard = GetCurrentKeyboard()) {
        StoreKeyboardSetting(*keyboard, KeyboardSetting::Repeat, keyboard->GetRepeatRate(), false);
    }
}

void CMainWnd::OnResetRepeatButton()
{
    if (CHalvornKeyboardDevice* keyboard = GetCurrentKeyboard()) {
        keyboard->ClearRepeatInput();
    }
}

void CMainWnd::RefreshKeyCaptions()
{
    m_devices.ForEach([](CHalvornUSBDevice& device) {
        if (auto* keyboard = dynamic_cast<CHalvornKeyboardDevice*>(&device)) {
            keyboard->RefreshKeyCaptions();
        }
    });
}
