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
    // The percentage is drawn right-aligned: a label no wider than its text
    // cuts off the first digit, whose ink reaches past its advance.
    void ExpectLabelShowsAllOfItsText()
    {
        CLabelUI* label = Find<CLabelUI>(L"device_power_value", L"Label");
        ASSERT_NE(label, nullptr);
        CPaintManagerUI* manager = label->GetManager();
        HDC dc = ::GetDC(manager->GetPaintWindow());
        const HGDIOBJ oldFont = ::SelectObject(dc, manager->GetFont(label->GetFont()));
        const std::wstring text = Label();
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, oldFont);
        ::ReleaseDC(manager->GetPaintWindow(), dc);
        const RECT pos = label->GetPos();
        const RECT padding = label->GetTextPadding();
        EXPECT_LT(size.cx, (pos.right - pos.left) - padding.left - padding.right) << "\"" << Label() << "\"";
    }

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
    ExpectLabelShowsAllOfItsText();

    // The mouse's own byte 3 says nothing: the program's link does.
    mouse.SetMemory(MOUSE_STATUS, 0, {40, 1, 0, 0, 0, 0});
    mouse.PlugCable(false);
    ASSERT_TRUE(PumpUntil([&] { return Label() == L"40%"; }));
    EXPECT_TRUE(Find(L"device_wuxian_logo")->IsVisible());
    EXPECT_FALSE(Find(L"device_Power_progress")->IsVisible());
    ExpectLabelShowsAllOfItsText();
    EXPECT_EQ(StatusImage(), L"file='power/wuxian_powering.png'");
}

}  // namespace
