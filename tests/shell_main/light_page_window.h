#pragma once
// A main window (hidden, never activated) whose current device is a
// recording keyboard with the shipped lighting panel on its page, selected
// in the window's device selector as the page builder and the attach code
// would leave it. The keyboard records the calls that reach the device and
// keeps everything else in memory.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/light_control.h"
#include "platform/duilib/duilib.h"
#include "shell/main_wnd.h"
#include "tests/shell_main/device_page_window.h"

class RecordingKeyboard : public CHalvornKeyboardDevice {
public:
    void SetLightState(const LightInfoRecord& light) override;
    bool SaveProfile() override
    {
        calls.push_back(L"SaveProfile");
        return saveToFile ? CHalvornKeyboardDevice::SaveProfile() : true;
    }
    int ApplyLightSettings() override;
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth, int screenHeight) override;

    std::vector<std::wstring> calls;
    // Saves reach the profile document as the program's do.
    bool saveToFile = false;
    std::array<int, 5> written = {};
    // LED 0 as the settings write found it.
    LedColor ledAtWrite;
};

// What the "apply" tail sends, in order.
extern const std::vector<std::wstring> APPLY_CALLS;

class LightPageWindow : public DevicePageWindow {
protected:
    void SetUp() override;

    // Light state and call record start afresh, the device in light sync.
    void Reset(const LightInfoRecord& light);
    void HideDevice();

    RecordingKeyboard* keyboard = nullptr;  // owned by the page switch
    CLightControlUI* panel = nullptr;       // owned by the keyboard's page
};

// Light state every row starts from.
LightInfoRecord StartLight();
