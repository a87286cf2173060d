// The settings block against the emulated pad: where it is read and written,
// what a failed read leaves, and the device's own bytes across a light change.

#include "device_link/command_report.h"
#include "tests/pad_headset/light_device_fixture.h"

namespace {

// Record bytes 4 and 9-20 as the device keeps them, the rest the light's.
std::vector<uint8_t> DeviceRecord(uint8_t mode, uint8_t deviceSpeed, uint8_t seed)
{
    // Byte 0 stays zero in this helper. The number of the profile in use is put there by
    // SetCurrentProfile instead.
    std::vector<uint8_t> record(LIGHT_DEVICE_RECORD_SIZE, 0);
    record[1] = mode;
    record[2] = 3;
    record[3] = deviceSpeed;
    record[4] = seed;
    record[5] = 1;
    record[6] = 0x10;
    record[7] = 0x20;
    record[8] = 0x30;
    // Each tail byte is the seed plus its own position, so a byte copied to the wrong place or
    // from another record shows up. Seed 0x40 gives 0x54 at byte 20.
    for (size_t byte = 9; byte < record.size(); ++byte) {
        record[byte] = static_cast<uint8_t>(seed + byte);
    }
    return record;
}

// The level, colourful flag and colours all differ from those in DeviceRecord (2 against 3, 0
// against 1, 0xA0 against 0x10), so a check on one byte tells whether the host or the device
// supplied it.
LightInfoRecord Light(uint8_t mode, uint8_t speed)
{
    LightInfoRecord light = {};
    light.mode = mode;
    light.brightness = 2;
    light.speed = speed;
    light.colorful = 0;
    light.red = 0xA0;
    light.green = 0xB0;
    light.blue = 0xC0;
    return light;
}

// Takes a copy, so the snapshot stays as it was when the device object reads into its block again.
std::vector<uint8_t> BlockBytes(const LightSettingsBlock& block)
{
    return std::vector<uint8_t>(block.bytes, block.bytes + LIGHT_SETTINGS_BLOCK_SIZE);
}

}  // namespace

TEST_F(PadTest, ProfileTwoIsReadAtFiftyAndWrittenAtZeroWithItsNumber)
{
    emulated.SetCurrentProfile(2);
    emulated.SetRecord(2, DeviceRecord(4, 3, 0x50));
    int profile = -1;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    EXPECT_EQ(profile, 2);
    const std::vector<WireRecord> reads = Commands(CMD_READ_SETTINGS);
    // One read takes two reports: a single byte at offset 0 gives the profile in use, and that
    // number picks the offset of the 26-byte window that follows.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].Offset, 0);
    EXPECT_EQ(reads[0].Length, 1);
    EXPECT_EQ(reads[1].Offset, 50);
    EXPECT_EQ(reads[1].Length, 26);
    // The record holds speed 3 but the block answers 1. The device counts speed the other way
    // round: the pairs in these tests fit 4 minus the speed, so 4 - 3 = 1 here and 4 - 4 = 0 for
    // the light changes below.
    EXPECT_EQ(device.GetSettingsBlock().Speed(), 1);

    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), CMD_RESULT_OK);
    const std::vector<WireRecord> writes = Commands(CMD_WRITE_SETTINGS);
    ASSERT_EQ(writes.size(), 1u);
    // The write goes to offset 0 whatever the profile. Byte 0 of the payload, not the offset, says
    // that the data belong to profile 2.
    EXPECT_EQ(writes[0].Offset, 0);
    EXPECT_EQ(writes[0].Length, 21);
    EXPECT_TRUE(writes[0].InSession);
    EXPECT_EQ(writes[0].Payload[0], 2);
    // The speed is turned back on the way out, so an untouched setting returns to the device as
    // the 3 it came as.
    EXPECT_EQ(writes[0].Payload[3], 3);
    EXPECT_EQ(emulated.SessionEnds(), 1);
}

TEST_F(PadTest, ModeTwelveGoesOutAsZeroAndSpeedOneAsThree)
{
    device.LoadProfile();
    int profile = 0;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    device.SetLightState(Light(12, 1));
    device.ApplyLightSettings();
    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), CMD_RESULT_OK);
    const std::vector<uint8_t> record = emulated.Record(0);
    EXPECT_EQ(record[1], 0);
    EXPECT_EQ(record[3], 3);
    // Mode 12 and speed 1 are translated only in the outgoing bytes. The block keeps the host's
    // values, and these are also what the profile file must hold.
    EXPECT_EQ(device.GetSettingsBlock().Mode(), 12);
    EXPECT_EQ(device.GetSettingsBlock().Speed(), 1);
    ASSERT_TRUE(device.SaveProfile());
    // A second object loads the file, so the values checked have been through the disk and not
    // just through the memory of the device object.
    CBasicProfiledata stored;
    stored.LoadDevice(device.GetProfilePath());
    EXPECT_EQ(stored.GetLightInfo().mode, 12);
    EXPECT_EQ(stored.GetLightInfo().speed, 1);
}

// One row per fault: which settings read it hits, how it fails and the result the caller must get.
struct FailedReadCase {
    int failingReport;  // among the settings reads: 0 the profile byte, 1 the window
    FaultKind kind;
    int result;
};

class PadFailedReadTest : public PadTest, public ::testing::WithParamInterface<FailedReadCase> {};

TEST_P(PadFailedReadTest, KeepsTheBlockAndItsProfile)
{
    emulated.SetCurrentProfile(1);
    emulated.SetRecord(1, DeviceRecord(2, 1, 0x20));
    int profile = -1;
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    const std::vector<uint8_t> before = BlockBytes(device.GetSettingsBlock());

    // Another profile with another record is now current, so anything taken over from the failed
    // read would change the number or the bytes compared below.
    emulated.SetCurrentProfile(3);
    emulated.SetRecord(3, DeviceRecord(7, 0, 0x70));
    // The first, successful read used up settings reports 0 and 1, so the second read is made of
    // reports 2 and 3.
    bus.InjectFault({CMD_READ_SETTINGS, GetParam().failingReport + 2, GetParam().kind});
    profile = -1;
    EXPECT_EQ(device.ReadSettingsBlock(profile), GetParam().result);
    // The number is handed out even though the read fails, and it is that of the block still held:
    // 1, neither the -1 put in nor the 3 now current.
    EXPECT_EQ(profile, 1);
    EXPECT_EQ(BlockBytes(device.GetSettingsBlock()), before);
}

// When the window read fails, the profile byte has already come back as 3. Those rows show that
// the new number is not kept without its bytes.
INSTANTIATE_TEST_SUITE_P(Table, PadFailedReadTest,
                         ::testing::Values(FailedReadCase{1, FaultKind::NoReply, CMD_RESULT_NO_REPLY},
                                           FailedReadCase{0, FaultKind::NoReply, CMD_RESULT_NO_REPLY},
                                           FailedReadCase{1, FaultKind::StatusRefused,
                                                          CMD_RESULT_STATUS_FE}));

TEST_F(PadTest, ClosedChannelReadsNothingAndKeepsTheBlock)
{
    device.MainChannel().SetOpen(false);
    int profile = -1;
    EXPECT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_NO_REPLY);
    // With no block read yet the number comes back as 0, so a caller has to look at the result or
    // IsSettingsBlockRead to tell this from profile 0.
    EXPECT_EQ(profile, 0);
    EXPECT_FALSE(device.IsSettingsBlockRead());
    EXPECT_TRUE(Commands(CMD_READ_SETTINGS).empty());
}

TEST_F(PadTest, FirstLightChangeAfterComingOnlineCarriesTheDevicesBytes)
{
    emulated.SetCurrentProfile(3);
    const std::vector<uint8_t> deviceRecord = DeviceRecord(2, 2, 0x60);
    emulated.SetRecord(3, deviceRecord);
    // Attaching reads the device's block. Without that the light change below would have no device
    // bytes to carry.
    device.OnDeviceAttached();
    device.SetLightState(Light(3, 4));
    device.ApplyLightSettings();
    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), CMD_RESULT_OK);

    // The device was on profile 3, but writes go to offset 0, so the outcome is found in record 0
    // with the 3 in its first byte.
    const std::vector<uint8_t> record = emulated.Record(0);
    EXPECT_EQ(record[0], 3) << "the current-profile byte";
    EXPECT_EQ(record[4], deviceRecord[4]);
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 9, record.end()),
              std::vector<uint8_t>(deviceRecord.begin() + 9, deviceRecord.end()));
    EXPECT_EQ(record[1], 3);
    EXPECT_EQ(record[3], 0);
    EXPECT_EQ(record[6], 0xA0);
}

TEST_F(PadTest, AWriteBeforeAnyReadReadsFirstAndAFailedReadWritesNothing)
{
    // Reports count from 0, so this fault hits the window read, after the profile byte has
    // arrived.
    bus.InjectFault({CMD_READ_SETTINGS, 1, FaultKind::NoReply});
    device.SetLightState(Light(3, 4));
    EXPECT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), CMD_RESULT_NO_REPLY);
    EXPECT_TRUE(Commands(CMD_WRITE_SETTINGS).empty());

    emulated.SetRecord(0, DeviceRecord(2, 2, 0x30));
    // The fault was tied to one report, so this second attempt reads the block first and then
    // writes it.
    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), CMD_RESULT_OK);
    const std::vector<uint8_t> record = emulated.Record(0);
    EXPECT_EQ(record[4], 0x30);
    // The light was set before the block was read. The read must not replace it with the record's
    // mode 2.
    EXPECT_EQ(record[1], 3) << "the host's light, not the device's";
    EXPECT_EQ(record[3], 0);
}

struct FailedWriteCase {
    uint8_t command;
    FaultKind kind;
    int result;
};

class PadFailedWriteTest : public PadTest, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(PadFailedWriteTest, ReportsTheFailingCommandAndStillEndsTheSession)
{
    int profile = 0;
    // The block is read before the fault is set, so the write that follows already has its bytes
    // and the fault meets only the session and write commands.
    ASSERT_EQ(device.ReadSettingsBlock(profile), CMD_RESULT_OK);
    bus.InjectFault({GetParam().command, ANY_REPORT, GetParam().kind});
    EXPECT_EQ(device.WriteProfileSettings(0, 0, 1, 0, 0), GetParam().result);
    // One end command goes out in each row, also when the begin was refused and when the end
    // itself gets no reply.
    EXPECT_EQ(emulated.CommandCount(CMD_END_SESSION), 1);
}

// In the last row the settings have gone out before the end command fails, and the caller still
// gets that failure as the result.
INSTANTIATE_TEST_SUITE_P(
    Table, PadFailedWriteTest,
    ::testing::Values(FailedWriteCase{CMD_WRITE_SETTINGS, FaultKind::StatusRefused, CMD_RESULT_STATUS_FE},
                      FailedWriteCase{CMD_WRITE_SETTINGS, FaultKind::WriteFails, CMD_RESULT_WRITE_FAILED},
                      FailedWriteCase{CMD_BEGIN_SESSION, FaultKind::StatusFailed, CMD_RESULT_STATUS_FF},
                      FailedWriteCase{CMD_END_SESSION, FaultKind::NoReply, CMD_RESULT_NO_REPLY}));

TEST_F(PadTest, ComingOnlineTakesTheDevicesBytesAndTheProfilesLightAndStartsTheLights)
{
    emulated.SetCurrentProfile(1);
    emulated.SetRecord(1, DeviceRecord(7, 0, 0x40));
    // Sync is switched on first, so that finding it off afterwards shows that the attach cleared
    // it.
    device.MainChannel().SetLightSync(true);
    device.OnDeviceAttached();
    const LightSettingsBlock block = device.GetSettingsBlock();
    // The shipped pad profile: mode 1, level 4, speed 2, colourful, 0/128/255.
    const std::vector<uint8_t> light = {1, 1, 4, 2, 0x40, 1, 0, 128, 255};
    // Byte 0 is the device's profile number and byte 4 its own 0x40. The light bytes come from the
    // profile, not from the record, which holds mode 7 and level 3.
    EXPECT_EQ(std::vector<uint8_t>(block.bytes, block.bytes + 9), light);
    EXPECT_EQ(block.bytes[20], 0x40 + 20);
    EXPECT_FALSE(device.MainChannel().IsLightSync()) << "a read-back leaves the light sync";
    EXPECT_TRUE(device.IsLightThreadRunning());
    EXPECT_EQ(Commands(CMD_READ_DEVICE_INFO).size(), 1u);
}
