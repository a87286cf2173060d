#pragma once
// The program's main window on the emulated keyboard, shown without taking
// the activation, with the user's data in a temporary folder: the set-up of
// the end-to-end tests, which then drive it as a user would.

#include <gtest/gtest.h>

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "shell/main_wnd.h"
#include "tests/support/temp_folder.h"

class EmulatedKeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CControlUI* Find(const wchar_t* name) { return window.GetPaintManager().FindControl(name); }
    // Where the control is once the page has been laid out for what changed.
    RECT PlaceOf(const wchar_t* name);

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedKeyboard emulated{bus};
    EmulatorSeamScope seam{bus};
    CMainWnd window;
    CHalvornKeyboardDevice* keyboard = nullptr;
};
