#pragma once
// The mouse device class on an emulated mouse, on its cable or through its
// receiver, with its user data in a temporary folder and the shipped default
// documents beside the test exe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/data_folders.h"
#include "devices/mouse/halvorn_mouse_device.h"
#include "emulator/emulated_mouse.h"
#include "emulator/emulator_seam.h"
#include "tests/discovery/mouse_rows.h"
#include "tests/support/temp_folder.h"

// The mouse with its light thread's pass at the test's hand: each pass
// counts one tick, as the thread does when 2 ms have gone by.
class MouseUnderTest : public CHalvornMouseDevice {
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

class MouseDeviceTest : public ::testing::Test {
protected:
    explicit MouseDeviceTest(const MouseConfig& config = FakeIdMouseConfig()) : mouse(bus, config) {}
    void SetUp() override
    {
        SetDataFolderRoots(userRoot.Path().c_str(), L"");
        device.SetKeyCount(7);
        device.SetLedCount(6);
        device.SetModelFolder(L"mouse");
        device.SetProfileName(L"2026_12_17_06_00_00_000");
        device.SetConfigName(L"vomel_light");
        OpenCable();
    }
    void TearDown() override { SetDataFolderRoots(L"", L""); }

    void OpenCable()
    {
        CHidProtocol& channel = device.MainChannel();
        channel.Close();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, mouse.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
    }
    void OpenReceiver()
    {
        CHidProtocol& channel = device.MainChannel();
        channel.Close();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Receiver, mouse.ReceiverCommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_RECEIVER);
        channel.SetOpen(true);
    }
    // As at attach, without the light thread.
    void Attach()
    {
        device.InitDpiRanges();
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
    std::vector<uint8_t> CommandSequence() const
    {
        std::vector<uint8_t> commands;
        for (const WireRecord& record : bus.CommandLog()) {
            commands.push_back(record.Command);
        }
        return commands;
    }
    std::vector<uint8_t> KeyTable() const { return mouse.Memory(MOUSE_KEY_TABLE); }
    std::vector<uint8_t> Settings() const { return mouse.Memory(MOUSE_SETTINGS); }
    std::wstring ProfileFile() { return device.ProfileData().GetProfilePath().GetData(); }

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedMouse mouse;
    EmulatorSeamScope seam{bus};
    MouseUnderTest device;
};
