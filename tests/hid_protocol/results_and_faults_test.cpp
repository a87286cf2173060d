#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "tests/hid_protocol/channel_fixture.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/wait_for.h"

namespace {

using Command = std::function<int(CHidProtocol&)>;

struct NamedCommand {
    const char* Name;
    Command Run;
};

std::vector<NamedCommand> EveryCommand()
{
    static std::vector<uint8_t> bytes(512, 0x11);
    static std::vector<uint8_t> buffer(512, 0);
    static DeviceInfo info;
    return {
        {"BeginSession", [](CHidProtocol& c) { return c.BeginSession(); }},
        {"EndSession", [](CHidProtocol& c) { return c.EndSession(); }},
        {"ReadDeviceInfo", [](CHidProtocol& c) { return c.ReadDeviceInfo(info); }},
        {"ReadSettings", [](CHidProtocol& c) { return c.ReadSettings(buffer.data(), 26, 25); }},
        {"WriteSettings", [](CHidProtocol& c) { return c.WriteSettings(bytes.data(), 21, 25); }},
        {"ReadKeyTable", [](CHidProtocol& c) { return c.ReadKeyTable(buffer.data()); }},
        {"WriteKeyTable", [](CHidProtocol& c) { return c.WriteKeyTable(bytes.data(), 0); }},
        {"WriteColorTable", [](CHidProtocol& c) { return c.WriteColorTable(bytes.data(), 90, 1, 512); }},
        {"WriteLightFrame", [](CHidProtocol& c) { return c.WriteLightFrame(bytes.data(), 45); }},
        {"WriteMacros", [](CHidProtocol& c) { return c.WriteMacros(bytes.data(), 100); }},
        {"WriteShootData", [](CHidProtocol& c) { return c.WriteShootData(bytes.data(), 100); }},
        {"ReadStatus", [](CHidProtocol& c) { return c.ReadStatus(buffer.data(), 6, 0); }},
        {"ReadLedMap", [](CHidProtocol& c) { return c.ReadLedMap(buffer.data()); }},
        {"EnableDirectLighting", [](CHidProtocol& c) { return c.EnableDirectLighting(); }},
    };
}

}  // namespace

TEST_F(ChannelTest, EveryCommandOnAClosedChannelReturnsZeroAndWritesNothing)
{
    ASSERT_TRUE(channel.OpenLink(ChannelLink::Cable, keyboard.CommandPath().c_str()));
    channel.SetConnectionType(CONNECTION_TYPE_CABLE);
    ASSERT_TRUE(channel.SetConfigSize(390));
    for (const NamedCommand& command : EveryCommand()) {
        SCOPED_TRACE(command.Name);
        EXPECT_EQ(command.Run(channel), CMD_RESULT_NO_REPLY);
    }
    EXPECT_TRUE(bus.CommandLog().empty());
    EXPECT_TRUE(channel.QueryWirelessOnline());
}

TEST_F(ChannelTest, EveryCommandSucceedsOnAnOpenChannel)
{
    Open(Link::Cable);
    ASSERT_TRUE(channel.SetConfigSize(390));
    for (const NamedCommand& command : EveryCommand()) {
        SCOPED_TRACE(command.Name);
        EXPECT_EQ(command.Run(channel), CMD_RESULT_OK);
    }
    for (const WireRecord& record : bus.CommandLog()) {
        EXPECT_TRUE(record.ChecksumValid);
        EXPECT_TRUE(record.PaddingValid);
        EXPECT_EQ(record.ReplyStatus, 0);
    }
}

TEST_F(ChannelTest, KeyTablePageOtherThanZeroIsRefusedWithoutIo)
{
    Open(Link::Cable);
    const std::vector<uint8_t> table(512, 0);
    EXPECT_EQ(channel.WriteKeyTable(table.data(), 1), CMD_RESULT_BAD_PAGE);
    EXPECT_TRUE(bus.CommandLog().empty());
}

namespace {

struct FaultCase {
    FaultKind Kind;
    int ExpectedResult;
};

const FaultCase SINGLE_REPORT_FAULTS[] = {
    {FaultKind::WriteFails, CMD_RESULT_WRITE_FAILED},
    {FaultKind::NoReply, CMD_RESULT_NO_REPLY},
    {FaultKind::LateReply, CMD_RESULT_NO_REPLY},
    {FaultKind::StatusFailed, CMD_RESULT_STATUS_FF},
    {FaultKind::StatusRefused, CMD_RESULT_STATUS_FE},
    {FaultKind::WrongCommandFirst, CMD_RESULT_OK},
    {FaultKind::Unplug, CMD_RESULT_WRITE_FAILED},
};

}  // namespace

TEST_F(ChannelTest, EachFaultOnASingleReportGivesItsResultCode)
{
    for (const FaultCase& fault : SINGLE_REPORT_FAULTS) {
        SCOPED_TRACE(static_cast<int>(fault.Kind));
        keyboard.PlugCable(true);
        Open(Link::Cable);
        bus.InjectFault({CMD_ENABLE_DIRECT_LIGHTING, ANY_REPORT, fault.Kind});
        EXPECT_EQ(channel.EnableDirectLighting(), fault.ExpectedResult);
        bus.ClearFaults();
    }
}

TEST_F(ChannelTest, AFailedCommandIsLoggedOnceWithTheLinksStepAndError)
{
    const struct {
        FaultKind Kind;
        HidLinkStep Step;
        DWORD Code;
        const wchar_t* Logged;
    } cases[] = {
        {FaultKind::WriteFails, HidLinkStep::StartWrite, ERROR_GEN_FAILURE, L"命令 1C 失败 (-1): write request, error 31"},
        {FaultKind::Unplug, HidLinkStep::StartWrite, ERROR_DEVICE_NOT_CONNECTED,
         L"命令 1C 失败 (-1): write request, error 1167"},
        {FaultKind::NoReply, HidLinkStep::ReadTimedOut, WAIT_TIMEOUT, L"命令 1C 失败 (0): read timed out, error 258"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        keyboard.PlugCable(true);
        Open(Link::Cable);
        bus.InjectFault({CMD_ENABLE_DIRECT_LIGHTING, ANY_REPORT, c.Kind});
        DebugLogCapture capture;
        channel.EnableDirectLighting();
        EXPECT_EQ(channel.MainLink().LastFailure.Step, c.Step);
        EXPECT_EQ(channel.MainLink().LastFailure.Code, c.Code);
        int failureLines = 0;
        for (const std::wstring& line : capture.Lines()) {
            failureLines += line.find(L"失败") != std::wstring::npos ? 1 : 0;
        }
        EXPECT_EQ(failureLines, 1);
        EXPECT_TRUE(capture.Contains(c.Logged));
        bus.ClearFaults();
    }
    Open(Link::Cable);
    EXPECT_EQ(channel.EnableDirectLighting(), CMD_RESULT_OK);
    EXPECT_EQ(channel.MainLink().LastFailure.Step, HidLinkStep::None);
}

TEST_F(ChannelTest, ReceiverAnsweringUnreachableGivesMinus101)
{
    Open(Link::Receiver);
    keyboard.SetReachable(false);
    DeviceInfo info;
    info.Bytes[5] = 42;
    EXPECT_EQ(channel.ReadDeviceInfo(info), CMD_RESULT_UNREACHABLE);
    EXPECT_EQ(info.KeyCount(), 42);
    EXPECT_EQ(channel.BeginSession(), CMD_RESULT_UNREACHABLE);
    EXPECT_FALSE(channel.QueryWirelessOnline());
    keyboard.SetReachable(true);
    EXPECT_TRUE(channel.QueryWirelessOnline());
    EXPECT_EQ(keyboard.Counters().OnlineQueries, 2);
}

// A reply that never comes costs the link's one time-out: the read is not
// made again after it.
TEST_F(ChannelTest, AMissingReplyCostsOneTimeOutOfItsLink)
{
    const std::pair<Link, ULONGLONG> cases[] = {{Link::Cable, 1000}, {Link::Receiver, 5000}};
    for (const auto& [via, timeoutMs] : cases) {
        SCOPED_TRACE(timeoutMs);
        Open(via);
        bus.InjectFault({CMD_BEGIN_SESSION, ANY_REPORT, FaultKind::NoReply});
        const ULONGLONG before = bus.VirtualClockMs();
        EXPECT_EQ(channel.BeginSession(), CMD_RESULT_NO_REPLY);
        EXPECT_EQ(bus.VirtualClockMs() - before, timeoutMs);
        channel.CloseLink(ChannelLink::Cable);
        channel.CloseLink(ChannelLink::Receiver);
    }
}

// 0xAA in byte 3 is the receiver's "device unreachable"; on the cable it is
// a reply to no command of this exchange, followed by one more read that
// finds nothing.
TEST_F(ChannelTest, AnUnreachableAnswerCountsOnTheReceiverOnly)
{
    const std::pair<Link, int> cases[] = {{Link::Cable, CMD_RESULT_NO_REPLY},
                                          {Link::Receiver, CMD_RESULT_UNREACHABLE}};
    for (const auto& [via, expected] : cases) {
        SCOPED_TRACE(expected);
        Open(via);
        bus.InjectFault({CMD_ENABLE_DIRECT_LIGHTING, ANY_REPORT, FaultKind::UnreachableReply});
        EXPECT_EQ(channel.EnableDirectLighting(), expected);
        EXPECT_EQ(channel.EnableDirectLighting(), CMD_RESULT_OK) << "the fault was one report's";
        channel.CloseLink(ChannelLink::Cable);
        channel.CloseLink(ChannelLink::Receiver);
    }
}

TEST_F(ChannelTest, OnlineQueryFailsOnABadStatus)
{
    Open(Link::Receiver);
    bus.InjectFault({CMD_QUERY_WIRELESS_ONLINE, ANY_REPORT, FaultKind::StatusFailed});
    EXPECT_FALSE(channel.QueryWirelessOnline());
    bus.InjectFault({CMD_QUERY_WIRELESS_ONLINE, ANY_REPORT, FaultKind::NoReply});
    EXPECT_FALSE(channel.QueryWirelessOnline());
    EXPECT_TRUE(channel.QueryWirelessOnline());
}

TEST_F(ChannelTest, RefusalAfterTheThirdChunkStopsTheWrite)
{
    Open(Link::Cable);
    const std::vector<uint8_t> bytes = Pattern(200, 9);
    bus.InjectFault({CMD_WRITE_SETTINGS, 2, FaultKind::StatusRefused});
    EXPECT_EQ(channel.WriteSettings(bytes.data(), 200, 0), CMD_RESULT_STATUS_FE);
    EXPECT_EQ(Reports(CMD_WRITE_SETTINGS).size(), 3u);
}

TEST_F(ChannelTest, FailedDeviceInfoReadLeavesTheRecordAsItWas)
{
    Open(Link::Receiver);
    DeviceInfo info;
    info.Bytes[5] = 42;
    bus.InjectFault({CMD_READ_DEVICE_INFO, 1, FaultKind::StatusFailed});
    EXPECT_EQ(channel.ReadDeviceInfo(info), CMD_RESULT_STATUS_FF);
    EXPECT_EQ(info.KeyCount(), 42);
    EXPECT_EQ(info.Bytes[0], 0);
}

TEST_F(ChannelTest, LateReplyOfTheLastCommandIsSkippedForTheRightOne)
{
    Open(Link::Cable);
    BYTE status[6] = {};
    bus.InjectFault({CMD_READ_STATUS, ANY_REPORT, FaultKind::LateReply});
    EXPECT_EQ(channel.ReadStatus(status, 6, 0), CMD_RESULT_NO_REPLY);
    DeviceInfo info;
    EXPECT_EQ(channel.ReadDeviceInfo(info), CMD_RESULT_OK);
    EXPECT_EQ(info.KeyCount(), keyboard.Config().KeyCount);
}

// Two replies in a row that answer other commands (a late one and a stray
// one): nothing of theirs may pass for this command's data.
TEST_F(ChannelTest, TwoStaleRepliesAreNotTakenForTheAnswer)
{
    Open(Link::Cable);
    BYTE status[6] = {};
    bus.InjectFault({CMD_READ_STATUS, ANY_REPORT, FaultKind::LateReply});
    EXPECT_EQ(channel.ReadStatus(status, 6, 0), CMD_RESULT_NO_REPLY);
    bus.InjectFault({CMD_READ_DEVICE_INFO, ANY_REPORT, FaultKind::WrongCommandFirst});
    DeviceInfo info;
    info.Bytes[5] = 42;
    EXPECT_EQ(channel.ReadDeviceInfo(info), CMD_RESULT_NO_REPLY);
    EXPECT_EQ(info.KeyCount(), 42);
}

// Each fault at each report of a four-report command: the result, how many
// reports went out, and no wait anywhere near the time-out.
TEST_F(ChannelTest, FaultMatrixOverAMultiReportCommand)
{
    struct Expected {
        FaultKind Kind;
        int Result;
        bool StopsAtFault;
    };
    const Expected faults[] = {
        {FaultKind::WriteFails, CMD_RESULT_WRITE_FAILED, true},
        {FaultKind::NoReply, CMD_RESULT_NO_REPLY, true},
        {FaultKind::LateReply, CMD_RESULT_NO_REPLY, true},
        {FaultKind::StatusFailed, CMD_RESULT_STATUS_FF, true},
        {FaultKind::StatusRefused, CMD_RESULT_STATUS_FE, true},
        {FaultKind::WrongCommandFirst, CMD_RESULT_OK, false},
        {FaultKind::Unplug, CMD_RESULT_WRITE_FAILED, true},
    };
    const std::vector<uint8_t> bytes = Pattern(200, 1);
    for (const Expected& fault : faults) {
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(testing::Message() << "fault " << static_cast<int>(fault.Kind) << " at report " << index);
            keyboard.PlugCable(true);
            Open(Link::Cable);
            bus.ClearFaults();
            bus.InjectFault({CMD_WRITE_SETTINGS, index, fault.Kind});
            const auto started = std::chrono::steady_clock::now();
            EXPECT_EQ(channel.WriteSettings(bytes.data(), 200, 0), fault.Result);
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
            EXPECT_EQ(Reports(CMD_WRITE_SETTINGS).size(), fault.StopsAtFault ? index + 1u : 4u);
            EXPECT_EQ(bus.RequestsInProgress(), 0u);
        }
    }
}

TEST_F(ChannelTest, LightFrameOnTheReceiverSendsNothing)
{
    Open(Link::Receiver);
    const std::vector<uint8_t> frame(45, 0x80);
    EXPECT_EQ(channel.WriteLightFrame(frame.data(), 45), CMD_RESULT_OK);
    EXPECT_TRUE(bus.CommandLog().empty());
}

TEST_F(ChannelTest, LightFrameGoesOutQuietlyInChunks)
{
    Open(Link::Cable);
    const std::vector<uint8_t> frame = Pattern(120, 4);
    DebugLogCapture capture;
    ASSERT_EQ(channel.WriteLightFrame(frame.data(), 120), CMD_RESULT_OK);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(Reports(CMD_WRITE_LIGHT_FRAME).size(), 3u);
    const KeyboardCounters counters = keyboard.Counters();
    EXPECT_EQ(counters.Frames, 1);
    EXPECT_EQ(counters.FrameChunks, 3);
    const std::vector<uint8_t> stored = keyboard.Memory(KEYBOARD_FRAME);
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 120), frame);
}

TEST_F(ChannelTest, LightFrameFailureIsReported)
{
    Open(Link::Cable);
    const std::vector<uint8_t> frame(120, 1);
    bus.InjectFault({CMD_WRITE_LIGHT_FRAME, 1, FaultKind::StatusRefused});
    EXPECT_EQ(channel.WriteLightFrame(frame.data(), 120), CMD_RESULT_STATUS_FE);
    EXPECT_EQ(Reports(CMD_WRITE_LIGHT_FRAME).size(), 2u);
}

TEST_F(ChannelTest, LightChunksMeetingAnExchangeInFlightAreDropped)
{
    Open(Link::Cable);
    bus.InjectFault({CMD_READ_STATUS, ANY_REPORT, FaultKind::DelayReply, false, 400});
    int statusResult = 0;
    std::thread command([&] {
        BYTE status[6] = {};
        statusResult = channel.ReadStatus(status, 6, 0);
    });
    ASSERT_TRUE(WaitFor([&] { return channel.IsExchangeInFlight(); }));
    const std::vector<uint8_t> frame(120, 7);
    DebugLogCapture capture;
    const int frameResult = channel.WriteLightFrame(frame.data(), 120);
    const bool stillInFlight = channel.IsExchangeInFlight();
    command.join();
    ASSERT_TRUE(stillInFlight) << "the delayed reply came before the frame was done";
    EXPECT_EQ(frameResult, CMD_RESULT_OK);
    EXPECT_EQ(statusResult, CMD_RESULT_OK);
    EXPECT_TRUE(Reports(CMD_WRITE_LIGHT_FRAME).empty());
    size_t dropped = 0;
    for (const std::wstring& line : capture.Lines()) {
        dropped += line == L"放弃灯光数据" ? 1 : 0;
    }
    EXPECT_EQ(dropped, 3u);
    EXPECT_EQ(channel.WriteLightFrame(frame.data(), 120), CMD_RESULT_OK);
    EXPECT_EQ(Reports(CMD_WRITE_LIGHT_FRAME).size(), 3u);
}

TEST_F(ChannelTest, AfterAnUnplugEveryCallOnTheOldLinkFails)
{
    Open(Link::Cable);
    const std::vector<uint8_t> bytes = Pattern(200, 1);
    bus.InjectFault({CMD_WRITE_SETTINGS, 1, FaultKind::Unplug});
    EXPECT_EQ(channel.WriteSettings(bytes.data(), 200, 0), CMD_RESULT_WRITE_FAILED);
    EXPECT_EQ(channel.BeginSession(), CMD_RESULT_WRITE_FAILED);
    EXPECT_FALSE(HidLinkPathPresent(keyboard.CommandPath().c_str()));
    EXPECT_FALSE(HidLinkReopen(channel.MainLink()));
    keyboard.PlugCable(true);
    ASSERT_TRUE(HidLinkReopen(channel.MainLink()));
    EXPECT_EQ(channel.BeginSession(), CMD_RESULT_OK);
}
