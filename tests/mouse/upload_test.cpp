/*
 * Takes macro and shooting-pattern files from disk through the device's upload calls to an
 * emulated mouse, first over the cable and then through the receiver. SetUp writes one macro and
 * four pattern files before a test attaches the device. The tests then check the return codes, the
 * images the mouse assembled and the record lengths in the bus's command log.
 */
#include <fstream>

#include "tests/mouse/mouse_fixture.h"

namespace {

void WriteText(const std::wstring& path, const std::string& text)
{
    std::ofstream file(path.c_str(), std::ios::binary);
    file << text;
}

class MouseUploadTest : public MouseDeviceTest {
protected:
    void SetUp() override
    {
        MouseDeviceTest::SetUp();
        const std::wstring folder = device.GetUserDataFolder().GetData();
        CreateDirectoryW(folder.c_str(), nullptr);
        WriteText(folder + L"macro.config", R"({"MacroInfo": [{"MacroName": "m", "Guid": "first"}]})");
        // The file's stem equals the Guid in the macro list, so change the two together. The two
        // Press events give the entry size of 2 that the cable test expects.
        WriteText(folder + L"first.mac", R"({"Events": [)" + Press + "," + Press + "]}");
        for (int gun = 0; gun < 4; ++gun) {
            WriteText(folder + L"ShootData_" + std::to_wstring(gun) + L".Shoot", R"({"Events": [)" + Press + "]}");
        }
    }
    std::vector<int> ChunkLengths(uint8_t command) const
    {
        std::vector<int> lengths;
        for (const WireRecord& record : Commands(command)) {
            lengths.push_back(record.Length);
        }
        return lengths;
    }

    const std::string Press = R"({"Action": "down", "Button": 4, "Type": 1, "Delay": "10"})";
};

TEST_F(MouseUploadTest, MacrosAndShootingPatternsReachTheMouseOnItsCable)
{
    Attach();
    ASSERT_EQ(device.UploadMacros(), 0);
    ASSERT_EQ(device.UploadShootData(), 0);
    const ParsedMacroImage macros = mouse.MacroImage();
    ASSERT_TRUE(macros.Valid);
    ASSERT_EQ(macros.Entries.size(), 1u);
    EXPECT_EQ(macros.Entries[0].size(), 2u);
    const ParsedMacroImage guns = mouse.ShootImage();
    ASSERT_TRUE(guns.Valid);
    EXPECT_EQ(guns.Entries.size(), 4u);
}

TEST_F(MouseUploadTest, ThroughTheReceiverMacrosGoIn24ByteChunksAndPatternsIn56)
{
    OpenReceiver();
    Attach();
    // Drops the traffic of attaching, so that the lengths read below belong to the two uploads.
    bus.ClearCommandLog();
    ASSERT_EQ(device.UploadMacros(), 0);
    ASSERT_EQ(device.UploadShootData(), 0);
    EXPECT_TRUE(mouse.MacroImage().Valid);
    EXPECT_TRUE(mouse.ShootImage().Valid);
    for (const int length : ChunkLengths(CMD_WRITE_MACROS)) {
        EXPECT_LE(length, 24);
    }
    EXPECT_EQ(ChunkLengths(CMD_WRITE_SHOOT_DATA).front(), 56);
    EXPECT_FALSE(Commands(CMD_QUERY_WIRELESS_ONLINE).empty()) << "each behind the reach query";

    // Out of reach, both uploads return -1 and the log may hold reach queries but no write
    // command.
    mouse.SetReachable(false);
    bus.ClearCommandLog();
    EXPECT_EQ(device.UploadMacros(), -1);
    EXPECT_EQ(device.UploadShootData(), -1);
    for (const WireRecord& record : bus.CommandLog()) {
        EXPECT_EQ(record.Command, CMD_QUERY_WIRELESS_ONLINE);
    }
}

}  // namespace
