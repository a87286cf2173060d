#pragma once
// The keyboard device class on an emulated keyboard, with its user data in a
// temporary folder and the shipped default documents beside the test exe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/data_folders.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "tests/support/temp_folder.h"

// The keyboard with its light thread's pass at the test's hand: each pass
// counts one tick, as the thread does when 2 ms have gone by.
class KeyboardUnderTest : public CHalvornKeyboardDevice {
public:
    void RunLightPasses(int passes)
    {
        for (int pass = 0; pass < passes; ++pass) {
            m_pacer.CountTick(LightTickRule::EveryPass, 0);
            RunLightPass(m_pacer);
        }
    }

private:
    LightPacer m_pacer;
};

class KeyboardDeviceTest : public ::testing::Test {
protected:
    explicit KeyboardDeviceTest(const KeyboardConfig& config = KeyboardConfig()) : keyboard(bus, config)
    {
    }
    void SetUp() override
    {
        SetDataFolderRoots(userRoot.Path().c_str(), L"");
        device.SetKeyCount(126);
        device.SetLedCount(126);
        device.SetModelFolder(L"keyboard");
        device.SetProfileName(L"2026_12_17_05_00_00_000");
        device.SetConfigName(L"vomel_light");
        OpenCable();
    }
    void TearDown() override { SetDataFolderRoots(L"", L""); }

    void OpenCable()
    {
        CHidProtocol& channel = device.MainChannel();
        channel.CloseLink(ChannelLink::Cable);
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
    }
    // As at attach, without the light thread.
    void Attach()
    {
        ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
        device.LoadProfile();
    }

    std::vector<WireRecord> Commands(uint8_t command) const
    {
        std::vector<WireRecord> found;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == command) {
                found.push_back(record);
            }
        }
        return found;
    }
    std::vector<uint8_t> KeyTable() const { return keyboard.Memory(KEYBOARD_KEY_TABLE); }
    std::vector<uint8_t> Settings() const { return keyboard.Memory(KEYBOARD_SETTINGS); }
    std::wstring ProfileFile() { return device.ProfileData().GetProfilePath().GetData(); }

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedKeyboard keyboard;
    EmulatorSeamScope seam{bus};
    KeyboardUnderTest device;
};
