#include <gtest/gtest.h>

#include <cstring>

#include "tests/hid_protocol/channel_fixture.h"
#include "tests/support/debug_log_capture.h"

TEST_F(ChannelTest, BeginSessionFrameCarriesChecksumOne)
{
    Open(Link::Cable);
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    const std::vector<WireRecord> log = bus.CommandLog();
    ASSERT_EQ(log.size(), 1u);
    std::vector<uint8_t> expected(64, 0);
    expected[0] = 0x04;
    expected[1] = 0x01;
    expected[3] = 0x01;
    EXPECT_EQ(log[0].Report, expected);
    EXPECT_TRUE(log[0].ChecksumValid);
    EXPECT_TRUE(log[0].PaddingValid);
}

TEST_F(ChannelTest, WriteChecksumsThePayloadAndPutsTheOffsetHighByteInByteSix)
{
    Open(Link::Cable);
    const std::vector<uint8_t> bytes = Pattern(21, 0xC0);
    ASSERT_EQ(channel.WriteSettings(bytes.data(), 21, 300), CMD_RESULT_OK);
    const std::vector<WireRecord> log = Reports(CMD_WRITE_SETTINGS);
    ASSERT_EQ(log.size(), 1u);
    const std::vector<uint8_t>& report = log[0].Report;
    unsigned sum = 0;
    for (size_t index = 3; index < 64; ++index) {
        sum += report[index];
    }
    EXPECT_EQ(report[1] | report[2] << 8, static_cast<int>(sum & 0xFFFF));
    EXPECT_EQ(report[4], 21);
    EXPECT_EQ(report[5], 300 & 0xFF);
    EXPECT_EQ(report[6], 300 >> 8);
    EXPECT_TRUE(log[0].ChecksumValid);
    EXPECT_TRUE(log[0].PaddingValid);
    const std::vector<uint8_t> memory = keyboard.Memory(KEYBOARD_SETTINGS);
    EXPECT_EQ(std::vector<uint8_t>(memory.begin() + 300, memory.begin() + 321), bytes);
}

namespace {

struct ChunkCase {
    const char* Name;
    Link Via;
    uint8_t Command;
    std::function<int(CHidProtocol&)> Run;
    std::vector<int> Lengths;
    std::vector<int> Offsets;
};

std::vector<int> Steps(int count, int step)
{
    std::vector<int> values;
    for (int index = 0; index < count; ++index) {
        values.push_back(index * step);
    }
    return values;
}

}  // namespace

TEST_F(ChannelTest, CommandsAreCutAtTheChunkSizeOfTheirLink)
{
    static const std::vector<uint8_t> image(120, 0x5A);
    static const std::vector<uint8_t> table(384, 0x21);
    static DeviceInfo info;
    static BYTE buffer[512];
    const ChunkCase cases[] = {
        {"device info, cable", Link::Cable, CMD_READ_DEVICE_INFO,
         [](CHidProtocol& c) { return c.ReadDeviceInfo(info); }, {34}, {0}},
        {"device info, receiver", Link::Receiver, CMD_READ_DEVICE_INFO,
         [](CHidProtocol& c) { return c.ReadDeviceInfo(info); }, {24, 10}, {0, 24}},
        {"key table 384, cable", Link::Cable, CMD_WRITE_KEY_TABLE,
         [](CHidProtocol& c) { c.SetConfigSize(384); return c.WriteKeyTable(table.data(), 0); },
         {56, 56, 56, 56, 56, 56, 48}, Steps(7, 56)},
        {"key table 384 read, receiver", Link::Receiver, CMD_READ_KEY_TABLE,
         [](CHidProtocol& c) { c.SetConfigSize(384); return c.ReadKeyTable(buffer); },
         std::vector<int>(16, 24), Steps(16, 24)},
        {"LED map 384/3, cable", Link::Cable, CMD_READ_LED_MAP,
         [](CHidProtocol& c) { c.SetConfigSize(384); return c.ReadLedMap(buffer); },
         {56, 56, 16}, {0, 56, 112}},
        {"shoot data, cable", Link::Cable, CMD_WRITE_SHOOT_DATA,
         [](CHidProtocol& c) { return c.WriteShootData(image.data(), 120); }, {56, 56, 8}, {0, 56, 112}},
        {"colour table group 2, receiver", Link::Receiver, CMD_WRITE_COLOR_TABLE,
         [](CHidProtocol& c) { return c.WriteColorTable(image.data(), 48, 2, 512); }, {24, 24},
         {1024, 1048}},
        {"status, cable", Link::Cable, CMD_READ_STATUS,
         [](CHidProtocol& c) { return c.ReadStatus(buffer, 6, 0); }, {6}, {0}},
    };
    for (const ChunkCase& item : cases) {
        SCOPED_TRACE(item.Name);
        Open(item.Via);
        ASSERT_EQ(item.Run(channel), CMD_RESULT_OK);
        std::vector<int> lengths;
        std::vector<int> offsets;
        for (const WireRecord& record : Reports(item.Command)) {
            lengths.push_back(record.Length);
            offsets.push_back(record.Offset);
            EXPECT_TRUE(record.ChecksumValid);
            EXPECT_TRUE(record.PaddingValid);
        }
        EXPECT_EQ(lengths, item.Lengths);
        EXPECT_EQ(offsets, item.Offsets);
        channel.CloseLink(ChannelLink::Cable);
        channel.CloseLink(ChannelLink::Receiver);
    }
}

// Shooting patterns go out in chunks of 56 whatever the link, and the
// receiver carries them so, though it takes 24 payload bytes a report else.
TEST_F(ChannelTest, ShootDataKeepsItsChunksOf56OnTheReceiver)
{
    Open(Link::Receiver);
    const std::vector<uint8_t> image(120, 0x5A);
    EXPECT_EQ(channel.WriteShootData(image.data(), 120), CMD_RESULT_OK);
    std::vector<int> lengths;
    for (const WireRecord& record : Reports(CMD_WRITE_SHOOT_DATA)) {
        lengths.push_back(record.Length);
    }
    EXPECT_EQ(lengths, (std::vector<int>{56, 56, 8}));
    EXPECT_EQ(keyboard.Counters().ReceiverRefusals, 0);
}

TEST_F(ChannelTest, ReadsCopyEachChunkToItsPlace)
{
    Open(Link::Receiver);
    ASSERT_TRUE(channel.SetConfigSize(3 * keyboard.Config().KeyCount));
    std::vector<uint8_t> table(512, 0xEE);
    ASSERT_EQ(channel.ReadKeyTable(table.data()), CMD_RESULT_OK);
    const std::vector<uint8_t> device = keyboard.Memory(KEYBOARD_KEY_TABLE);
    EXPECT_EQ(std::vector<uint8_t>(table.begin(), table.begin() + 390), device);
    EXPECT_EQ(table[390], 0xEE);

    DeviceInfo info;
    ASSERT_EQ(channel.ReadDeviceInfo(info), CMD_RESULT_OK);
    EXPECT_EQ(info.KeyCount(), keyboard.Config().KeyCount);
    EXPECT_EQ(info.MacroUnits(), keyboard.Config().MacroUnits);
}

TEST_F(ChannelTest, ConfigSizeAbove512IsRefused)
{
    EXPECT_FALSE(channel.SetConfigSize(513));
    EXPECT_EQ(channel.ConfigSize(), 512);
    EXPECT_TRUE(channel.SetConfigSize(390));
    EXPECT_EQ(channel.ConfigSize(), 390);
}

TEST_F(ChannelTest, ConnectionTypePicksLinkChunkAndTimeout)
{
    EXPECT_EQ(channel.ChunkSize(), RECEIVER_CHUNK_SIZE);
    EXPECT_FALSE(channel.IsWireless());
    Open(Link::Receiver);
    EXPECT_TRUE(channel.IsWireless());
    EXPECT_EQ(channel.ChunkSize(), 24);
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    Open(Link::Cable);
    EXPECT_EQ(channel.ChunkSize(), 56);
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    bus.ClearCommandLog();
    ASSERT_EQ(channel.EndSession(), CMD_RESULT_OK);
    channel.SetConnectionType(CONNECTION_TYPE_RECEIVER);
    ASSERT_EQ(channel.EndSession(), CMD_RESULT_OK);
    const std::vector<WireRecord> log = bus.CommandLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].Link, keyboard.CommandPath());
    EXPECT_EQ(log[0].WriteTimeoutMs, 1000u);
    EXPECT_EQ(log[0].ReadTimeoutMs, 1000u);
    EXPECT_EQ(log[1].Link, keyboard.ReceiverCommandPath());
    EXPECT_EQ(log[1].WriteTimeoutMs, 5000u);
    EXPECT_EQ(log[1].ReadTimeoutMs, 5000u);
}

TEST_F(ChannelTest, ExchangeWritesTwoDebugBlocksInTheFirmwareLayout)
{
    Open(Link::Cable);
    DebugLogCapture capture;
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    const std::vector<std::wstring> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], L"命令");
    EXPECT_EQ(lines[1], L"04 01 00 01   00 00 00 00   00 00 00 00   00 00 00 00  "
                        L"00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00");
    EXPECT_EQ(lines[2], L"00 00 00 00   00 00 00 00   00 00 00 00   00 00 00 00  "
                        L"00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00");
    EXPECT_EQ(lines[3], L"返回");
    EXPECT_EQ(lines[4].substr(0, 11), L"04 00 00 01");
}

TEST_F(ChannelTest, StatusReadCopiesTheAskedBytesAndClampsToOneReport)
{
    Open(Link::Cable);
    keyboard.SetMemory(KEYBOARD_STATUS, 0, {77, 1, 9, 0, 5, 2});
    BYTE status[64];
    std::memset(status, 0xEE, sizeof(status));
    ASSERT_EQ(channel.ReadStatus(status, 6, 0), CMD_RESULT_OK);
    EXPECT_EQ(std::vector<uint8_t>(status, status + 6), (std::vector<uint8_t>{77, 1, 9, 0, 5, 2}));
    EXPECT_EQ(status[6], 0xEE);
    bus.ClearCommandLog();
    channel.ReadStatus(status, 60, 0);
    ASSERT_EQ(bus.CommandLog().size(), 1u);
    EXPECT_EQ(bus.CommandLog()[0].Length, 56);
}

TEST_F(ChannelTest, ColourTableLandsAtGroupTimesStrideAndAWrappingOffsetIsRefused)
{
    Open(Link::Cable);
    const std::vector<uint8_t> colours = Pattern(390, 3);
    ASSERT_EQ(channel.WriteColorTable(colours.data(), 390, 3, 512), CMD_RESULT_OK);
    const std::vector<uint8_t> memory = keyboard.Memory(KEYBOARD_COLOR_TABLES);
    EXPECT_EQ(std::vector<uint8_t>(memory.begin() + 1536, memory.begin() + 1536 + 390), colours);
    bus.ClearCommandLog();
    EXPECT_EQ(channel.WriteColorTable(colours.data(), 390, 128, 512), CMD_RESULT_WRITE_FAILED);
    const std::vector<uint8_t> longTable(1024, 1);
    EXPECT_EQ(channel.WriteColorTable(longTable.data(), 1024, 127, 512), CMD_RESULT_WRITE_FAILED);
    EXPECT_TRUE(bus.CommandLog().empty());
}
