// The program's main window on the emulated mouse, served by tables with
// fake ids: its page as a new user first sees it, and the mouse moved from
// its cable to its receiver still taking what the program writes.

#include <gtest/gtest.h>

#include <chrono>

#include "devices/mouse/halvorn_mouse_device.h"
#include "emulator/emulated_mouse.h"
#include "emulator/emulator_seam.h"
#include "shell/main_wnd.h"
#include "tests/discovery/mouse_rows.h"
#include "tests/shell_main/program_window.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

namespace {

// Both sizes go into WriteProfileSettings; the width must come back from the emulated mouse's
// memory as two bytes, 1920 being 0x80 and then 0x07.
constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;

// Members are destroyed in reverse order, so window goes first, while the tables, the seam, the
// mouse and the bus still exist. The bus stands before the mouse and the seam because both are
// built on it.
class MouseEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetUpProgram(userRoot.Path()));
        // Set before the window is shown: the wait that follows ends only once a mouse found
        // through these fake ids is the current device.
        window.SetDeviceTables(tables.set);
        ASSERT_TRUE(ShowMainWindow(window, [&] {
            // The cast gives null while there is no current device or one of another kind, so the
            // wait goes on. The last result stays in mouseDevice for the tests to use.
            mouseDevice = dynamic_cast<CHalvornMouseDevice*>(window.GetCurrentDevice());
            return mouseDevice != nullptr && mouseDevice->IsKeyTableValid();
        }));
    }
    void TearDown() override { CloseMainWindow(window); }
    template <typename Condition>
    bool PumpUntil(Condition condition)
    {
        // Pump runs on each try before the condition, which therefore sees the window after its
        // waiting messages were handled. The condition is called repeatedly, so it should only
        // look and change nothing.
        return WaitFor(
            [&] {
                Pump();
                return condition();
            },
            std::chrono::seconds(30));
    }
    // Copies the settings writes out of the bus's log in the order they were logged and leaves the
    // log itself as it was.
    std::vector<WireRecord> SettingsWrites() const
    {
        std::vector<WireRecord> writes;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == CMD_WRITE_SETTINGS) {
                writes.push_back(record);
            }
        }
        return writes;
    }

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedMouse mouse{bus, FakeIdMouseConfig()};
    EmulatorSeamScope seam{bus};
    FakeMouseTables tables;
    CMainWnd window;
    CHalvornMouseDevice* mouseDevice = nullptr;
};

TEST_F(MouseEndToEndTest, TheMousesPageComesWithItsButtonsAndPanels)
{
    EXPECT_NE(mouseDevice->GetSelectPanel(), nullptr);
    ASSERT_EQ(mouseDevice->GetKeyButtons().size(), 7u);
    for (CDeviceKeyButtonUI* key : mouseDevice->GetKeyButtons()) {
        EXPECT_NE(key, nullptr);
    }
    EXPECT_EQ(mouseDevice->GetAreaButtons().size(), 4u);
    EXPECT_NE(mouseDevice->GetLogoButton(), nullptr);
    EXPECT_NE(mouseDevice->GetLightPanel(), nullptr);
    EXPECT_NE(mouseDevice->GetKeyPanel(), nullptr);
    EXPECT_NE(mouseDevice->GetMacroPanel(), nullptr);
    EXPECT_NE(mouseDevice->GetProfilePanel(), nullptr);
    EXPECT_EQ(mouseDevice->GetButtonMap()[0], 4) << "the left button as the emulated mouse keeps it";
    EXPECT_EQ(mouse.Counters().LightFrames, 0) << "no light frame reaches the mouse";
}

TEST_F(MouseEndToEndTest, MovedFromCableToReceiverTheMouseTakesItsSettingsThroughTheReceiver)
{
    mouse.PlugCable(false);
    ASSERT_TRUE(PumpUntil([&] {
        // An open channel alone proves nothing here, as the cable's channel was open too; only the
        // wireless check tells that the move is done.
        return mouseDevice->MainChannel().IsOpen() && mouseDevice->MainChannel().IsWireless();
    }));
    // Drops what was logged on the cable and during the move, so that the count and the links
    // below belong to this one call.
    bus.ClearCommandLog();
    ASSERT_EQ(mouseDevice->WriteProfileSettings(1, 0, 1, SCREEN_WIDTH, SCREEN_HEIGHT), CMD_RESULT_OK);
    const std::vector<WireRecord> writes = SettingsWrites();
    ASSERT_EQ(writes.size(), 3u);
    for (const WireRecord& write : writes) {
        EXPECT_EQ(write.Link, mouse.ReceiverCommandPath());
    }
    // Read from the mouse's own memory, so the test sees what arrived and not just what was sent.
    // The width lies low byte first: 0x80 | 0x07 << 8 is 1920.
    const std::vector<uint8_t> settings = mouse.Memory(MOUSE_SETTINGS);
    EXPECT_EQ(settings[128 + 59], 1);
    EXPECT_EQ(settings[128 + 60] | settings[128 + 61] << 8, SCREEN_WIDTH);
    EXPECT_EQ(mouse.Counters().LightFrames, 0);
}

}  // namespace
