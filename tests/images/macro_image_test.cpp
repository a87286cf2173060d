// The image builder and the capacity test, with the values the device's
// image layout gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devices/images/macro_image.h"

using ::testing::ElementsAreArray;

namespace {

// Gives count copies of one event, by default a delay of 0x0010, type 1 pressed and button 4.
MacroImageEntry Events(size_t count, MacroDeviceEvent event = {0x10, 0x00, 0x81, 0x04})
{
    return MacroImageEntry(count, event);
}

// Words are stored low byte first: 0x68, 0x0B reads as 0x0B68 = 2920.
uint16_t WordAt(const std::vector<uint8_t>& image, size_t at)
{
    return static_cast<uint16_t>(image[at] | image[at + 1] << 8);
}

}  // namespace

TEST(MacroImageTest, NoEntryGivesNoImage)
{
    EXPECT_TRUE(BuildMacroImage({}).empty());
}

TEST(MacroImageTest, TwoMacrosOfThreeAndNoEventsMakeFortyBytes)
{
    const MacroImageEntry first = {{0x0A, 0x00, 0x84, 0x04}, {0x34, 0x12, 0x04, 0x04}, {0x01, 0x00, 0x81, 0x01}};
    const std::vector<uint8_t> image = BuildMacroImage({first, {}});
    // The offsets follow from the sizes: 16 + 2 x 2 = 20 for the first macro, 20 + 4 + 3 x 4 = 36
    // for the second, and 36 + 4 = 40 for the total, which is also the word after the AA 55 mark.
    // An empty macro still has its four count bytes.
    const uint8_t expected[] = {
        0xAA, 0x55, 40, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // header
        20, 0, 36, 0,                                           // offsets
        3, 0, 0, 0, 0x0A, 0x00, 0x84, 0x04, 0x34, 0x12, 0x04, 0x04, 0x01, 0x00, 0x81, 0x01,
        0, 0, 0, 0,
    };
    EXPECT_THAT(image, ElementsAreArray(expected));
    EXPECT_EQ(MacroImageSize({first, {}}), 40u);
}

TEST(MacroImageTest, FourDefaultGunsMakeTheShootingImage)
{
    const std::vector<MacroImageEntry> guns(4, Events(180));
    const std::vector<uint8_t> image = BuildMacroImage(guns);
    ASSERT_EQ(image.size(), 2920u);
    EXPECT_EQ(WordAt(image, 2), 2920);
    EXPECT_EQ(WordAt(image, 4), 4);
    const uint16_t offsets[] = {24, 748, 1472, 2196};
    for (size_t gun = 0; gun < 4; ++gun) {
        SCOPED_TRACE(gun);
        EXPECT_EQ(WordAt(image, 16 + 2 * gun), offsets[gun]);
        EXPECT_EQ(WordAt(image, offsets[gun]), 180);
        EXPECT_EQ(WordAt(image, offsets[gun] + 2u), 0);
        // Skips the 4 count bytes and the 2 delay bytes to reach the type byte of the gun's first
        // event.
        EXPECT_EQ(image[offsets[gun] + 4u + 2u], 0x81);
    }
}

// Sizes are 16 + 6n + 4 x events: always even, so 65534 is the largest.
TEST(MacroImageTest, AnImagePastSixteenBitsIsRefused)
{
    // 22 + 4 x 16378 = 65534; one event more gives 65538, which the 16-bit size word cannot hold.
    // 65536 events would also wrap a 16-bit count to 0, so the size must be worked out in a wider
    // type.
    EXPECT_EQ(BuildMacroImage({Events(16378)}).size(), 65534u);
    EXPECT_TRUE(BuildMacroImage({Events(16379)}).empty());
    EXPECT_TRUE(BuildMacroImage({Events(65536)}).empty());
}

TEST(MacroImageTest, MacroMemoryTakesWhatFitsAndCountsTheExcessInEvents)
{
    struct Case {
        size_t imageSize;
        uint8_t units;
        int excess;
    };
    // The capacity is units x 128 and the excess is (size - capacity) / 4 + 1, or 0 when the image
    // fits. So 4097 gives 1 / 4 + 1 = 1, while 4100 gives 4 / 4 + 1 = 2.
    const Case cases[] = {
        {22, 0, 6},         // no memory: one macro of no events is (22 / 4) + 1 too many
        {4096, 32, 0},      // exactly full
        {4097, 32, 1},
        {4100, 32, 2},
        {32640, 255, 0},    // the largest memory there is
        {32644, 255, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.imageSize);
        EXPECT_EQ(MacroMemoryExcess(row.imageSize, row.units), row.excess);
    }
}
