/*
 * Checks the settings record on its way to and from the emulated mouse: chunk sizes, offsets,
 * command order and results, over the cable and through the receiver. WriteProfileSettings takes
 * the light and the stages from the profile, so a test changes the profile first and then writes.
 * ReadSettingsBlock goes the other way: it reads the active profile's number, then that profile's
 * record, and updates the live light, the mirror and the saved profile. Tests that count commands
 * clear the log after Attach, which sends commands of its own.
 */
#include <fstream>
#include <iterator>

#include "tests/mouse/mouse_fixture.h"

namespace {

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;

std::string FileBytes(const std::wstring& path)
{
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string,
    // so a caller has to rule that out before comparing.
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class MouseSettingsTest : public MouseDeviceTest {
protected:
    void SetProfileLight(uint8_t mode, uint8_t speed)
    {
        LightInfoRecord light = device.ProfileData().GetLightInfo();
        light.mode = mode;
        light.speed = speed;
        device.ProfileData().SetLightInfo(light);
    }
    int Write(int profile = 0)
    {
        // The 0 and the 1 end up in bytes 0 and 59 of the record.
        return device.WriteProfileSettings(profile, 0, 1, SCREEN_WIDTH, SCREEN_HEIGHT);
    }
    // The record as the emulator holds it, from its memory.
    std::vector<uint8_t> Record(int profile) const
    {
        const std::vector<uint8_t> memory = Settings();
        // Records lie 128 bytes apart. A read-back takes 71 bytes of one, while a write covers
        // only the first 66.
        return std::vector<uint8_t>(memory.begin() + profile * 128, memory.begin() + profile * 128 + 71);
    }
};

TEST_F(MouseSettingsTest, TheRecordGoesToProfileTimes128In56And10ByteChunksOnTheCable)
{
    Attach();
    SetProfileLight(12, 1);
    bus.ClearCommandLog();
    ASSERT_EQ(Write(2), CMD_RESULT_OK);

    const std::vector<WireRecord> writes = Commands(CMD_WRITE_SETTINGS);
    // The 66 bytes go out as 56 and 10, and profile 2 starts at 2 * 128 = 256.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].Offset, 256);
    EXPECT_EQ(writes[0].Length, 56);
    EXPECT_EQ(writes[1].Offset, 256 + 56);
    EXPECT_EQ(writes[1].Length, 10);
    EXPECT_TRUE(writes[0].InSession && writes[1].InSession);

    const std::vector<uint8_t> record = Record(2);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 0) << "mode 12 is written as 0";
    EXPECT_EQ(record[3], 3) << "speed 1";
    EXPECT_EQ(record[12], 2) << "the default profile's active stage";
    // The default profile's stages 0 and 4: in use, 400 and 6400 DPI in 50-DPI steps, red and magenta.
    const std::vector<uint8_t> stage0 = {1, 0, 8, 0, 8, 0, 255, 0, 0};
    const std::vector<uint8_t> stage4 = {1, 0, 128, 0, 128, 0, 255, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 14, record.begin() + 23), stage0);
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 50, record.begin() + 59), stage4);
    EXPECT_EQ(record[59], 1);
    EXPECT_EQ(record[60] | record[61] << 8, SCREEN_WIDTH);
    EXPECT_EQ(record[62] | record[63] << 8, SCREEN_HEIGHT);
    EXPECT_EQ(record[64], 0) << "the selected correction entry is \"off\"";
    EXPECT_EQ(device.ProfileData().GetLightInfo().mode, 12) << "the profile keeps its mode";
    EXPECT_EQ(Settings()[256 + 66], 0) << "bytes 66-70 are not written";
}

TEST_F(MouseSettingsTest, ThroughTheReceiverTheRecordGoesIn24ByteChunksEachAfterTheReachQuery)
{
    OpenReceiver();
    Attach();
    SetProfileLight(3, 0);
    bus.ClearCommandLog();
    ASSERT_EQ(Write(0), CMD_RESULT_OK);

    // The query comes before each command but not before each chunk: the three settings writes
    // carry one record and follow a single query.
    const std::vector<uint8_t> expected = {CMD_QUERY_WIRELESS_ONLINE, CMD_BEGIN_SESSION,
                                           CMD_QUERY_WIRELESS_ONLINE, CMD_WRITE_SETTINGS,
                                           CMD_WRITE_SETTINGS,        CMD_WRITE_SETTINGS,
                                           CMD_QUERY_WIRELESS_ONLINE, CMD_END_SESSION};
    EXPECT_EQ(CommandSequence(), expected);
    const std::vector<WireRecord> writes = Commands(CMD_WRITE_SETTINGS);
    ASSERT_EQ(writes.size(), 3u);
    // 24 + 24 + 18 makes the same 66 bytes as on the cable.
    const int lengths[] = {24, 24, 18};
    for (size_t chunk = 0; chunk < 3; ++chunk) {
        EXPECT_EQ(writes[chunk].Length, lengths[chunk]);
        EXPECT_EQ(writes[chunk].Offset, chunk * 24);
    }
    const std::vector<uint8_t> record = Record(0);
    EXPECT_EQ(record[1], 3);
    EXPECT_EQ(record[3], 4) << "speed 0";
    EXPECT_EQ(record[60] | record[61] << 8, SCREEN_WIDTH);
}

TEST_F(MouseSettingsTest, AnUnreachableMouseGetsOnlyTheReachQuery)
{
    OpenReceiver();
    Attach();
    const std::vector<uint8_t> before = Settings();
    mouse.SetReachable(false);
    bus.ClearCommandLog();
    EXPECT_EQ(Write(0), CMD_RESULT_NO_REPLY);
    // The first query finds the mouse out of reach and ends the write there: no session is begun,
    // so none has to be ended.
    EXPECT_EQ(CommandSequence(), std::vector<uint8_t>{CMD_QUERY_WIRELESS_ONLINE});
    EXPECT_EQ(Settings(), before);

    bus.ClearCommandLog();
    EXPECT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_NO_REPLY);
    EXPECT_EQ(CommandSequence(), std::vector<uint8_t>{CMD_QUERY_WIRELESS_ONLINE});
    int profile = -1;
    bus.ClearCommandLog();
    EXPECT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_NO_REPLY);
    EXPECT_EQ(CommandSequence(), std::vector<uint8_t>{CMD_QUERY_WIRELESS_ONLINE});
}

TEST_F(MouseSettingsTest, AKeyWriteThroughTheReceiverAsksBeforeEveryCommand)
{
    OpenReceiver();
    Attach();
    bus.ClearCommandLog();
    ASSERT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);
    const std::vector<uint8_t> sequence = CommandSequence();
    ASSERT_FALSE(sequence.empty());
    for (size_t index = 0; index < sequence.size(); ++index) {
        if (sequence[index] == CMD_QUERY_WIRELESS_ONLINE) {
            continue;
        }
        // Two equal commands in a row count as chunks of one write and need no query in between;
        // any other command must directly follow a query. At index 0 only the query itself passes,
        // since nothing stands before it.
        const bool chunkOfAWrite = index > 0 && sequence[index - 1] == sequence[index];
        EXPECT_TRUE(chunkOfAWrite || (index > 0 && sequence[index - 1] == CMD_QUERY_WIRELESS_ONLINE))
            << "command " << int(sequence[index]) << " at " << index;
    }
    EXPECT_EQ(Commands(CMD_WRITE_KEY_TABLE).size(), 2u) << "48 bytes in 24-byte chunks";
}

TEST_F(MouseSettingsTest, AFailedSettingsWriteIsReportedAndTheSessionStillEnds)
{
    Attach();
    // Report 1 is the second chunk: the first 56 bytes have gone out and the session is open when
    // the failure comes.
    bus.InjectFault({CMD_WRITE_SETTINGS, 1, FaultKind::StatusFailed});
    const int endsBefore = mouse.Counters().SessionEnds;
    EXPECT_EQ(Write(0), CMD_RESULT_STATUS_FF);
    EXPECT_EQ(mouse.Counters().SessionEnds, endsBefore + 1);
}

TEST_F(MouseSettingsTest, AClosedChannelBuildsTheRecordAndSendsNothing)
{
    Attach();
    device.MainChannel().SetOpen(false);
    bus.ClearCommandLog();
    // Unlike a key write, which returns CMD_RESULT_NO_REPLY on a closed channel, a settings write
    // returns CMD_RESULT_OK.
    EXPECT_EQ(Write(0), CMD_RESULT_OK);
    EXPECT_TRUE(bus.CommandLog().empty());
}

TEST_F(MouseSettingsTest, TheActiveProfilesRecordIsReadIntoTheLiveStateAndTheDocument)
{
    Attach();
    // Byte 0 of the settings memory holds the active profile's number; 2 leads to the record at
    // 256.
    mouse.SetMemory(MOUSE_SETTINGS, 0, {2});
    // Byte 3 holds slowness 1, so the speed is 4 - 1 = 3; byte 5 is colorful and byte 12 the
    // active stage.
    mouse.SetMemory(MOUSE_SETTINGS, 256, {0, 4, 2, 1, 0, 1, 0x40, 0x50, 0x60, 0, 0, 0, 3});
    device.MainChannel().SetLightSync(true);
    bus.ClearCommandLog();
    int profile = -1;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    EXPECT_EQ(profile, 2);
    EXPECT_FALSE(device.MainChannel().IsLightSync()) << "a read-back ends the light sync";

    const std::vector<WireRecord> reads = Commands(CMD_READ_SETTINGS);
    ASSERT_EQ(reads.size(), 3u) << "1 byte, then 71 as 56 + 15";
    EXPECT_EQ(reads[0].Offset, 0);
    EXPECT_EQ(reads[0].Length, 1);
    EXPECT_EQ(reads[1].Offset, 256);
    EXPECT_EQ(reads[1].Length, 56);
    EXPECT_EQ(reads[2].Length, 15);

    const LightInfoRecord live = device.GetLightState();
    EXPECT_EQ(live.mode, 4);
    EXPECT_EQ(live.brightness, 2);
    EXPECT_EQ(live.speed, 3);
    EXPECT_EQ(live.colorful, 1);
    EXPECT_EQ(live.red, 0x40);
    EXPECT_EQ(live.green, 0x50);
    EXPECT_EQ(live.blue, 0x60);
    const MouseSettingsMirror mirror = device.GetSettingsMirror();
    EXPECT_EQ(mirror.profile, 2);
    EXPECT_EQ(mirror.light.mode, 4);
    EXPECT_EQ(mirror.light.speed, 3);
    EXPECT_EQ(device.GetSettingsCopy().Bytes[12], 3);

    // A second object loads the file, so the values checked here come from disk and not from the
    // device's memory.
    CMouseProfiledata saved;
    saved.LoadDevice(ProfileFile().c_str());
    EXPECT_EQ(saved.GetLightInfo().mode, 4);
    EXPECT_EQ(saved.GetLightInfo().speed, 3);
    saved.GetDpiStages();
    EXPECT_EQ(saved.GetActiveStage(), 3);
}

TEST_F(MouseSettingsTest, AFailedSecondReadLeavesTheDocumentByteForByte)
{
    Attach();
    int profile = -1;
    // This good read leaves a known document and live light to compare with.
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    const std::string before = FileBytes(ProfileFile());
    ASSERT_FALSE(before.empty());
    const LightInfoRecord live = device.GetLightState();

    mouse.SetMemory(MOUSE_SETTINGS, 0, {1, 7, 0, 0});
    bus.ClearFaults();
    // Report 1 is the read of the record. The read of the profile number before it still succeeds,
    // so the failure falls between the two, and neither the file nor the live light may change.
    bus.InjectFault({CMD_READ_SETTINGS, 1, FaultKind::NoReply});
    bus.ClearCommandLog();
    EXPECT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_NO_REPLY);
    EXPECT_EQ(FileBytes(ProfileFile()), before);
    EXPECT_EQ(device.GetLightState().mode, live.mode);
}

TEST_F(MouseSettingsTest, AClosedChannelReadsNothingAndGivesTheLastProfile)
{
    Attach();
    mouse.SetMemory(MOUSE_SETTINGS, 0, {3});
    int profile = -1;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    ASSERT_EQ(profile, 3);
    device.MainChannel().SetOpen(false);
    bus.ClearCommandLog();
    // Set back to -1 so that the 3 can come only from what the device remembers of the last read.
    profile = -1;
    EXPECT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    EXPECT_EQ(profile, 3);
    EXPECT_TRUE(bus.CommandLog().empty());
}

TEST_F(MouseSettingsTest, ADeviceSpeedByteAbove4ReadsAsSpeed0)
{
    Attach();
    // Slowness 7 is past the range and gives the slowest speed, 0, while brightness 9 is cut to 4.
    mouse.SetMemory(MOUSE_SETTINGS, 0, {0, 2, 9, 7});
    int profile = -1;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    EXPECT_EQ(device.GetLightState().speed, 0);
    EXPECT_EQ(device.GetLightState().brightness, 4);
}

}  // namespace
