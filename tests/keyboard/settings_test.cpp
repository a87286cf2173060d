/*
 * Checks the 26-byte settings window, first as a conversion between settings and bytes, then
 * through a device attached to the emulated bus. Writing and reading are not exact mirrors: mode
 * 29 goes out as 0, the speed is stored reversed, and out-of-range bytes are clamped on reading.
 * On the device, a write is a single command inside a session that is closed even on failure. A
 * read-back first learns the active profile, then takes that profile's record into the live state
 * and the saved document, and a failed or refused one leaves the document as it was.
 */
#include "devices/keyboard/keyboard_settings_window.h"
#include "tests/keyboard/keyboard_fixture.h"

namespace {

LightInfoRecord Light(uint8_t mode, uint8_t brightness, uint8_t speed)
{
    LightInfoRecord light = {};
    light.mode = mode;
    light.brightness = brightness;
    light.speed = speed;
    light.direction = 1;
    light.colorful = 1;
    light.red = 0x11;
    light.green = 0x22;
    light.blue = 0x33;
    // The fields that do not vary between cases are fixed here; the layout test expects these very
    // values at their byte positions.
    light.quvaMode = 7;
    light.customGroup = 3;
    return light;
}

// Repeat 5, RepeatDelay 6, Key6Flag 1, PollingRate 4, WFlag 1, WinFlag 0x0A.
const SystemWords SYSTEM = {PackSystemWord(6, 5), PackSystemWord(4, 1), PackSystemWord(0x0A, 1)};

}  // namespace

// Three triples: the settings put in, the bytes expected in the window, and the settings expected
// when those bytes are read back. The third can differ from the first.
struct RecordCase {
    uint8_t mode, brightness, speed;
    uint8_t modeByte, brightnessByte, speedByte;
    uint8_t readMode, readBrightness, readSpeed;
};

class SettingsRecordTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(SettingsRecordTest, WrittenAndReadBackAsTheRecordSays)
{
    const RecordCase& c = GetParam();
    KeyboardSettingsWindow record;
    BuildKeyboardSettingsWindow(0, Light(c.mode, c.brightness, c.speed), SYSTEM, record);
    EXPECT_EQ(record[1], c.modeByte);
    EXPECT_EQ(record[2], c.brightnessByte);
    EXPECT_EQ(record[3], c.speedByte);
    const KeyboardSettingsReadBack back = ReadKeyboardSettingsWindow(record);
    EXPECT_EQ(back.light.mode, c.readMode);
    EXPECT_EQ(back.light.brightness, c.readBrightness);
    EXPECT_EQ(back.light.speed, c.readSpeed);
}

// The speed byte is 4 less the speed, so 1 is stored as 3, 4 as 0 and 0 as 4, and reading reverses
// it again. Mode 28 is kept, while mode 29 is stored as 0 and so comes back as 0.
INSTANTIATE_TEST_SUITE_P(Table, SettingsRecordTest,
                         ::testing::Values(RecordCase{5, 2, 1, 5, 2, 3, 5, 2, 1},
                                           RecordCase{29, 4, 4, 0, 4, 0, 0, 4, 4},
                                           RecordCase{28, 0, 0, 28, 0, 4, 28, 0, 0}));

TEST(SettingsRecordLayoutTest, FlagsAndColoursSitWhereTheKeyboardReadsThem)
{
    KeyboardSettingsWindow record;
    BuildKeyboardSettingsWindow(9, Light(3, 1, 2), SYSTEM, record);
    // Byte 0 is the profile number, bytes 6 to 8 the colour, byte 18 the quvaMode, byte 22 the
    // polling rate and byte 25 the custom group. The repeat values 5 and 6 from SYSTEM have no
    // place in the window.
    const std::vector<uint8_t> expected = {9,    3, 1, 2, 1, 1, 0x11, 0x22, 0x33, 0, 0, 0, 0,
                                           0,    0, 0, 0, 0, 7, 1,    1,    0x0A, 4, 0, 0, 3};
    EXPECT_EQ(std::vector<uint8_t>(record, record + sizeof(record)), expected);
}

TEST(SettingsRecordLayoutTest, OutOfRangeBytesAreClampedWhereTheyEnter)
{
    KeyboardSettingsWindow record = {};
    record[1] = 255;
    record[2] = 9;
    record[3] = 7;
    const KeyboardSettingsReadBack back = ReadKeyboardSettingsWindow(record);
    // Mode 255 falls back to 0 while brightness 9 is cut to 4. Speed byte 7 reads as speed 0, the
    // same as byte 4, the highest regular value.
    EXPECT_EQ(back.light.mode, 0);
    EXPECT_EQ(back.light.brightness, 4);
    EXPECT_EQ(back.light.speed, 0);
}

TEST_F(KeyboardDeviceTest, SettingsWriteGoesToProfileZeroInASession)
{
    Attach();
    device.ProfileData().SetLightInfo(Light(29, 3, 1));
    device.ProfileData().SetSystemStages(SYSTEM);
    bus.ClearCommandLog();

    ASSERT_EQ(device.WriteProfileSettings(0, 0, 1, 1920, 1080), CMD_RESULT_OK);

    const std::vector<WireRecord> writes = Commands(CMD_WRITE_SETTINGS);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].Offset, 0);
    // The whole window travels in one command, from the profile number in byte 0 to the custom
    // group in byte 25.
    EXPECT_EQ(writes[0].Length, 26);
    EXPECT_TRUE(writes[0].InSession);
    const std::vector<uint8_t> settings = Settings();
    EXPECT_EQ(settings[0], 0);
    EXPECT_EQ(settings[1], 0);  // mode 29
    EXPECT_EQ(settings[3], 3);  // speed 1
    EXPECT_EQ(settings[22], 4);
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
}

TEST_F(KeyboardDeviceTest, SettingsWriteReportsAFailedWrite)
{
    Attach();
    bus.ClearFaults();
    bus.InjectFault({CMD_WRITE_SETTINGS, ANY_REPORT, FaultKind::WriteFails, false, 0});
    EXPECT_EQ(device.WriteProfileSettings(0, 0, 1, 1920, 1080), CMD_RESULT_WRITE_FAILED);
    // The session must be ended after a failed write as well, so the keyboard is not left inside
    // it.
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
}

TEST_F(KeyboardDeviceTest, ReadBackTakesTheActiveProfilesRecord)
{
    Attach();
    std::vector<uint8_t> record = {2, 9, 2, 1, 0, 1, 0xA0, 0xB0, 0xC0, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 5, 1, 1,    0,    0, 0, 0, 6};
    // Profile 2 starts at 2 * 25 = 50. Byte 0 of the whole area, set next, names the active
    // profile and so decides which record is read.
    keyboard.SetMemory(KEYBOARD_SETTINGS, 50, record);
    keyboard.SetMemory(KEYBOARD_SETTINGS, 0, {2});

    // Starts at a value no profile has, so a result that was never filled in would show.
    int profile = -1;
    ASSERT_EQ(device.ReadDeviceProfile(profile), CMD_RESULT_OK);

    EXPECT_EQ(profile, 2);
    const LightInfoRecord live = device.GetLightState();
    EXPECT_EQ(live.mode, 9);
    EXPECT_EQ(live.brightness, 2);
    // The record holds speed byte 1, which reads as 4 - 1 = 3.
    EXPECT_EQ(live.speed, 3);
    EXPECT_EQ(live.red, 0xA0);
    EXPECT_EQ(live.blue, 0xC0);
    EXPECT_EQ(live.quvaMode, 5);
    EXPECT_EQ(live.customGroup, 6);
    EXPECT_EQ(device.GetSettingsMirror().profile, 2);
    const SystemWords system = device.GetSystemSettings();
    EXPECT_EQ(LowHalf(system[1]), 1);  // Key6Flag
    EXPECT_EQ(LowHalf(system[2]), 1);  // WFlag
    EXPECT_EQ(HighHalf(system[2]), 0);  // WinFlag
    // Saved: a fresh load sees the device's mode.
    CKeyboardProfiledata reloaded;
    EXPECT_EQ(reloaded.LoadDevice(device.GetProfilePath()).isObject(), true);
    EXPECT_EQ(reloaded.GetLightInfo().mode, 9);
}

TEST_F(KeyboardDeviceTest, AFailedReadBackChangesNothing)
{
    Attach();
    const std::string document = ReadBytes(ProfileFile());
    // Two empty strings would compare equal below, so the document has to exist with content
    // first.
    ASSERT_FALSE(document.empty());
    const LightInfoRecord before = device.GetLightState();
    bus.ClearFaults();
    bus.InjectFault({CMD_READ_SETTINGS, 1, FaultKind::NoReply, false, 0});

    int profile = -1;
    EXPECT_EQ(device.ReadDeviceProfile(profile), CMD_RESULT_NO_REPLY);

    // Compares the full text of the document, so even a save that changed one unrelated value
    // would be noticed.
    EXPECT_EQ(ReadBytes(ProfileFile()), document);
    EXPECT_EQ(device.GetLightState().mode, before.mode);
    EXPECT_EQ(device.GetLightState().red, before.red);
}

TEST_F(KeyboardDeviceTest, AnActiveProfileOutsideTheRangeIsRefused)
{
    Attach();
    const std::string document = ReadBytes(ProfileFile());
    keyboard.SetMemory(KEYBOARD_SETTINGS, 0, {17});
    bus.ClearCommandLog();
    int profile = -1;
    EXPECT_NE(device.ReadDeviceProfile(profile), CMD_RESULT_OK);
    // One read goes out, the one that yields the active profile number. 17 is refused at that
    // point, before a record is fetched for it.
    EXPECT_EQ(Commands(CMD_READ_SETTINGS).size(), 1u);
    EXPECT_EQ(ReadBytes(ProfileFile()), document);
}
