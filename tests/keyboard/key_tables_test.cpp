/*
 * Checks how the keyboard's key table and LED map are turned into key positions and colour slots,
 * and how key assignments are written back through them. ReadDeviceTables has to succeed first,
 * because writes go by the positions it finds, and a failed read blocks them until a good one. The
 * write tests edit a copy of the assignment list, hand it to the device and compare the emulator's
 * three-byte table entries with the expected codes. The command log shows the chunks and the
 * session around them. Macro validation and the shipped key list are checked at the end.
 */
#include <set>

#include "devices/keyboard/keyboard_default_key_codes.h"
#include "devices/keyboard/keyboard_key_maps.h"
#include "tests/keyboard/keyboard_fixture.h"

namespace {

constexpr int POSITIONS = 130;  // the emulator's default: 126 keys, then extras
constexpr int UNKNOWN_CODE_POSITION = 126;
constexpr int DUPLICATE_POSITION = 128;

// A table entry is three bytes in the order type, parameter, code, so position 64 starts at byte
// 192.
bool Holds(const std::vector<uint8_t>& table, int position, const KeyCode& code)
{
    const size_t at = static_cast<size_t>(position) * 3;
    return table[at] == code.type && table[at + 1] == code.parameter && table[at + 2] == code.code;
}

KeyCode CodeAt(const std::vector<uint8_t>& table, int position)
{
    const size_t at = static_cast<size_t>(position) * 3;
    return {table[at], table[at + 1], table[at + 2]};
}

}  // namespace

TEST_F(KeyboardDeviceTest, AttachMapsEveryKeyToAPositionHoldingItsFactoryCode)
{
    ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
    const std::vector<uint8_t> table = KeyTable();
    const std::vector<uint8_t> ledMap = keyboard.Memory(KEYBOARD_LED_MAP);
    const auto& positions = device.GetKeyPositions();
    const auto& slots = device.GetKeyColorSlots();
    const auto& defaults = KeyboardDefaultKeyCodes();

    std::set<int> taken;
    for (int key = 0; key < 126; ++key) {
        // A key without a position still has an entry, holding NO_KEY_POSITION. A key absent from
        // the map would make at() throw.
        const int position = positions.at(key);
        ASSERT_NE(position, NO_KEY_POSITION) << key;
        EXPECT_TRUE(Holds(table, position, defaults[key])) << key;
        // insert reports false when the position is already in the set, which catches two keys
        // mapped to one place.
        EXPECT_TRUE(taken.insert(position).second) << "position shared by key " << key;
        // The LED map has one byte per position, so a key's colour slot is found through its
        // position and not its index.
        EXPECT_EQ(slots.at(key), ledMap[position]) << key;
    }
    // The code at this position belongs to no key, so no key may claim it.
    EXPECT_EQ(taken.count(UNKNOWN_CODE_POSITION), 0u);
    // The duplicated code: its key takes the lower position.
    const KeyCode duplicated = CodeAt(table, DUPLICATE_POSITION);
    for (int key = 0; key < 126; ++key) {
        // The blank code is left out because several keys share it by design, and for them a
        // second position is no duplicate.
        if (defaults[key] == duplicated && defaults[key] != KeyCode{0x20, 0, 0}) {
            EXPECT_LT(positions.at(key), DUPLICATE_POSITION);
        }
    }
    // Indexes 126 to 129 are present in both maps but marked as having no place. Index 130 is
    // absent altogether.
    for (int key = 126; key < POSITIONS; ++key) {
        EXPECT_EQ(positions.at(key), NO_KEY_POSITION);
        EXPECT_EQ(slots.at(key), NO_COLOR_SLOT);
    }
    EXPECT_EQ(positions.count(POSITIONS), 0u);
    EXPECT_EQ(slots.size(), static_cast<size_t>(POSITIONS));
}

TEST_F(KeyboardDeviceTest, KeysSharingTheBlankFactoryCodeGetPositionsOfTheirOwn)
{
    ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
    std::set<int> positions;
    // These four keys have the same blank factory code. Matching by code alone would give them all
    // the first blank position, so the set must end up with four different ones.
    for (int key : {18, 19, 20, 104}) {
        positions.insert(device.GetKeyPositions().at(key));
    }
    EXPECT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions.count(NO_KEY_POSITION), 0u);
}

TEST_F(KeyboardDeviceTest, TablesAreReadIn56ByteChunksWithinOneSession)
{
    ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
    const std::vector<WireRecord> reads = Commands(CMD_READ_KEY_TABLE);
    ASSERT_EQ(reads.size(), 7u);  // 390 bytes
    for (size_t chunk = 0; chunk < reads.size(); ++chunk) {
        EXPECT_EQ(reads[chunk].Offset, chunk * 56);
        // Six full chunks cover 336 bytes, and the seventh carries the remaining 54.
        EXPECT_EQ(reads[chunk].Length, chunk + 1 < reads.size() ? 56 : 390 - 336);
        EXPECT_TRUE(reads[chunk].InSession);
    }
    const std::vector<WireRecord> ledReads = Commands(CMD_READ_LED_MAP);
    // One byte per position gives chunks of 56, 56 and 18.
    ASSERT_EQ(ledReads.size(), 3u);  // 130 bytes
    EXPECT_TRUE(ledReads.back().InSession);
    EXPECT_EQ(bus.CommandLog().front().Command, CMD_BEGIN_SESSION);
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
}

TEST_F(KeyboardDeviceTest, TooManyPositionsEndTheSessionWithoutATableRead)
{
    // Overwrites one byte of the device info so that the device reports 171 positions. The read
    // must stop before the key table, yet still close the session it opened.
    keyboard.SetMemory(KEYBOARD_DEVICE_INFO, 5, {171});
    EXPECT_NE(device.ReadDeviceTables(), CMD_RESULT_OK);
    EXPECT_TRUE(Commands(CMD_READ_KEY_TABLE).empty());
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
    EXPECT_FALSE(device.AreDeviceTablesValid());
}

TEST_F(KeyboardDeviceTest, KeyWriteRoundTripKeepsUnmappedPositions)
{
    Attach();
    const std::vector<uint8_t> before = KeyTable();
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    ASSERT_EQ(keys.size(), 126u);
    // Key 22 gets a plain code, key 64 a parameter with no code, and key 18, blank from the
    // factory, a different type.
    const std::vector<std::pair<int, KeyCode>> changes = {
        {22, {0x20, 0, 0x04}}, {64, {0x20, 0x02, 0}}, {18, {0xA0, 0x1B, 0}}};
    for (const auto& change : changes) {
        keys[static_cast<size_t>(change.first)].current = change.second;
    }
    device.SetKeyAssignments(keys);
    bus.ClearCommandLog();

    ASSERT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);

    const std::vector<uint8_t> after = KeyTable();
    std::set<int> changedPositions;
    for (const auto& change : changes) {
        const int position = device.GetKeyPositions().at(change.first);
        changedPositions.insert(position);
        EXPECT_TRUE(Holds(after, position, change.second)) << change.first;
    }
    for (int position = 0; position < POSITIONS; ++position) {
        // With 126 keys on 130 positions, four positions have no key. Their bytes must come
        // through the write unchanged, like those of the keys that were not edited.
        if (changedPositions.count(position) == 0) {
            EXPECT_TRUE(Holds(after, position, CodeAt(before, position))) << position;
        }
    }
    const std::vector<WireRecord> writes = Commands(CMD_WRITE_KEY_TABLE);
    ASSERT_FALSE(writes.empty());
    for (const WireRecord& write : writes) {
        EXPECT_TRUE(write.InSession);
    }
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
}

TEST_F(KeyboardDeviceTest, ARemapSurvivesAReplug)
{
    Attach();
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    std::swap(keys[64].current, keys[65].current);  // A and S
    keys[43].current = {0x20, 0, 0};                // Q disabled
    device.SetKeyAssignments(keys);
    ASSERT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);
    // The positions are noted before the replug, so the checks at the end look at the same
    // physical places whatever the second read finds.
    const int positionOfA = device.GetKeyPositions().at(64);
    const int positionOfS = device.GetKeyPositions().at(65);
    const int positionOfQ = device.GetKeyPositions().at(43);

    keyboard.PlugCable(false);
    keyboard.PlugCable(true);
    OpenCable();
    // Positions must not follow the remapped codes. If key 64 were looked up by its factory code
    // in the swapped table, it would land on key 65's place, and the next write would put both
    // factory codes back and undo the swap.
    ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
    ASSERT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);

    const auto& defaults = KeyboardDefaultKeyCodes();
    const std::vector<uint8_t> table = KeyTable();
    EXPECT_TRUE(Holds(table, positionOfA, defaults[65]));
    EXPECT_TRUE(Holds(table, positionOfS, defaults[64]));
    EXPECT_TRUE(Holds(table, positionOfQ, KeyCode{0x20, 0, 0}));
}

TEST_F(KeyboardDeviceTest, AFailedTableReadKeepsTheTablesAndRefusesKeyWrites)
{
    Attach();
    const auto positions = device.GetKeyPositions();
    const std::vector<uint8_t> before = KeyTable();
    bus.ClearFaults();
    // Breaks the read part way through the table, when some chunks have already arrived. None of
    // them may replace the positions from the earlier good read.
    bus.InjectFault({CMD_READ_KEY_TABLE, 2, FaultKind::NoReply, false, 0});

    EXPECT_EQ(device.ReadDeviceTables(), CMD_RESULT_NO_REPLY);
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
    EXPECT_EQ(device.GetKeyPositions(), positions);
    bus.ClearCommandLog();
    // The old positions are still there but no longer trusted for writing, so the call fails
    // before a single table write is sent.
    EXPECT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_NO_REPLY);
    EXPECT_TRUE(Commands(CMD_WRITE_KEY_TABLE).empty());
    EXPECT_EQ(KeyTable(), before);

    // A good read lets writes through again.
    ASSERT_EQ(device.ReadDeviceTables(), CMD_RESULT_OK);
    EXPECT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);
    // The assignments were never edited, so a full write leaves the table as it was.
    EXPECT_EQ(KeyTable(), before);
}

TEST_F(KeyboardDeviceTest, KeyWriteReportsTheFailingCommand)
{
    Attach();
    bus.ClearFaults();
    bus.InjectFault({CMD_WRITE_KEY_TABLE, 1, FaultKind::StatusFailed, false, 0});
    EXPECT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_STATUS_FF);
    // The session is closed even though a write inside it failed.
    EXPECT_EQ(bus.CommandLog().back().Command, CMD_END_SESSION);
    // The 126 keys all belong to page 0, so page 1 is refused.
    EXPECT_EQ(device.WriteCurrentKeyAssignments(1), CMD_RESULT_BAD_PAGE);
}

TEST_F(KeyboardDeviceTest, AKeyListShorterThanThePageWritesOnlyItsKeys)
{
    Attach();
    const std::vector<uint8_t> before = KeyTable();
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    // Only keys 0 to 9 remain in the list. The positions of keys 10 to 125 must keep their codes
    // and not be blanked for want of an entry.
    keys.resize(10);
    keys[3].current = {0x20, 0, 0x04};
    ASSERT_EQ(device.WriteKeyAssignments(0, keys), CMD_RESULT_OK);
    const std::vector<uint8_t> after = KeyTable();
    for (int position = 0; position < POSITIONS; ++position) {
        if (position != device.GetKeyPositions().at(3)) {
            EXPECT_TRUE(Holds(after, position, CodeAt(before, position))) << position;
        }
    }
}

TEST_F(KeyboardDeviceTest, MacroKeysPastTheMacroListGetTheirDefaultsBack)
{
    Attach();
    device.GetUserDataFolder();
    ASSERT_TRUE(WriteBytes(userRoot.File(L"QORANT\\keyboard\\macro.config"),
                           R"({"MacroInfo": [{"MacroName": "a"}, {"MacroName": "b"},
                               {"MacroName": "c"}, {"MacroName": "d"}, {"MacroName": "e"}]})"));
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    // The parameter is an index into the macro list, and five macros allow 0 to 4. So 5 falls just
    // outside, 4 is the last valid one, and 9 shows that type 0x71 is held to the same limit.
    keys[22].current = {0x70, 5, 1};
    keys[23].current = {0x70, 4, 1};
    keys[24].current = {0x71, 9, 0};
    device.SetKeyAssignments(keys);

    device.ValidateMacroKeys();

    const std::vector<KeyAssignment> checked = device.GetKeyAssignments();
    // A rejected key goes back to its own factory code, not to the blank one.
    EXPECT_EQ(checked[22].current, keys[22].defaultCode);
    EXPECT_EQ(checked[23].current, (KeyCode{0x70, 4, 1}));
    EXPECT_EQ(checked[24].current, keys[24].defaultCode);
    EXPECT_EQ(device.GetMacroNames().size(), 5u);
}

TEST_F(KeyboardDeviceTest, TheShippedKeyListHoldsTheFactoryCodes)
{
    Attach();
    const std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    const auto& defaults = KeyboardDefaultKeyCodes();
    ASSERT_EQ(keys.size(), defaults.size());
    for (size_t key = 0; key < keys.size(); ++key) {
        // With no user edits both the current and the default code must match the built-in table,
        // which ties the shipped document to the code.
        EXPECT_EQ(keys[key].current, defaults[key]) << key;
        EXPECT_EQ(keys[key].defaultCode, defaults[key]) << key;
    }
}
