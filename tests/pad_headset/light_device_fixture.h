/*
 * Runs a light device class against an emulated device on an in-memory bus, so tests can look at
 * both ends of the link. SetUp points the data folders at a temporary root, configures the device
 * and opens its cable channel; TearDown stops the light thread before it clears the folder roots.
 * Tests act on the device and read the results from the bus's command log, the emulated device or
 * the recorded power reports.
 */
#pragma once
// The mouse pad and the headset device classes on their emulated devices
// (fake ids), with user data in a temporary folder and the shipped default
// documents beside the test exe.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/data_folders.h"
#include "devices/headset/halvorn_hs6533_device.h"
#include "devices/pad/halvorn_mouse_pad_device.h"
#include "emulator/emulated_headset.h"
#include "emulator/emulated_pad.h"
#include "emulator/emulator_seam.h"
#include "tests/discovery/pad_headset_rows.h"
#include "tests/support/temp_folder.h"

// What a power indicator is shown.
class RecordingPowerView : public IDevicePowerView {
public:
    void SetDeviceType(int type, int /*unused*/) override { deviceType = type; }
    void SetPowerVisible(bool /*visible*/) override {}
    void ShowPowerReport(const uint8_t* bytes, int length) override
    {
        // Copies the bytes, so a test can compare them after the call has returned, whatever the
        // caller does with its buffer.
        reports.emplace_back(bytes, bytes + length);
    }
    int deviceType = 0;
    std::vector<std::vector<uint8_t>> reports;
};

// The light pass at the test's hand: each pass counts one tick.
template <typename Device>
class PassDriven : public Device {
public:
    void RunLightPasses(int passes)
    {
        for (int pass = 0; pass < passes; ++pass) {
            m_pacer.CountTick(LightTickRule::EveryPass, 0);
            // The base class depends on the template parameter, so the inherited method is found
            // only through this.
            this->RunLightPass(m_pacer);
        }
    }

private:
    // Kept between calls, so ticks add up over several RunLightPasses calls.
    LightPacer m_pacer;
};

template <typename Device, typename Emulated>
class LightDeviceTest : public ::testing::Test {
protected:
    LightDeviceTest(uint16_t productId, const wchar_t* folder, int ledCount)
        : emulated(bus, FakeLightDeviceIds(productId, L"7&fake&0")), m_folder(folder), m_ledCount(ledCount)
    {
    }
    void SetUp() override
    {
        SetDataFolderRoots(userRoot.Path().c_str(), L"");
        device.SetLedCount(m_ledCount);
        device.SetModelFolder(m_folder.c_str());
        device.SetProfileName(L"2026_12_17_05_00_00_000");
        device.SetConfigName(L"vomel_light");
        device.SetPowerControl(&power);
        // Comes last, when the folders, names and power control are already set.
        OpenCable();
    }
    void TearDown() override
    {
        // The thread works on the device, so it must end before the folder roots change and before
        // the members are destroyed.
        device.StopLightThread();
        SetDataFolderRoots(L"", L"");
    }
    void OpenCable()
    {
        CHidProtocol& channel = device.MainChannel();
        ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, emulated.CommandPath().c_str()));
        channel.SetConnectionType(CONNECTION_TYPE_CABLE);
        channel.SetOpen(true);
    }
    // Copies the logged records with this command byte, in log order.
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

    // Declaration order matters: emulated is constructed on bus, and seam refers to it too.
    // Members are destroyed in reverse, so device goes before the power view, the seam and the bus
    // it was using.
    TempFolder userRoot;
    DeviceEmulator bus;
    Emulated emulated;
    EmulatorSeamScope seam{bus};
    RecordingPowerView power;
    PassDriven<Device> device;

private:
    std::wstring m_folder;
    int m_ledCount;
};

class PadTest : public LightDeviceTest<CHalvornMousePadDevice, EmulatedPad> {
protected:
    PadTest() : LightDeviceTest(FAKE_PAD_PRODUCT_ID, L"MousePad", 15) {}
};

class HeadsetTest : public LightDeviceTest<CHalvornHS6533Device, EmulatedHeadset> {
protected:
    HeadsetTest() : LightDeviceTest(FAKE_HEADSET_PRODUCT_ID, L"HD", 13) {}
};
