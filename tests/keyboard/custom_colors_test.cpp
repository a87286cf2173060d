/*
 * Checks how per-key custom colours reach the keyboard's colour tables. The tests on the emulated
 * keyboard attach, set a light mode in the profile, call a send or paint method, and then judge it
 * by its result, the command log or the emulator's memory. Applying the settings scales the
 * colours by brightness, while painting a key writes them as they are. The last test calls
 * BuildColorTable alone, with no device behind it.
 */
#include "devices/keyboard/keyboard_color_table.h"
#include "devices/light/light_tables.h"
#include "tests/keyboard/keyboard_fixture.h"

namespace {

// Groups lie 512 bytes apart, so this one starts at byte 1024. With group 0 a forgotten offset
// would go unnoticed.
constexpr int GROUP = 2;

LightInfoRecord CustomMode(uint8_t mode)
{
    LightInfoRecord light = {};
    light.mode = mode;
    light.brightness = 2;
    light.red = 9;
    light.green = 8;
    light.blue = 7;
    return light;
}

// Each key gets its own colour, so a mix-up of keys shows: key 64 has 64, 128, 191. The largest
// green, 2 * 125 = 250, still fits a byte.
std::vector<CustomLightColor> GroupColors()
{
    std::vector<CustomLightColor> colors;
    for (int index = 0; index < 126; ++index) {
        colors.push_back({static_cast<uint8_t>(index), static_cast<uint8_t>(2 * index),
                          static_cast<uint8_t>(255 - index), 0});
    }
    return colors;
}

}  // namespace

TEST_F(KeyboardDeviceTest, CustomModeSendsTheGroupScaledByBrightness)
{
    Attach();
    device.ProfileData().SetCustomLightColors(GroupColors(), GROUP);
    device.ProfileData().SetCustomLightGroupIndex(GROUP);
    device.ProfileData().SetLightInfo(CustomMode(KEYBOARD_CUSTOM_COLOR_MODE));
    bus.ClearCommandLog();

    device.ApplyLightSettings();

    const std::vector<WireRecord> writes = Commands(CMD_WRITE_COLOR_TABLE);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.front().Offset, GROUP * 512);
    const std::vector<uint8_t> tables = keyboard.Memory(KEYBOARD_COLOR_TABLES);
    const int level = BrightnessLevels[2];
    for (int key : {0, 17, 64, 125}) {
        const int slot = device.GetKeyColorSlots().at(key);
        ASSERT_LT(slot, KEYBOARD_COLOR_SLOT_LIMIT);
        // The colour slot, not the key index, picks the three bytes inside the group.
        const size_t at = GROUP * 512 + static_cast<size_t>(slot) * 3;
        EXPECT_EQ(tables[at], key * level / 256) << key;
        EXPECT_EQ(tables[at + 1], 2 * key * level / 256) << key;
        EXPECT_EQ(tables[at + 2], (255 - key) * level / 256) << key;
    }
    // The device's own LED colour stays unscaled; brightness is applied only to the bytes sent.
    EXPECT_EQ(device.GetLedColor(64).red, 64);
}

TEST_F(KeyboardDeviceTest, OutsideCustomModeNoColourTableIsSent)
{
    Attach();
    device.ProfileData().SetLightInfo(CustomMode(3));
    device.ApplyLightSettings();
    bus.ClearCommandLog();
    EXPECT_EQ(device.SendCustomColors(), CMD_RESULT_NO_REPLY);
    EXPECT_TRUE(Commands(CMD_WRITE_COLOR_TABLE).empty());
}

TEST_F(KeyboardDeviceTest, PaintingAKeyStoresItsColourAndWritesTheTableUnscaled)
{
    Attach();
    device.ProfileData().SetCustomLightGroupIndex(GROUP);
    device.ProfileData().SetLightInfo(CustomMode(KEYBOARD_CUSTOM_COLOR_MODE));
    device.ApplyLightSettings();

    EXPECT_EQ(device.PaintCustomKeys({64}), CMD_RESULT_OK);

    const int slot = device.GetKeyColorSlots().at(64);
    const std::vector<uint8_t> tables = keyboard.Memory(KEYBOARD_COLOR_TABLES);
    const size_t at = GROUP * 512 + static_cast<size_t>(slot) * 3;
    EXPECT_EQ(tables[at], 9);
    EXPECT_EQ(tables[at + 1], 8);
    EXPECT_EQ(tables[at + 2], 7);
    CKeyboardProfiledata reloaded;
    // A second profile object reads the file, so the colour must have been saved and not just held
    // in memory.
    reloaded.LoadDevice(device.GetProfilePath());
    EXPECT_EQ(reloaded.GetCustomLightColors(GROUP, 126)[64].red, 9);
}

TEST_F(KeyboardDeviceTest, AFailedPaintWriteIsReported)
{
    Attach();
    device.ProfileData().SetLightInfo(CustomMode(KEYBOARD_CUSTOM_COLOR_MODE));
    device.ApplyLightSettings();
    // Injected after ApplyLightSettings, so that the table write of that call cannot meet the
    // fault first.
    bus.InjectFault({CMD_WRITE_COLOR_TABLE, ANY_REPORT, FaultKind::StatusFailed});
    EXPECT_EQ(device.PaintCustomKeys({3, 4}), CMD_RESULT_STATUS_FF);
}

TEST(ColorTableTest, SlotsFromTheLimitOnAreSkipped)
{
    LedColorFrame leds;
    leds.Reset(3);
    LedColor color;
    color.red = 200;
    color.green = 100;
    color.blue = 50;
    color.brightness = 128;
    for (size_t index = 0; index < 3; ++index) {
        leds.Set(index, color);
    }
    // Slot 169 fills bytes 507 to 509. Slot 170 would need bytes 510 to 512, one past the end of a
    // 512-byte group.
    const std::map<int, int> slots = {{0, 169}, {1, 170}, {2, 255}};
    uint8_t table[KEYBOARD_COLOR_GROUP_BYTES];
    // The result is 9, three bytes for each of the three LEDs, although only one has a usable
    // slot. Its red is 200 * 128 / 256 = 100.
    EXPECT_EQ(BuildColorTable(leds, slots, ColorScaling::ByBrightness, table), 9u);
    EXPECT_EQ(table[507], 100);
    EXPECT_EQ(table[508], 50);
    EXPECT_EQ(table[509], 25);
    // The array starts uninitialised, so this zero has to be written by BuildColorTable itself.
    EXPECT_EQ(table[510], 0);
    EXPECT_EQ(BuildColorTable(leds, slots, ColorScaling::Unscaled, table), 9u);
    EXPECT_EQ(table[507], 200);
}
