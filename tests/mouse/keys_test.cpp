/*
 * Checks how key assignments reach the mouse's key table: which position belongs to which button,
 * which bytes a write changes, and what it returns when a read, a write or the channel fails.
 * Attach reads the table, and WriteKeyAssignments then puts the three-byte codes of the mapped
 * buttons at their positions and leaves the other bytes as they were. A write is accepted only
 * while the latest table read was good. The tests look at the emulated mouse's memory and the
 * command log as well as the results.
 */
#include "tests/mouse/mouse_fixture.h"

namespace {

const KeyCode LEFT = {0x10, 0x01, 0};
const KeyCode RIGHT = {0x10, 0x02, 0};
const KeyCode KEY_A = {0x20, 0x00, 0x04};
const KeyCode KEY_B = {0x20, 0x00, 0x05};

KeyCode CodeAt(const std::vector<uint8_t>& table, int position)
{
    // Each position takes three bytes, so position 4 starts at byte 12 and position 7 at byte 21.
    // The position has to lie inside the table, as nothing here checks it.
    const size_t at = static_cast<size_t>(position) * 3;
    return {table[at], table[at + 1], table[at + 2]};
}

std::vector<KeyAssignment> DefaultKeys()
{
    std::vector<KeyAssignment> keys(MOUSE_BUTTON_COUNT);
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        const KeyCode code = MouseBuiltInFunction(button);
        keys[button] = {static_cast<uint16_t>(button), code, static_cast<uint16_t>(button), code};
    }
    return keys;
}

TEST_F(MouseDeviceTest, EveryButtonMapsToThePositionHoldingItsFunction)
{
    device.InitDpiRanges();
    ASSERT_TRUE(device.IsKeyTableValid());
    EXPECT_EQ(device.GetDeviceInfo().KeyCount(), 16);
    EXPECT_EQ(device.GetDeviceInfo().DpiPerStep(), 50);
    const std::vector<int>& map = device.GetButtonMap();
    ASSERT_EQ(map.size(), 16u) << "one entry per key position";
    // Indexed by button: button 0 is at position 4, button 1 at 7 and button 2 at 0, while button
    // 7 has no position at all.
    const int expected[] = {4, 7, 0, 1, 2, 3, 5, NO_BUTTON_POSITION, 8, 9};
    for (int button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
        EXPECT_EQ(map[button], expected[button]) << button;
    }
    for (size_t entry = MOUSE_BUTTON_COUNT; entry < map.size(); ++entry) {
        EXPECT_EQ(map[entry], NO_BUTTON_POSITION) << entry;
    }
}

TEST_F(MouseDeviceTest, TheFirstPositionHoldingAFunctionIsTheButtons)
{
    uint8_t table[MOUSE_KEY_TABLE_SIZE] = {};
    const uint8_t left[] = {0x10, 0x01, 0};
    std::copy(left, left + 3, table + 3 * 6);
    // The left code now sits at positions 6 and 2; button 0 must get 2, whatever order the copies
    // were made in.
    std::copy(left, left + 3, table + 3 * 2);
    const std::vector<int> map = MapKeyFunctions(table, 12);
    EXPECT_EQ(map[0], 2);
    EXPECT_EQ(map.size(), 12u);
    EXPECT_EQ(MapKeyFunctions(table, 2)[0], NO_BUTTON_POSITION) << "positions past the count are not searched";
    // The map keeps an entry for each of the ten buttons even when only two positions are
    // searched; with 12 positions it grows to 12.
    EXPECT_EQ(MapKeyFunctions(table, 2).size(), 10u);
}

TEST_F(MouseDeviceTest, AKeyWriteChangesOnlyTheMappedPositions)
{
    Attach();
    const std::vector<uint8_t> before = KeyTable();
    std::vector<KeyAssignment> keys = DefaultKeys();
    keys[0].current = KEY_A;
    keys[1].current = KEY_B;
    keys[7].current = KEY_A;  // the DPI cycle has no position: not written
    ASSERT_EQ(device.WriteKeyAssignments(0, keys), CMD_RESULT_OK);

    const std::vector<uint8_t> after = KeyTable();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(CodeAt(after, 4), KEY_A) << "bytes 12-14";
    EXPECT_EQ(CodeAt(after, 7), KEY_B) << "bytes 21-23";
    for (size_t at = 0; at < after.size(); ++at) {
        if ((at < 12 || at > 14) && (at < 21 || at > 23)) {
            EXPECT_EQ(after[at], before[at]) << "byte " << at;
        }
    }
    const std::vector<WireRecord> writes = Commands(CMD_WRITE_KEY_TABLE);
    ASSERT_EQ(writes.size(), 1u) << "48 bytes in one cable chunk";
    EXPECT_EQ(writes[0].Length, 48);
    EXPECT_TRUE(writes[0].InSession);
}

TEST_F(MouseDeviceTest, NoKeyWriteWithoutAGoodKeyTableRead)
{
    bus.InjectFault({CMD_READ_KEY_TABLE, ANY_REPORT, FaultKind::StatusFailed, true});
    Attach();
    EXPECT_FALSE(device.IsKeyTableValid());
    // Attach has sent its own commands by now; clearing the log leaves only those of the refused
    // write, which must include no table write.
    bus.ClearCommandLog();
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_NO_REPLY);
    EXPECT_TRUE(Commands(CMD_WRITE_KEY_TABLE).empty());
    EXPECT_EQ(KeyTable(), BuildMouseKeyTable(FakeIdMouseConfig()));

    bus.ClearFaults();
    device.InitDpiRanges();
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_OK) << "a good read allows writes again";

    bus.InjectFault({CMD_READ_KEY_TABLE, ANY_REPORT, FaultKind::NoReply, true});
    device.InitDpiRanges();
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_NO_REPLY)
        << "a failed read after a good one refuses again";
}

TEST_F(MouseDeviceTest, AKeyWriteReportsTheFailingCommandAndStillEndsTheSession)
{
    Attach();
    bus.InjectFault({CMD_WRITE_KEY_TABLE, 0, FaultKind::StatusRefused});
    const int endsBefore = mouse.Counters().SessionEnds;
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_STATUS_FE);
    EXPECT_EQ(mouse.Counters().SessionEnds, endsBefore + 1);
    EXPECT_EQ(device.WriteKeyAssignments(1, DefaultKeys()), CMD_RESULT_BAD_PAGE);
    bus.InjectFault({CMD_READ_DEVICE_INFO, ANY_REPORT, FaultKind::WriteFails});
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_WRITE_FAILED);
}

TEST_F(MouseDeviceTest, ExchangedButtonsStayExchangedAfterARePlug)
{
    Attach();
    std::vector<KeyAssignment> keys = DefaultKeys();
    std::swap(keys[0].current, keys[1].current);
    ASSERT_EQ(device.WriteKeyAssignments(0, keys), CMD_RESULT_OK);
    EXPECT_EQ(CodeAt(KeyTable(), 4), RIGHT);
    EXPECT_EQ(CodeAt(KeyTable(), 7), LEFT);

    mouse.PlugCable(false);
    device.MainChannel().Close();
    mouse.PlugCable(true);
    OpenCable();
    Attach();
    // The table now holds RIGHT at position 4 and LEFT at 7. Were the buttons looked up in that
    // table, button 0 would land at 7 and this second write would undo the exchange; the same
    // codes afterwards show that button 0 still goes to 4.
    ASSERT_EQ(device.WriteKeyAssignments(0, keys), CMD_RESULT_OK);
    EXPECT_EQ(CodeAt(KeyTable(), 4), RIGHT);
    EXPECT_EQ(CodeAt(KeyTable(), 7), LEFT);
}

TEST_F(MouseDeviceTest, TheCurrentAssignmentsAreTheProfilesKeyList)
{
    Attach();
    std::vector<KeyAssignment> keys = device.GetKeyAssignments();
    ASSERT_GE(keys.size(), 2u);
    keys[1].current = KEY_B;
    device.SetKeyAssignments(keys);
    EXPECT_EQ(device.ProfileData().GetKeyList()[1].current, KEY_B);
    ASSERT_EQ(device.WriteCurrentKeyAssignments(0), CMD_RESULT_OK);
    EXPECT_EQ(CodeAt(KeyTable(), 7), KEY_B);
}

TEST_F(MouseDeviceTest, AClosedChannelWritesNoKeys)
{
    Attach();
    // Attach comes first so that the table read is good and only the closed channel can be the
    // reason for the refusal.
    device.MainChannel().SetOpen(false);
    bus.ClearCommandLog();
    EXPECT_EQ(device.WriteKeyAssignments(0, DefaultKeys()), CMD_RESULT_NO_REPLY);
    EXPECT_TRUE(bus.CommandLog().empty());
}

}  // namespace
