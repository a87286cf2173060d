#pragma once
// The image uploads on the emulated keyboard's firmware: the keyboard class
// itself, and a test mouse that calls the uploads as its class does, each on
// the cable or through the receiver, with the documents in a temporary data
// folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/data_folders.h"
#include "devices/images/image_upload.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "tests/support/temp_folder.h"

// A mouse as its device class calls the uploads: its main channel, its data
// folder and the device information it keeps.
struct TestMouse {
    CHidProtocol channel;
    CDuiString folder;
    DeviceInfo info;

    int UploadMacros() { return UploadMacroImage(channel, folder, info, ReachGuard::AskReceiver); }
    int UploadShootData() { return UploadShootImage(channel, folder, ReachGuard::AskReceiver); }
};

// {"Action": "down", "Button": 4, "Type": 1, "Delay": "10"} count times.
std::string PressEvents(size_t count);

class ImageUploadTest : public ::testing::Test {
protected:
    explicit ImageUploadTest(const KeyboardConfig& config = KeyboardConfig()) : emulated(bus, config) {}
    void SetUp() override;
    void TearDown() override { SetDataFolderRoots(L"", L""); }

    // Opens the channel on the link and forgets the wire so far.
    void Open(CHidProtocol& channel, ChannelLink link);
    // "macro.config" listing the ids, in order.
    void WriteMacroList(const std::vector<std::string>& ids);
    // "<id>.mac" holding the events (a JSON array's elements).
    void WriteMacro(const std::string& id, const std::string& events);
    // "ShootData_<gun>.Shoot" for the four guns, each of `events` events.
    void WriteGuns(size_t events);

    // The commands on the wire in order, a command's run of chunks once.
    std::vector<int> CommandSequence() const;
    // The payload lengths of the command's reports, in order.
    std::vector<int> ChunkLengths(uint8_t command) const;
    // The first `size` bytes of a firmware region.
    std::vector<uint8_t> Memory(const char* region, size_t size) const;

    TempFolder userRoot;
    DeviceEmulator bus;
    EmulatedKeyboard emulated;
    EmulatorSeamScope seam{bus};
    CHalvornKeyboardDevice keyboard;
    TestMouse mouse;
    CDuiString folder;
};
