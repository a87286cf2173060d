#pragma once
// The program's main window on emulated devices that test tables serve
// (fake ids), shown without taking the activation, with the user's data in
// a temporary folder: the set-up of the end-to-end tests of the kinds the
// shipped tables leave out. Every step waits for what the user would see.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "emulator/device_emulator.h"
#include "emulator/emulator_seam.h"
#include "shell/device_tables.h"
#include "shell/main_wnd.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

class ServedDevicesWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program on these tables; returns the current device once
    // the window is shown and it is of the class and `online` holds for it,
    // null when that never came.
    template <typename Device, typename Online>
    Device* Start(const DeviceTableSet& tables, Online online)
    {
        if (!CreateWindowOn(tables)) {
            return nullptr;
        }
        Device* device = nullptr;
        const bool shown = PumpUntil([&] {
            device = dynamic_cast<Device*>(window->GetCurrentDevice());
            return device != nullptr && ::IsWindowVisible(window->GetHWND()) && online(*device);
        });
        return shown ? device : nullptr;
    }

    template <typename Condition>
    static bool PumpUntil(Condition condition)
    {
        return WaitFor(
            [&] {
                Pump();
                return condition();
            },
            std::chrono::seconds(30));
    }

    // The control of that name on the current device's page (every page has
    // its own) or, outside the pages, in the window.
    CControlUI* Find(const wchar_t* name);
    template <typename Control>
    Control* Find(const wchar_t* name, const wchar_t* interfaceName)
    {
        CControlUI* found = Find(name);
        return found != nullptr ? static_cast<Control*>(found->GetInterface(interfaceName)) : nullptr;
    }
    // A click at the centre of the named control, once it is shown and placed.
    void Click(const wchar_t* name);
    // Opens the combo's list and clicks the item's row (hidden items take no
    // row); the combo then shows that item.
    void PickItem(const wchar_t* name, int item);
    // The window's client area as it is on the screen, saved as a PNG beside
    // the test exe under that name.
    void SaveScreenshot(const wchar_t* name);

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatorSeamScope seam{bus};
    std::unique_ptr<CMainWnd> window;

private:
    bool CreateWindowOn(const DeviceTableSet& tables);
};
