// The status read every device class shares, into the power indicator.

#include "device_link/command_report.h"
#include "tests/pad_headset/light_device_fixture.h"

// The bytes the emulated device holds, and what the indicator should be shown for them. The first
// list may be shorter than six bytes.
struct StatusCase {
    std::vector<uint8_t> deviceStatus;
    std::vector<uint8_t> shown;
};

// PadTest already derives from the test base class, so the parameter comes in through the
// interface class; TestWithParam would bring in a second test base.
class PadStatusTest : public PadTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PadStatusTest, ShowsTheSixBytesWithTheCablesWirelessByte)
{
    emulated.SetStatus(GetParam().deviceStatus);
    device.RequestDeviceStatus();
    ASSERT_EQ(power.reports.size(), 1u);
    EXPECT_EQ(power.reports[0], GetParam().shown);
    const std::vector<WireRecord> reads = Commands(CMD_READ_STATUS);
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].Length, 6);
    EXPECT_EQ(reads[0].Offset, 0);
}

// Byte 3 is the one that changes on the way: the fourth row sends 1 there and 0 is shown. The last
// row has three bytes in the device, and the indicator still gets six, the rest zero.
INSTANTIATE_TEST_SUITE_P(
    Table, PadStatusTest,
    ::testing::Values(StatusCase{{0, 0, 9, 0, 8, 1}, {0, 0, 9, 0, 8, 1}},
                      StatusCase{{100, 1, 0, 0, 0, 2}, {100, 1, 0, 0, 0, 2}},
                      StatusCase{{255, 2, 0, 0, 0, 3}, {255, 2, 0, 0, 0, 3}},
                      StatusCase{{85, 7, 0, 1, 0, 9}, {85, 7, 0, 0, 0, 9}},
                      StatusCase{{60, 1, 5}, {60, 1, 5, 0, 0, 0}}));

TEST_F(PadTest, AFailedStatusReadLeavesTheIndicatorAsItWas)
{
    emulated.SetStatus({40, 2, 0, 0, 0, 1});
    device.RequestDeviceStatus();
    // The device's status changes to 10 after the first good read, so a failed read that still
    // reached the indicator would add a report. One report starting with 40 must remain after both
    // a missing reply and a failed status.
    bus.InjectFault({CMD_READ_STATUS, ANY_REPORT, FaultKind::NoReply});
    emulated.SetStatus({10, 1, 0, 0, 0, 2});
    device.RequestDeviceStatus();
    bus.InjectFault({CMD_READ_STATUS, ANY_REPORT, FaultKind::StatusFailed});
    device.RequestDeviceStatus();
    ASSERT_EQ(power.reports.size(), 1u);
    EXPECT_EQ(power.reports[0][0], 40);
}

TEST_F(PadTest, AClosedChannelAsksNoStatus)
{
    // Closing the channel has to stop the request before it is sent, hence the check of the
    // command log besides the indicator.
    device.MainChannel().SetOpen(false);
    device.RequestDeviceStatus();
    EXPECT_TRUE(power.reports.empty());
    EXPECT_TRUE(Commands(CMD_READ_STATUS).empty());
}

TEST_F(HeadsetTest, TheHeadsetReadsItsStatusThroughTheSameBody)
{
    emulated.SetStatus({77, 2, 0, 1, 0, 0});
    device.RequestDeviceStatus();
    ASSERT_EQ(power.reports.size(), 1u);
    EXPECT_EQ(power.reports[0], (std::vector<uint8_t>{77, 2, 0, 0, 0, 0}));
}
