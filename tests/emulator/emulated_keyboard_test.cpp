/*
 * Tests the emulated keyboard through the same HID link and protocol code that talks to a real
 * device. The fixture puts the emulator behind the HID seam, so a report written to the link
 * reaches the emulated keyboard and its reply comes back through an ordinary read. Tests then
 * compare the replies with the keyboard's memory, its counters and the log kept by the bus.
 * Further tests cover the installation of the emulator by name and the parser for macro images,
 * which works on plain bytes without a device.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <set>
#include <tuple>

#include "device_link/hid_link.h"
#include "device_link/hid_path.h"
#include "device_link/hid_protocol.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulation_setup.h"
#include "emulator/emulator_seam.h"
#include "emulator/keyboard_factory_keys.h"

namespace {

class EmulatedKeyboardTest : public ::testing::Test {
protected:
    // Runs after the members below are built, so the seam is already in place when the link is set
    // up. The destructor body likewise releases the link before the seam, keyboard and bus go.
    EmulatedKeyboardTest() { HidLinkInit(link); }
    ~EmulatedKeyboardTest() override { HidLinkRelease(link); }

    void OpenCommand()
    {
        ASSERT_TRUE(HidLinkOpen(link, keyboard.CommandPath().c_str(), HID_OPEN_DEVICE_LINK));
    }

    // Writes one raw report and gives the reply's status byte (-1 for none).
    int RawExchange(const std::vector<uint8_t>& report, std::vector<uint8_t>* reply = nullptr)
    {
        DWORD bytes = 0;
        if (!HidLinkWriteReport(link, report.data(), static_cast<DWORD>(report.size()), 1000, &bytes)) {
            return -1;
        }
        // A reply is a full 64-byte report. The caller's vector is changed only when one arrived,
        // so after a -1 it still holds its earlier content.
        std::vector<uint8_t> answer(64, 0);
        if (!HidLinkReadReport(link, answer.data(), 64, 1000, &bytes)) {
            return -1;
        }
        if (reply != nullptr) {
            *reply = answer;
        }
        return answer[REPORT_BYTE_STATUS];
    }

    // Starts from 64 zero bytes, so whatever header and payload leave unused is valid zero
    // padding.
    static std::vector<uint8_t> Report(uint8_t command, uint8_t length, uint16_t offset,
                                       const std::vector<uint8_t>& payload = {})
    {
        std::vector<uint8_t> report(64, 0);
        BuildCommandReport(report.data(), command, length, offset, payload.data(), payload.size());
        return report;
    }

    // The order of these members matters: the keyboard and the seam both refer to the bus, so it
    // is built first and destroyed after them.
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    HidLink link;
};

}  // namespace

TEST_F(EmulatedKeyboardTest, InterfacesMatchTheServedInterfaceRows)
{
    struct Row {
        const std::wstring& Path;
        uint16_t ProductId;
        uint16_t Collection;
        USAGE UsagePage;
        USAGE Usage;
    };
    // Cable and receiver each offer a command and a notification interface. The two connections
    // differ in product id, while collection and usages are the same.
    const Row rows[] = {
        {keyboard.CommandPath(), EMULATED_KEYBOARD_PRODUCT_ID, 4, 0xFF1C, 0x92},
        {keyboard.NotificationPath(), EMULATED_KEYBOARD_PRODUCT_ID, 3, 0x000C, 0x01},
        {keyboard.ReceiverCommandPath(), EMULATED_KEYBOARD_RECEIVER_PRODUCT_ID, 4, 0xFF1C, 0x92},
        {keyboard.ReceiverNotificationPath(), EMULATED_KEYBOARD_RECEIVER_PRODUCT_ID, 3, 0x000C, 0x01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::PrintToString(row.Path));
        EXPECT_EQ(ParseVidFromPath(row.Path.c_str()), EMULATED_VENDOR_ID);
        EXPECT_EQ(ParsePidFromPath(row.Path.c_str()), row.ProductId);
        EXPECT_EQ(ParseMiFromPath(row.Path.c_str()), 1);
        EXPECT_EQ(ParseColFromPath(row.Path.c_str()), row.Collection);
        ASSERT_TRUE(HidLinkOpen(link, row.Path.c_str(), HID_OPEN_PROBE));
        EXPECT_EQ(link.Caps.UsagePage, row.UsagePage);
        EXPECT_EQ(link.Caps.Usage, row.Usage);
        // The product id is checked twice, once parsed from the path and once from the opened
        // device, because both must agree.
        EXPECT_EQ(link.Attributes.ProductID, row.ProductId);
    }
}

TEST_F(EmulatedKeyboardTest, DetailRecordWithAnotherSizeFieldIsRefused)
{
    const HidSeam& emulated = EmulatorHidSeam();
    GUID hid = {};
    emulated.GetHidGuid(&hid);
    const HDEVINFO set = emulated.GetClassDevices(&hid, 0x12);
    SP_DEVICE_INTERFACE_DATA data = {};
    // As with the Windows setup functions, the caller fills in the structure size before the call.
    data.cbSize = sizeof(data);
    ASSERT_TRUE(emulated.EnumInterfaces(set, &hid, 0, &data));
    // The device path follows the fixed part of the record, so the buffer is much larger than the
    // structure itself.
    std::vector<BYTE> record(512, 0);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(record.data());
    // The field must hold the size of the fixed structure, not that of the buffer. Two bytes too
    // many must be refused, with the error code Windows gives.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) + 2;
    EXPECT_FALSE(emulated.GetInterfaceDetail(set, &data, detail, 512, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_USER_BUFFER));
    // The same record is used again with just this field corrected, so the refusal above can only
    // come from the size.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    EXPECT_TRUE(emulated.GetInterfaceDetail(set, &data, detail, 512, nullptr));
    EXPECT_EQ(std::wstring(detail->DevicePath), keyboard.CommandPath());
    EXPECT_TRUE(emulated.DestroyDeviceList(set));
}

TEST_F(EmulatedKeyboardTest, KeyTableHoldsEveryFactoryKeyOnceAndTheExtraPositions)
{
    const std::vector<uint8_t> table = keyboard.Memory(KEYBOARD_KEY_TABLE);
    ASSERT_EQ(table.size(), 3u * keyboard.Config().KeyCount);
    // A key takes three bytes, so position 2 is read from bytes 6, 7 and 8.
    auto codeAt = [&](size_t position) {
        return std::make_tuple(table[3 * position], table[3 * position + 1], table[3 * position + 2]);
    };
    // A multiset ignores the order but keeps repeated codes, so a lost or doubled key shows up
    // even if the code occurs more than once.
    std::multiset<std::tuple<uint8_t, uint8_t, uint8_t>> factory;
    for (const FactoryKeyCode& code : KEYBOARD_FACTORY_KEY_CODES) {
        factory.insert(std::make_tuple(code.Type, code.Parameter, code.Code));
    }
    std::multiset<std::tuple<uint8_t, uint8_t, uint8_t>> placed;
    size_t movedKeys = 0;
    for (size_t position = 0; position < KEYBOARD_FACTORY_KEY_COUNT; ++position) {
        placed.insert(codeAt(position));
        const FactoryKeyCode& own = KEYBOARD_FACTORY_KEY_CODES[position];
        // Counts the positions whose code differs from the factory list at the same index. More
        // than 60 means that code mixing up position and list index cannot pass unnoticed.
        movedKeys += codeAt(position) != std::make_tuple(own.Type, own.Parameter, own.Code) ? 1 : 0;
    }
    EXPECT_EQ(placed, factory);
    EXPECT_GT(movedKeys, 60u);
    // The positions behind the factory keys are special: 126 holds a code that is not in the
    // factory list, and 128 repeats the code of position 0.
    EXPECT_EQ(factory.count(codeAt(126)), 0u);
    EXPECT_EQ(codeAt(127), std::make_tuple(uint8_t{0x20}, uint8_t{0}, uint8_t{0}));
    EXPECT_EQ(codeAt(128), codeAt(0));
    EXPECT_EQ(keyboard.Memory(KEYBOARD_FACTORY_KEY_TABLE), table);
    const std::vector<uint8_t> ledMap = keyboard.Memory(KEYBOARD_LED_MAP);
    // The set has 126 members only if no value occurs twice among the first 126 positions.
    EXPECT_EQ(std::set<uint8_t>(ledMap.begin(), ledMap.begin() + 126).size(), 126u);
    EXPECT_EQ(ledMap[129], 255);
}

TEST_F(EmulatedKeyboardTest, KeyTableReadAfterAWriteFollowsTheSwitch)
{
    OpenCommand();
    // Copied before the write, because the table in memory is about to change.
    const std::vector<uint8_t> factory = keyboard.Memory(KEYBOARD_KEY_TABLE);
    EXPECT_EQ(RawExchange(Report(CMD_WRITE_KEY_TABLE, 3, 0, {0xA0, 0x01, 0x00})), 0);
    std::vector<uint8_t> reply;
    EXPECT_EQ(RawExchange(Report(CMD_READ_KEY_TABLE, 3, 0), &reply), 0);
    // The payload of a reply begins at byte 8, behind the header.
    EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 8, reply.begin() + 11), (std::vector<uint8_t>{0xA0, 0x01, 0x00}));
    // From here on the same read must give the factory bytes, although a different key was written
    // just before.
    keyboard.SetKeyTableReadsFactory(true);
    EXPECT_EQ(RawExchange(Report(CMD_READ_KEY_TABLE, 3, 0), &reply), 0);
    EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 8, reply.begin() + 11),
              std::vector<uint8_t>(factory.begin(), factory.begin() + 3));
}

TEST_F(EmulatedKeyboardTest, ChecksumAndPaddingFaultsOfTheHostAreRecorded)
{
    OpenCommand();
    std::vector<uint8_t> badChecksum = Report(CMD_BEGIN_SESSION, 0, 0);
    // Flipping one bit after the report is built makes its checksum wrong and leaves the padding
    // untouched.
    badChecksum[1] ^= 0x01;
    std::vector<uint8_t> dirtyPadding = Report(CMD_WRITE_SETTINGS, 2, 1, {5, 6});
    // The two payload bytes lie at 8 and 9, so byte 40 is padding and has to be zero.
    dirtyPadding[40] = 0x99;
    RawExchange(badChecksum);
    RawExchange(dirtyPadding);
    // A well-formed report at the end shows that a fault is recorded for its own report and does
    // not carry over.
    RawExchange(Report(CMD_END_SESSION, 0, 0));
    const std::vector<WireRecord> log = bus.CommandLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].ChecksumValid);
    EXPECT_TRUE(log[0].PaddingValid);
    EXPECT_FALSE(log[1].PaddingValid);
    EXPECT_TRUE(log[2].ChecksumValid && log[2].PaddingValid);
}

TEST_F(EmulatedKeyboardTest, UnknownCommandsAndOutOfRangeAccessesGetStatusFE)
{
    OpenCommand();
    EXPECT_EQ(RawExchange(Report(0x44, 0, 0)), 0xFE);
    // Eight bytes from offset 30 would end at 38, which is past the end, while four bytes end at
    // 34 and fit. The limit is checked against offset plus length, not the offset alone.
    EXPECT_EQ(RawExchange(Report(CMD_READ_DEVICE_INFO, 8, 30)), 0xFE);
    EXPECT_EQ(RawExchange(Report(CMD_READ_DEVICE_INFO, 4, 30)), 0);
    EXPECT_EQ(RawExchange(Report(CMD_QUERY_WIRELESS_ONLINE, 0, 0)), 0xFE);
    const KeyboardCounters counters = keyboard.Counters();
    // The two are 0x44 and the wireless query, which the cable interface does not know. The
    // refused range is counted separately.
    EXPECT_EQ(counters.UnknownCommands, 2);
    EXPECT_EQ(counters.OutOfRangeAccesses, 1);
}

TEST_F(EmulatedKeyboardTest, LogShowsWhichReportsCameInsideASessionBracket)
{
    OpenCommand();
    // The channel opens its own link to the same interface, and the exchanges below go through
    // that one.
    CHidProtocol channel;
    ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
    channel.SetOpen(true);
    channel.SetConnectionType(CONNECTION_TYPE_CABLE);
    BYTE status[6];
    ASSERT_EQ(channel.ReadStatus(status, 6, 0), CMD_RESULT_OK);
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    BYTE settings[26];
    ASSERT_EQ(channel.ReadSettings(settings, 26, 0), CMD_RESULT_OK);
    ASSERT_EQ(channel.EndSession(), CMD_RESULT_OK);
    const std::vector<WireRecord> log = bus.CommandLog();
    // Status, begin, settings and end take one report each. Index 0 is the status read before the
    // session, and index 2 the settings read inside it.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_FALSE(log[0].InSession);
    EXPECT_TRUE(log[2].InSession);
    const KeyboardCounters counters = keyboard.Counters();
    EXPECT_EQ(counters.SessionBegins, 1);
    EXPECT_EQ(counters.SessionEnds, 1);
    EXPECT_EQ(counters.StatusReads, 1);
}

TEST_F(EmulatedKeyboardTest, ProfileSwitchSetsByteZeroAndReportsInOrder)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.NotificationPath().c_str(), HID_OPEN_DEVICE_LINK));
    // The notification link is opened first, so that it is there when the reports are sent.
    keyboard.SwitchProfile(3);
    EXPECT_EQ(keyboard.Memory(KEYBOARD_SETTINGS)[0], 3);
    std::vector<USAGE> usages;
    for (int index = 0; index < 2; ++index) {
        BYTE report[8] = {};
        DWORD bytes = 0;
        ASSERT_TRUE(HidLinkReadReport(link, report, sizeof(report), 1000, &bytes));
        ASSERT_TRUE(HidLinkUnpackInput(link.Input.Data.data(), link.Input.Data.size(), report,
                                       bytes, HidP_Input, link.PreparsedData));
        // Each report is unpacked before the next is read, since the link has one input buffer
        // that the next report overwrites.
        usages.push_back(link.Input.Data[0].ButtonData.Usages[0]);
    }
    EXPECT_EQ(usages, (std::vector<USAGE>{0x1003, 0x0401}));
    // Both reports must be counted as taken by the host, not merely as sent.
    EXPECT_EQ(bus.InputReportsConsumed(keyboard.NotificationInterface()), 2u);
}

TEST_F(EmulatedKeyboardTest, ReceiverNotificationsGoToTheReceiverInterfaceOnly)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.NotificationPath().c_str(), HID_OPEN_DEVICE_LINK));
    keyboard.SendNotification(0x0402, true);
    BYTE report[8] = {};
    DWORD bytes = 0;
    // The notification went out on the receiver's side, so a read on the cable link has to end
    // without data.
    EXPECT_FALSE(HidLinkReadReport(link, report, sizeof(report), 100, &bytes));
}

TEST_F(EmulatedKeyboardTest, OutputReportsKeepTheCallersLength)
{
    OpenCommand();
    // Three bytes are set and the other 14 are zero. The bus must record all 17, neither cut at
    // the zeros nor filled up to 64.
    BYTE led[17] = {0xFF, 0x22, 0xAA};
    EXPECT_TRUE(HidLinkSetOutputReport(link, led, sizeof(led)));
    const auto reports = bus.OutputReportsSet(keyboard.CommandInterface());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], std::vector<uint8_t>(led, led + 17));
}

TEST_F(EmulatedKeyboardTest, WireDelayHoldsAnExchangeForItsTimeEachWay)
{
    OpenCommand();
    bus.SetWireDelay(std::chrono::milliseconds(2));
    const auto started = std::chrono::steady_clock::now();
    std::vector<uint8_t> reply;
    EXPECT_EQ(RawExchange(Report(CMD_BEGIN_SESSION, 0, 0), &reply), 0);
    // The delay applies to the write and again to the reply, so 2 ms each way gives at least 4 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4));
    EXPECT_EQ(reply.at(REPORT_BYTE_COMMAND), CMD_BEGIN_SESSION) << "the reply came in the read's buffer";
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
}

TEST_F(EmulatedKeyboardTest, WithoutFastTimeoutsAWithheldReplyCostsTheWholeTimeout)
{
    OpenCommand();
    // The emulator can cut waits short. With that turned off, the withheld reply must cost real
    // time.
    bus.SetFastTimeouts(false);
    bus.InjectFault({CMD_BEGIN_SESSION, ANY_REPORT, FaultKind::NoReply});
    DWORD bytes = 0;
    const std::vector<uint8_t> report = Report(CMD_BEGIN_SESSION, 0, 0);
    ASSERT_TRUE(HidLinkWriteReport(link, report.data(), 64, 1000, &bytes));
    BYTE reply[64];
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(HidLinkReadReport(link, reply, 64, 60, &bytes));
    // The read waits 60 ms, and the lower bound of 50 leaves room for coarse timers.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
}

// Uses no fixture, because EmulatedKeyboardTest would put its own emulator on the seam. An unknown
// kind must leave the Windows seam in place.
TEST(EmulationSetupTest, KeyboardKindInstallsTheEmulatorOnTheSeam)
{
    EXPECT_FALSE(InstallEmulatedDevices(L"toaster"));
    EXPECT_EQ(&HidSeamCurrent(), &WindowsHidSeam());
    ASSERT_TRUE(InstallEmulatedDevices(L"keyboard"));
    EXPECT_EQ(&HidSeamCurrent(), &EmulatorHidSeam());
    HidLink link;
    HidLinkInit(link);
    ASSERT_TRUE(HidLinkBeginEnum(link));
    // The four paths are the command and notification interfaces of the cable and of the receiver.
    EXPECT_EQ(link.Paths.size(), 4u);
    HidLinkRelease(link);
    // The seam is shared by the whole process, so it must be put back or later code would still
    // reach the emulator.
    RemoveEmulatorSeam();
    EXPECT_EQ(&HidSeamCurrent(), &WindowsHidSeam());
}

namespace {

// Two macros of 3 and 0 events: 16 + 12 + 12 = 40 bytes, entries at 20 and 36.
std::vector<uint8_t> TwoMacroImage()
{
    return {0xAA, 0x55, 40, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            20,   0,    36, 0,
            3,    0,    0,  0, 10, 0, 0x84, 4, 20, 0, 0x04, 4, 1, 0, 0x81, 1,
            0,    0,    0,  0};
}

}  // namespace

TEST(MacroImageParserTest, ReadsEntriesAndFindsEachKindOfDamage)
{
    const std::vector<uint8_t> good = TwoMacroImage();
    const ParsedMacroImage parsed = ParseMacroImage(good.data(), good.size());
    EXPECT_TRUE(parsed.Valid);
    EXPECT_EQ(parsed.Offsets, (std::vector<uint16_t>{20, 36}));
    ASSERT_EQ(parsed.Entries.size(), 2u);
    EXPECT_EQ(parsed.Entries[0].size(), 3u);
    // The first entry starts at 20 with a 4-byte head, so its events lie at 24, 28 and 32. The
    // second one is 20, 0, 0x04, 4.
    const MacroDeviceEvent& second = parsed.Entries[0][1];
    EXPECT_EQ(second.delayLow, 20);
    EXPECT_EQ(second.delayHigh, 0);
    EXPECT_EQ(second.type, 0x04);
    EXPECT_EQ(second.button, 4);
    EXPECT_TRUE(parsed.Entries[1].empty());

    struct Damage {
        const char* Name;
        size_t Index;
        uint8_t Value;
    };
    // Each row breaks one rule. A total of 44 exceeds the 40 bytes given, an offset of 40 points
    // to the end of the image, and 9 events from byte 24 would reach 24 + 36 = 60.
    const Damage damages[] = {
        {"magic", 1, 0x56}, {"total", 2, 44}, {"header padding", 9, 1},
        {"second offset", 18, 40}, {"entry padding", 22, 1}, {"event count", 20, 9},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        // Copied afresh for each row, so that one damaged byte at a time has to be found.
        std::vector<uint8_t> bad = good;
        bad[damage.Index] = damage.Value;
        const ParsedMacroImage broken = ParseMacroImage(bad.data(), bad.size());
        EXPECT_FALSE(broken.Valid);
        EXPECT_FALSE(broken.Problems.empty());
    }
}

TEST_F(EmulatedKeyboardTest, MacroImageWrittenByTheChannelParses)
{
    CHidProtocol channel;
    ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
    channel.SetOpen(true);
    // The receiver is now the connection in use, while the cable link stays open beside it.
    channel.SetConnectionType(CONNECTION_TYPE_RECEIVER);
    ASSERT_TRUE(channel.OpenLink(ChannelLink::Receiver, keyboard.ReceiverCommandPath().c_str()));
    const std::vector<uint8_t> image = TwoMacroImage();
    ASSERT_EQ(channel.BeginSession(), CMD_RESULT_OK);
    ASSERT_EQ(channel.WriteMacros(image.data(), static_cast<int>(image.size())), CMD_RESULT_OK);
    ASSERT_EQ(channel.EndSession(), CMD_RESULT_OK);
    // Parsed from the keyboard's own memory and not read back through the channel, so a matching
    // error in writing and reading cannot hide.
    const ParsedMacroImage parsed = keyboard.MacroImage();
    EXPECT_TRUE(parsed.Valid);
    EXPECT_EQ(parsed.Total, 40);
}
