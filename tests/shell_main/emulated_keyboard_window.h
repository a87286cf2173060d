#pragma once
// The program's main window on the emulated keyboard, shown without taking
// the activation, with the user's data in a temporary folder: the set-up of
// the end-to-end tests, which then drive it as a user would. Every step
// waits for what the user would see before the next one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "device_link/key_code.h"
#include "shell/main_wnd.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_images.h"

class EmulatedKeyboardWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the program's window and waits until the keyboard it found is
    // online; returns the keyboard's device, null when it never came.
    static CHalvornKeyboardDevice* Open(CMainWnd& target);

    CControlUI* Find(const wchar_t* name) { return window.GetPaintManager().FindControl(name); }
    // Where the control is once the page has been laid out for what changed.
    RECT PlaceOf(const wchar_t* name);
    // A click at the centre of the named control, once it is shown and placed.
    void Click(const wchar_t* name);
    // Opens the combo's list and clicks the item's row (hidden items take no
    // row); the combo then shows that item.
    void PickItem(const wchar_t* name, int item);
    // The window as it is on the screen, also saved beside the test exe
    // under the name.
    std::unique_ptr<TestCanvas> CaptureWindow(const std::wstring& name);
    // The three bytes the keyboard's own key table holds for the page's key.
    KeyCode KeyboardHolds(int key);

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedKeyboard emulated{bus};
    EmulatorSeamScope seam{bus};
    CMainWnd window;
    CHalvornKeyboardDevice* keyboard = nullptr;
};
