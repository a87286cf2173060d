// The two records as pure codecs: the headset's LED reports and the
// settings block of the mouse pad and the headset.

#include <gtest/gtest.h>

#include <vector>

#include "devices/headset/headset_led_report.h"
#include "devices/pad/light_settings_block.h"

namespace {

// Gives every LED the same colour, so a test can expect one value per channel wherever an LED
// lands in the reports.
LedColorFrame Leds(size_t count, uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness)
{
    LedColorFrame leds;
    leds.Reset(count);
    for (size_t index = 0; index < count; ++index) {
        leds.Set(index, LedColor{red, green, blue, brightness});
    }
    return leds;
}

// Byte 2 tells channel and half together: 0xAA, 0xAB and 0xAC carry the first LEDs of red, green
// and blue, and 0xAD, 0xAE and 0xAF the remaining ones.
bool IsSecondHalf(const HeadsetLedReport& report)
{
    return report[2] >= 0xAD;
}

// Thirteen LEDs split into 7 and 6: LEDs 0 to 6 go in the first half, 7 to 12 in the second. The
// values start at byte 4.
size_t ValueCount(const HeadsetLedReport& report)
{
    return IsSecondHalf(report) ? 6 : 7;
}

}  // namespace

// The sequence goes channel by channel, and within a channel both halves go out under 0x22 before
// they are repeated under 0x44. Comparing by index pins the order as well as the content.
TEST(HeadsetLedReportTest, TwelveReportsInTheHeadsetsOrder)
{
    HeadsetLedFrame frame;
    BuildHeadsetLedFrame(Leds(13, 1, 2, 3, 255), frame);
    const std::vector<std::pair<int, int>> order = {
        {0x22, 0xAA}, {0x22, 0xAD}, {0x44, 0xAA}, {0x44, 0xAD}, {0x22, 0xAB}, {0x22, 0xAE},
        {0x44, 0xAB}, {0x44, 0xAE}, {0x22, 0xAC}, {0x22, 0xAF}, {0x44, 0xAC}, {0x44, 0xAF}};
    ASSERT_EQ(frame.size(), order.size());
    for (size_t index = 0; index < order.size(); ++index) {
        EXPECT_EQ(frame[index][0], 0xFF) << index;
        EXPECT_EQ(frame[index][1], order[index].first) << index;
        EXPECT_EQ(frame[index][2], order[index].second) << index;
    }
}

// A channel of 255 at brightness 255 would scale to 254, so 247 here shows the cap at work. Byte 3
// and the bytes after the last value up to the report size must be zero.
TEST(HeadsetLedReportTest, FullRedGivesTheCapInEveryRedByteAndZerosElsewhere)
{
    HeadsetLedFrame frame;
    BuildHeadsetLedFrame(Leds(13, 255, 0, 0, 255), frame);
    for (const HeadsetLedReport& report : frame) {
        const bool red = report[2] == 0xAA || report[2] == 0xAD;
        for (size_t byte = 4; byte < 4 + ValueCount(report); ++byte) {
            EXPECT_EQ(report[byte], red ? 247 : 0) << std::hex << int(report[2]) << " byte " << byte;
        }
        EXPECT_EQ(report[3], 0);
        for (size_t byte = 4 + ValueCount(report); byte < HEADSET_LED_REPORT_SIZE; ++byte) {
            EXPECT_EQ(report[byte], 0) << std::hex << int(report[2]) << " byte " << byte;
        }
    }
}

// A second-half report ends its values at byte 9, one byte earlier than a first-half one. Byte 10
// therefore holds LED 6 in one kind and padding in the other; 200 scaled by 255 gives 199.
TEST(HeadsetLedReportTest, SixLedReportsLeaveByteTenZero)
{
    HeadsetLedFrame frame;
    BuildHeadsetLedFrame(Leds(13, 200, 200, 200, 255), frame);
    int sixLedReports = 0;
    for (const HeadsetLedReport& report : frame) {
        if (IsSecondHalf(report)) {
            ++sixLedReports;
            EXPECT_EQ(report[9], 199);
            EXPECT_EQ(report[10], 0);
        } else {
            EXPECT_EQ(report[10], 199);
        }
    }
    EXPECT_EQ(sixLedReports, 6);
}

// With five LEDs in the frame, a first-half report has 99 in values 0 to 4 and zero in 5 and 6. A
// second-half report starts at LED 7, so its six values are all zero. The builder has to accept a
// frame shorter than the headset's thirteen LEDs.
TEST(HeadsetLedReportTest, LedsFromTheCountOnGiveZeros)
{
    HeadsetLedFrame frame;
    BuildHeadsetLedFrame(Leds(5, 100, 100, 100, 255), frame);
    for (const HeadsetLedReport& report : frame) {
        const size_t firstLed = IsSecondHalf(report) ? 7 : 0;
        for (size_t value = 0; value < ValueCount(report); ++value) {
            EXPECT_EQ(report[4 + value], firstLed + value < 5 ? 99 : 0)
                << std::hex << int(report[2]) << " LED " << firstLed + value;
        }
    }
}

struct ChannelCase {
    uint8_t channel, brightness, value;
};

class HeadsetChannelTest : public ::testing::TestWithParam<ChannelCase> {};

// The table agrees with channel times brightness divided by 256, rounded down and then limited to
// 247. For example 128 * 128 / 256 is 64, and 247 * 255 / 256 is 246.03, which becomes 246. The
// rows 247, 248 and 249 sit on both sides of the cap: 246, 247, and 248 cut to 247.
TEST_P(HeadsetChannelTest, ScaledTruncatedAndCapped)
{
    const ChannelCase& c = GetParam();
    EXPECT_EQ(HeadsetChannelValue(c.channel, c.brightness), c.value);
}

INSTANTIATE_TEST_SUITE_P(Table, HeadsetChannelTest,
                         ::testing::Values(ChannelCase{128, 128, 64}, ChannelCase{255, 255, 247},
                                           ChannelCase{249, 255, 247}, ChannelCase{248, 255, 247},
                                           ChannelCase{247, 255, 246}, ChannelCase{200, 255, 199},
                                           ChannelCase{255, 0, 0}, ChannelCase{0, 255, 0}));

// Each window byte holds 0x40 plus its index, so a byte copied from the wrong place shows up. Two
// bytes are not plain copies: byte 0 takes the profile passed in, here 2, and the speed in byte 3
// is turned round, 3 on the wire becoming 1. Byte 20 is the last one kept.
TEST(LightSettingsBlockTest, ReadKeepsTwentyOneBytesWithTheProfileAndTheHostsSpeed)
{
    uint8_t window[LIGHT_SETTINGS_READ_WINDOW];
    for (size_t byte = 0; byte < sizeof(window); ++byte) {
        window[byte] = static_cast<uint8_t>(0x40 + byte);
    }
    window[3] = 3;
    const LightSettingsBlock block = DecodeLightSettingsBlock(2, window);
    EXPECT_EQ(block.bytes[0], 2);
    EXPECT_EQ(block.bytes[1], 0x41);
    EXPECT_EQ(block.bytes[3], 1);
    EXPECT_EQ(block.bytes[4], 0x44);
    EXPECT_EQ(block.bytes[20], 0x40 + 20);
}

struct WireCase {
    uint8_t mode, speed;
    uint8_t wireMode, wireSpeed;
};

class LightSettingsWireTest : public ::testing::TestWithParam<WireCase> {};

// On the wire the speed is 4 minus the host's, so 1 goes out as 3, 0 as 4 and 2 stays 2. Modes 12
// and 9 go out as 0, while 8 and 3 keep their number.
TEST_P(LightSettingsWireTest, ModeAndSpeedAsTheDeviceCountsThem)
{
    const WireCase& c = GetParam();
    LightSettingsBlock block;
    // Putting a light into the block must leave this byte alone; the marker is expected again in
    // wire byte 4, ahead of the colour flag and the three colour bytes.
    block.bytes[4] = 0x5A;
    LightInfoRecord light = {};
    light.mode = c.mode;
    light.brightness = 2;
    light.speed = c.speed;
    light.colorful = 1;
    light.red = 0x11;
    light.green = 0x22;
    light.blue = 0x33;
    PutLightIntoBlock(light, block);
    uint8_t wire[LIGHT_SETTINGS_BLOCK_SIZE];
    EncodeLightSettingsBlock(block, wire);
    EXPECT_EQ(wire[1], c.wireMode);
    EXPECT_EQ(wire[3], c.wireSpeed);
    // The block keeps the host's numbering after encoding; the conversion happens in the wire copy
    // alone.
    EXPECT_EQ(block.bytes[1], c.mode);
    EXPECT_EQ(block.bytes[3], c.speed);
    const std::vector<uint8_t> rest(wire + 4, wire + 9);
    EXPECT_EQ(rest, (std::vector<uint8_t>{0x5A, 1, 0x11, 0x22, 0x33}));
    EXPECT_EQ(wire[2], 2);
}

INSTANTIATE_TEST_SUITE_P(Table, LightSettingsWireTest,
                         ::testing::Values(WireCase{12, 1, 0, 3}, WireCase{8, 0, 8, 4},
                                           WireCase{9, 4, 0, 0}, WireCase{3, 2, 3, 2}));
