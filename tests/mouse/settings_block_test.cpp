/*
 * Checks the conversion between the mouse's settings and its byte record, with no device or bus
 * involved. BuildMouseSettingsBlock turns light, stages, system words, screen size and correction
 * entries into bytes; ReadMouseSettingsBlock takes the light and the active stage back out. The
 * two are not full inverses: speed is stored reversed, as 4 minus speed, values are limited both
 * ways, and the direction is written but not read.
 */
#include <gtest/gtest.h>

#include "devices/mouse/mouse_settings_block.h"

namespace {

// Both DPI values are split low byte first: 800 is 0x0320 and becomes 0x20, 0x03. Green and blue
// are fixed at different values, 0x22 and 0x33, so that misplaced colour bytes show up.
DpiStageRecord Stage(uint8_t enabled, int dpiX, int dpiY, uint8_t red)
{
    return DpiStageRecord{enabled,
                          1,
                          static_cast<uint8_t>(dpiX & 0xFF),
                          static_cast<uint8_t>(dpiX >> 8),
                          static_cast<uint8_t>(dpiY & 0xFF),
                          static_cast<uint8_t>(dpiY >> 8),
                          red,
                          0x22,
                          0x33};
}

MouseSettingsSource TypicalSource()
{
    MouseSettingsSource source;
    source.light.mode = 2;
    source.light.brightness = 3;
    source.light.speed = 1;
    source.light.direction = 1;
    source.light.colorful = 1;
    source.light.red = 0xA0;
    source.light.green = 0xB0;
    source.light.blue = 0xC0;
    source.stages = {Stage(1, 800, 800, 0x11), Stage(0, 0x0C80, 0x0640, 0x12)};
    source.activeStage = 1;
    source.system = {PackSystemWord(10, 500), PackSystemWord(0, 1), PackSystemWord(3, 3)};
    source.first = 0;
    source.flag = 1;
    source.screenWidth = 1920;
    source.screenHeight = 1080;
    return source;
}

TEST(MouseSettingsBlockTest, TheWrittenRecordFollowsTheByteMap)
{
    const MouseSettingsBlock block = BuildMouseSettingsBlock(TypicalSource());
    const uint8_t* b = block.Bytes;
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 2);
    EXPECT_EQ(b[2], 3);
    EXPECT_EQ(b[3], 3) << "4 - speed 1";
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 1);
    EXPECT_EQ(b[6], 0xA0);
    EXPECT_EQ(b[7], 0xB0);
    EXPECT_EQ(b[8], 0xC0);
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(b[10], 0);
    EXPECT_EQ(b[11], 3) << "the report rate is the high half of word 2";
    EXPECT_EQ(b[12], 1);
    EXPECT_EQ(b[13], 0);
    // Stage records are nine bytes long and start at byte 14, which puts the second at 23 and the
    // end of the fifth at 58.
    const uint8_t first[] = {1, 1, 0x20, 0x03, 0x20, 0x03, 0x11, 0x22, 0x33};
    const uint8_t second[] = {0, 1, 0x80, 0x0C, 0x40, 0x06, 0x12, 0x22, 0x33};
    for (size_t index = 0; index < 9; ++index) {
        EXPECT_EQ(b[14 + index], first[index]) << index;
        EXPECT_EQ(b[23 + index], second[index]) << index;
    }
    for (size_t index = 32; index <= 58; ++index) {
        EXPECT_EQ(b[index], 0) << "stages the list does not have are zero: " << index;
    }
    EXPECT_EQ(b[59], 1);
    EXPECT_EQ(b[60], 0x80);
    // The screen size is stored low byte first: 1920 is 0x0780 and 1080 is 0x0438.
    EXPECT_EQ(b[61], 0x07);
    EXPECT_EQ(b[62], 0x38);
    EXPECT_EQ(b[63], 0x04);
    EXPECT_EQ(b[64], 0) << "no CorrectSelect entry";
    EXPECT_EQ(b[65], 0);
}

TEST(MouseSettingsBlockTest, LightFieldsAreWrittenWithinTheirRanges)
{
    // Modes above 8 are written as 0 and not as 8, while brightness and speed stop at 4. Speed is
    // then turned into slowness: 1 is written as 3, and 7 counts as 4 and is written as 0.
    const struct {
        uint8_t mode, brightness, speed;
        uint8_t byteMode, byteBrightness, byteSlowness;
    } cases[] = {
        {0, 0, 0, 0, 0, 4},  {1, 1, 1, 1, 1, 3}, {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 1},
        {8, 4, 4, 8, 4, 0},  {9, 4, 4, 0, 4, 0}, {12, 4, 4, 0, 4, 0},
        {5, 9, 7, 5, 4, 0},  // an imported speed of 7 and brightness of 9 count as 4
    };
    for (const auto& c : cases) {
        MouseSettingsSource source = TypicalSource();
        source.light.mode = c.mode;
        source.light.brightness = c.brightness;
        source.light.speed = c.speed;
        const MouseSettingsBlock block = BuildMouseSettingsBlock(source);
        EXPECT_EQ(block.Bytes[1], c.byteMode) << int(c.mode);
        EXPECT_EQ(block.Bytes[2], c.byteBrightness) << int(c.brightness);
        EXPECT_EQ(block.Bytes[3], c.byteSlowness) << int(c.speed);
    }
}

TEST(MouseSettingsBlockTest, TheFirstSelectedCorrectionEntryFillsBytes64And65)
{
    MouseSettingsSource source = TypicalSource();
    // An entry's second number goes to byte 64 and its first to byte 65. Two entries are selected,
    // and the earlier one, 21 and 34, wins.
    source.correction = {{7, 8, 0, L"off"}, {21, 34, 1, L"chosen"}, {55, 66, 1, L"later"}};
    MouseSettingsBlock block = BuildMouseSettingsBlock(source);
    EXPECT_EQ(block.Bytes[64], 34) << "CorrectMinSq";
    EXPECT_EQ(block.Bytes[65], 21) << "CorrectPixThresh";

    source.correction = {{7, 8, 0, L"off"}, {9, 10, 0, L"off too"}};
    block = BuildMouseSettingsBlock(source);
    EXPECT_EQ(block.Bytes[64], 0);
    EXPECT_EQ(block.Bytes[65], 0);
}

TEST(MouseSettingsBlockTest, MoreThanFiveStagesWriteOnlyFive)
{
    MouseSettingsSource source = TypicalSource();
    source.stages.assign(7, Stage(1, 0x0102, 0x0304, 0x44));
    const MouseSettingsBlock block = BuildMouseSettingsBlock(source);
    // Stage 4 starts at 14 + 36 = 50, so its blue is byte 58, the last one before the flag at 59.
    EXPECT_EQ(block.Bytes[14 + 4 * 9 + 8], 0x33) << "stage 4's blue";
    EXPECT_EQ(block.Bytes[59], 1) << "the flag is not overwritten by a sixth stage";
}

TEST(MouseSettingsBlockTest, TheReadRecordGivesTheLiveLightAndTheActiveStage)
{
    // Brightness is capped at 4, but a slowness above 4 gives speed 0: 4 - 5 would fall below
    // zero, so 5 and 200 both read as the slowest.
    const struct {
        uint8_t byteBrightness, byteSlowness;
        uint8_t brightness, speed;
    } cases[] = {{0, 4, 0, 0}, {3, 3, 3, 1}, {4, 0, 4, 4}, {9, 5, 4, 0}, {255, 200, 4, 0}};
    for (const auto& c : cases) {
        MouseSettingsBlock block;
        block.Bytes[1] = 6;
        block.Bytes[2] = c.byteBrightness;
        block.Bytes[3] = c.byteSlowness;
        // Byte 4 is where the direction is written; it is set here so that reading it back would
        // give 1 and fail the check.
        block.Bytes[4] = 1;
        block.Bytes[5] = 1;
        block.Bytes[6] = 0x0A;
        block.Bytes[7] = 0x0B;
        block.Bytes[8] = 0x0C;
        block.Bytes[12] = 3;
        const MouseSettingsReadBack readBack = ReadMouseSettingsBlock(block);
        EXPECT_EQ(readBack.light.mode, 6);
        EXPECT_EQ(readBack.light.brightness, c.brightness) << int(c.byteBrightness);
        EXPECT_EQ(readBack.light.speed, c.speed) << int(c.byteSlowness);
        EXPECT_EQ(readBack.light.colorful, 1);
        EXPECT_EQ(readBack.light.direction, 0) << "the direction is not read back";
        EXPECT_EQ(readBack.light.red, 0x0A);
        EXPECT_EQ(readBack.light.green, 0x0B);
        EXPECT_EQ(readBack.light.blue, 0x0C);
        EXPECT_EQ(readBack.activeStage, 3);
    }
}

}  // namespace
