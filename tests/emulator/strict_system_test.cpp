// The emulator stands where the system and the device stand, so it must be
// as strict as they are: these tests talk to it through the seam table alone,
// the way the system's own calls would be made.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "device_link/command_report.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "tests/support/wait_for.h"

namespace {

class StrictSystemTest : public ::testing::Test {
protected:
    StrictSystemTest()
    {
        stop = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        request.hEvent = done;
    }
    ~StrictSystemTest() override
    {
        CloseHandle(stop);
        CloseHandle(done);
    }

    HANDLE OpenPath(const std::wstring& path)
    {
        return seam.OpenPath(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             FILE_FLAG_OVERLAPPED);
    }

    // Writes one command report and reads its reply; the reply's bytes, or
    // none when either step failed.
    std::vector<uint8_t> Exchange(HANDLE file, uint8_t command, uint8_t length)
    {
        std::vector<uint8_t> report(COMMAND_REPORT_SIZE, 0);
        BuildCommandReport(report.data(), command, length, 0, nullptr, 0);
        OVERLAPPED write = {};
        DWORD bytes = 0;
        if (!seam.WriteReport(file, report.data(), 64, &write) || !seam.GetRequestResult(file, &write, &bytes, TRUE)) {
            return {};
        }
        std::vector<uint8_t> reply(COMMAND_REPORT_SIZE, 0);
        OVERLAPPED read = {};
        read.hEvent = done;
        const BOOL started = seam.ReadReport(file, reply.data(), 64, &read);
        if (!started && GetLastError() != ERROR_IO_PENDING) {
            return {};
        }
        if (seam.WaitForRequest(file, stop, done, 1000) != WAIT_OBJECT_0 + 1 ||
            !seam.GetRequestResult(file, &read, &bytes, TRUE)) {
            seam.CancelRequests(file, &read);
            seam.GetRequestResult(file, &read, &bytes, TRUE);
            return {};
        }
        return reply;
    }

    // Writes a begin command with the wire taking `wireTime` per report: the
    // write stays pending, its record is `onTheWire`.
    HANDLE StartWriteOnTheWire(std::chrono::milliseconds wireTime)
    {
        bus.SetWireDelay(wireTime);
        const HANDLE file = OpenPath(keyboard.CommandPath());
        BuildCommandReport(wireReport, CMD_BEGIN_SESSION, 0, 0, nullptr, 0);
        onTheWire.hEvent = done;
        EXPECT_FALSE(seam.WriteReport(file, wireReport, 64, &onTheWire));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
        return file;
    }

    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seamScope{bus};
    const HidSeam& seam = EmulatorHidSeam();
    HANDLE stop = nullptr;
    HANDLE done = nullptr;
    OVERLAPPED request = {};
    BYTE buffer[64] = {};
    BYTE wireReport[COMMAND_REPORT_SIZE] = {};
    OVERLAPPED onTheWire = {};
};

}  // namespace

// WaitForMultipleObjects gives the first signalled object of its list, and
// the stop event comes first: a set stop wins even over a request that has
// already completed, and only the stop is consumed.
TEST_F(StrictSystemTest, AWaitWithTheStopSetReturnsTheStopFirst)
{
    const HANDLE file = OpenPath(keyboard.NotificationPath());
    keyboard.SendNotification(0x0401);
    ASSERT_TRUE(seam.ReadReport(file, buffer, 8, &request)) << "the report was ready: the read completes at once";
    SetEvent(stop);
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(stop, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the wait took the stop";
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), WAIT_OBJECT_0 + 1);
    DWORD bytes = 0;
    EXPECT_TRUE(seam.GetRequestResult(file, &request, &bytes, TRUE));
    EXPECT_EQ(bytes, 8u);
    seam.ClosePath(file);
}

// A report on the wire: the write is pending until its wire time is up, the
// wait ends with it and no earlier, and the done event is not left set for
// the next request.
TEST_F(StrictSystemTest, AWaitOnAReportOnTheWireEndsWhenItsWireTimeIsUp)
{
    const auto started = std::chrono::steady_clock::now();
    const HANDLE file = StartWriteOnTheWire(std::chrono::milliseconds(3));
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), WAIT_OBJECT_0 + 1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3));
    EXPECT_EQ(WaitForSingleObject(done, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD bytes = 0;
    EXPECT_TRUE(seam.GetRequestResult(file, &onTheWire, &bytes, TRUE));
    EXPECT_EQ(bytes, 64u);
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
    seam.ClosePath(file);
}

// The stop comes first on the wire as well; the request the wait left still
// completes when its wire time is up.
TEST_F(StrictSystemTest, AStopSetBeforeAWaitOnTheWireWins)
{
    const HANDLE file = StartWriteOnTheWire(std::chrono::milliseconds(1));
    SetEvent(stop);
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(stop, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the wait took the stop";
    EXPECT_EQ(WaitForSingleObject(done, 5000), WAIT_OBJECT_0);
    DWORD bytes = 0;
    EXPECT_TRUE(seam.GetRequestResult(file, &onTheWire, &bytes, FALSE));
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
    seam.ClosePath(file);
}

// A host that only polls for the result is served by the emulator's thread.
TEST_F(StrictSystemTest, APolledRequestOnTheWireCompletesByItself)
{
    const HANDLE file = StartWriteOnTheWire(std::chrono::milliseconds(1));
    DWORD bytes = 0;
    EXPECT_TRUE(WaitFor([&] { return seam.GetRequestResult(file, &onTheWire, &bytes, FALSE) != FALSE; }));
    EXPECT_EQ(bytes, 64u);
    seam.ClosePath(file);
}

TEST_F(StrictSystemTest, AStuckRequestEndsOnlyWhenTheHostCancelsIt)
{
    bus.SetRequestsStuck(true);
    const HANDLE file = OpenPath(keyboard.NotificationPath());
    EXPECT_FALSE(seam.ReadReport(file, buffer, 8, &request));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    keyboard.SendNotification(0x0401);
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD bytes = 0;
    EXPECT_FALSE(seam.GetRequestResult(file, &request, &bytes, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_INCOMPLETE));
    EXPECT_TRUE(seam.CancelRequests(file, &request));
    EXPECT_FALSE(seam.GetRequestResult(file, &request, &bytes, TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
    seam.ClosePath(file);
}

// Nothing but the host's cancel ends it: neither the device's answer, nor a
// close of its handle, which leaves it in progress for good.
TEST_F(StrictSystemTest, AStuckWriteIsNotAnsweredAndACloseLeavesItInProgress)
{
    bus.SetRequestsStuck(true);
    const HANDLE file = OpenPath(keyboard.CommandPath());
    std::vector<uint8_t> report(64, 0);
    BuildCommandReport(report.data(), CMD_BEGIN_SESSION, 0, 0, nullptr, 0);
    OVERLAPPED write = {};
    write.hEvent = done;
    EXPECT_FALSE(seam.WriteReport(file, report.data(), 64, &write));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    EXPECT_TRUE(bus.CommandLog().empty());
    EXPECT_TRUE(seam.ClosePath(file));
    EXPECT_EQ(bus.RequestsInProgress(), 1u);
}

TEST_F(StrictSystemTest, TimeOutsAdvanceTheVirtualClockByTheirLength)
{
    const HANDLE file = OpenPath(keyboard.NotificationPath());
    EXPECT_EQ(bus.VirtualClockMs(), 0u);
    for (DWORD timeout : {1000u, 5000u}) {
        EXPECT_FALSE(seam.ReadReport(file, buffer, 8, &request));
        EXPECT_EQ(seam.WaitForRequest(file, stop, done, timeout), static_cast<DWORD>(WAIT_TIMEOUT));
        seam.CancelRequests(file, &request);
        DWORD bytes = 0;
        seam.GetRequestResult(file, &request, &bytes, TRUE);
    }
    EXPECT_EQ(bus.VirtualClockMs(), 6000u);
    keyboard.SendNotification(0x0401);
    ASSERT_TRUE(seam.ReadReport(file, buffer, 8, &request));
    EXPECT_EQ(seam.WaitForRequest(file, stop, done, 1000), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(bus.VirtualClockMs(), 6000u) << "a read that is answered costs no time-out";
    seam.ClosePath(file);
}

// The receiver's "device unreachable" answer, injected on one report of a
// command, on the cable as well as on the receiver.
TEST_F(StrictSystemTest, AnUnreachableAnswerIsInjectedPerReportOnEitherLink)
{
    for (const std::wstring* path : {&keyboard.CommandPath(), &keyboard.ReceiverCommandPath()}) {
        SCOPED_TRACE(testing::PrintToString(*path));
        bus.ClearFaults();
        bus.InjectFault({CMD_READ_STATUS, 1, FaultKind::UnreachableReply});
        const HANDLE file = OpenPath(*path);
        for (int report = 0; report < 3; ++report) {
            const std::vector<uint8_t> reply = Exchange(file, CMD_READ_STATUS, 6);
            ASSERT_EQ(reply.size(), 64u);
            EXPECT_EQ(reply[REPORT_BYTE_COMMAND], report == 1 ? REPLY_UNREACHABLE : static_cast<uint8_t>(CMD_READ_STATUS)) << report;
        }
        seam.ClosePath(file);
    }
}

TEST_F(StrictSystemTest, TheReceiverRefusesAReportLongerThanItsPayload)
{
    struct Case {
        const std::wstring& Path;
        uint8_t Length;
        uint8_t Status;
    };
    const Case cases[] = {
        {keyboard.ReceiverCommandPath(), 24, 0x00},
        {keyboard.ReceiverCommandPath(), 25, REPLY_STATUS_REFUSED},
        {keyboard.ReceiverCommandPath(), 56, REPLY_STATUS_REFUSED},
        {keyboard.CommandPath(), 56, 0x00},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(item.Path) << " length " << int(item.Length));
        const HANDLE file = OpenPath(item.Path);
        const std::vector<uint8_t> reply = Exchange(file, CMD_READ_SETTINGS, item.Length);
        ASSERT_EQ(reply.size(), 64u);
        EXPECT_EQ(reply[REPORT_BYTE_COMMAND], CMD_READ_SETTINGS);
        EXPECT_EQ(reply[REPORT_BYTE_STATUS], item.Status);
        seam.ClosePath(file);
    }
    EXPECT_EQ(keyboard.Counters().ReceiverRefusals, 2);
}

TEST_F(StrictSystemTest, ACallOnAHandleThatIsNotOpenFailsAndIsCounted)
{
    const HANDLE file = OpenPath(keyboard.NotificationPath());
    ASSERT_TRUE(seam.ClosePath(file));
    EXPECT_EQ(bus.StaleHandleCalls(), 0u);
    EXPECT_FALSE(seam.ReadReport(file, buffer, 8, &request));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(seam.ReadReport(nullptr, buffer, 8, &request));
    EXPECT_FALSE(seam.ClosePath(file));
    EXPECT_EQ(bus.StaleHandleCalls(), 3u);
}

TEST_F(StrictSystemTest, ValueCapabilitiesAreCountedAndListedPerReportKind)
{
    InterfaceDescription description;
    description.Path = MakeInterfacePath(0x1000, 0x2000, 0, 0, L"values");
    EmulatedValueCaps single;
    single.Caps.UsagePage = 0x01;
    single.Caps.NotRange.Usage = 0x30;
    EmulatedValueCaps range;
    range.Caps.UsagePage = 0x01;
    range.Caps.IsRange = TRUE;
    range.Caps.Range.UsageMin = 0x40;
    range.Caps.Range.UsageMax = 0x42;
    EmulatedValueCaps feature;
    feature.ReportKind = HidP_Feature;
    feature.Caps.UsagePage = 0x0C;
    feature.Caps.NotRange.Usage = 0xE0;
    description.ValueCaps = {single, range, feature};
    bus.AddInterface(description, nullptr);

    const HANDLE file = OpenPath(description.Path);
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    ASSERT_TRUE(seam.GetPreparsedData(file, &preparsed));
    HIDP_CAPS caps = {};
    ASSERT_EQ(seam.GetCaps(preparsed, &caps), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(caps.NumberInputValueCaps, 2);
    EXPECT_EQ(caps.NumberOutputValueCaps, 0);
    EXPECT_EQ(caps.NumberFeatureValueCaps, 1);

    HIDP_VALUE_CAPS listed[3] = {};
    USHORT count = 3;
    ASSERT_EQ(seam.GetSpecificValueCaps(HidP_Input, 0, 0, 0, listed, &count, preparsed), HIDP_STATUS_SUCCESS);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(listed[0].NotRange.Usage, 0x30);
    EXPECT_EQ(listed[1].Range.UsageMax, 0x42);
    count = 3;
    EXPECT_EQ(seam.GetSpecificValueCaps(HidP_Input, 0, 0, 0x41, listed, &count, preparsed), HIDP_STATUS_SUCCESS);
    EXPECT_EQ(count, 1);
    count = 1;
    EXPECT_EQ(seam.GetSpecificValueCaps(HidP_Input, 0, 0, 0, listed, &count, preparsed),
              HIDP_STATUS_BUFFER_TOO_SMALL);
    EXPECT_EQ(count, 1);
    count = 3;
    EXPECT_EQ(seam.GetSpecificValueCaps(HidP_Output, 0, 0, 0, listed, &count, preparsed),
              HIDP_STATUS_USAGE_NOT_FOUND);
    EXPECT_EQ(count, 0);
    seam.FreePreparsedData(preparsed);
    seam.ClosePath(file);
}
