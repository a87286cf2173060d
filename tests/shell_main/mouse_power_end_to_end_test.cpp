// The battery as a new user sees it: the program's main window on the
// emulated wireless mouse (tables with fake ids), the only kind whose page
// shows a power indicator, showing what the mouse reports of its battery,
// on its cable and through its receiver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/mouse/halvorn_mouse_device.h"
#include "emulator/emulated_mouse.h"
#include "platform/duilib/duilib.h"
#include "tests/discovery/mouse_rows.h"
#include "tests/shell_main/served_devices_window.h"

namespace {

class MousePowerEndToEnd : public ServedDevicesWindow {
protected:
    // The mouse reports this status; the program is started on it.
    CHalvornMouseDevice* StartWithStatus(const std::vector<uint8_t>& status)
    {
        mouse.SetMemory(MOUSE_STATUS, 0, status);
        return Start<CHalvornMouseDevice>(tables.set,
                                          [](CHalvornMouseDevice& device) { return device.IsKeyTableValid(); });
    }

    std::wstring Label() { return Find(L"device_power_value")->GetText().Str(); }
    int Progress() { return Find<CProgressUI>(L"device_Power_progress", L"Progress")->GetValue(); }
    std::wstring StatusImage() { return Find(L"device_power_status")->GetBkImage().Str(); }

    EmulatedMouse mouse{bus, FakeIdMouseConfig()};
    FakeMouseTables tables;
};

TEST_F(MousePowerEndToEnd, TheBatteryTheMouseReportsShowsBesideItsPage)
{
    ASSERT_NE(StartWithStatus({85, 2, 0, 0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Label() == L"85%"; }));
    EXPECT_TRUE(Find(L"device_power_Layout")->IsVisible());
    EXPECT_EQ(Progress(), 15);
    EXPECT_TRUE(Find(L"device_Power_progress")->IsVisible());
    EXPECT_EQ(StatusImage(), L"file='power/power.png'");
    EXPECT_FALSE(Find(L"device_wuxian_logo")->IsVisible()) << "on its cable";
}

TEST_F(MousePowerEndToEnd, ThroughItsReceiverTheChargingMouseShowsTheWirelessLogoAndNoBar)
{
    ASSERT_NE(StartWithStatus({100, 0, 0, 0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Label() == L"100%"; }));
    EXPECT_EQ(StatusImage(), L"file='power/powered.png'");

    // The mouse's own byte 3 says nothing: the program's link does.
    mouse.SetMemory(MOUSE_STATUS, 0, {40, 1, 0, 0, 0, 0});
    mouse.PlugCable(false);
    ASSERT_TRUE(PumpUntil([&] { return Label() == L"40%"; }));
    EXPECT_TRUE(Find(L"device_wuxian_logo")->IsVisible());
    EXPECT_FALSE(Find(L"device_Power_progress")->IsVisible());
    EXPECT_EQ(StatusImage(), L"file='power/wuxian_powering.png'");
}

}  // namespace
