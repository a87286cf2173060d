/*
 * Exercises a HID link against an emulated bus: enumeration, opening and closing, reads and writes
 * with time-outs, and the decoding of input reports. The fixture puts the emulator's seam in place
 * before it initialises the link, and the bus's counters of open files, running requests and stale
 * handle calls show what the link leaves behind. Reads that block run on a second thread, and a
 * close, an unplug or the stop event ends them. The last test does without the fixture and
 * enumerates the HID class of the machine it runs on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "device_link/hid_link.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "tests/support/wait_for.h"

namespace {

class HidLinkTest : public ::testing::Test {
protected:
    // The constructor body runs after all members are built, so the seam is already in place when
    // the link is initialised.
    HidLinkTest() { HidLinkInit(link); }
    // The destructor body runs before any member is destroyed, so the release still finds the
    // seam, the keyboard and the bus alive.
    ~HidLinkTest() override { HidLinkRelease(link); }

    bool OpenNotification()
    {
        return HidLinkOpen(link, keyboard.NotificationPath().c_str(), HID_OPEN_DEVICE_LINK);
    }

    // Only the index varies, which is enough to give each plain interface a path of its own.
    std::wstring PlainPath(int index)
    {
        return MakeInterfacePath(0x1000, static_cast<uint16_t>(index), 0, 0, L"plain");
    }

    // The order of these members counts: the keyboard and the seam are both built on the bus, so
    // it has to be declared before them and is destroyed after them.
    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    HidLink link;
};

// A read with no time-out on another thread, as a device-sync thread makes.
class BackgroundRead {
public:
    // The read starts as soon as the object is built. It uses the link by reference, so the link
    // must outlive this object. The result is stored before the finished flag, so once Finished()
    // is true Result() holds the read's answer.
    explicit BackgroundRead(HidLink& link)
        : m_link(link), m_thread([this, &link] {
              BYTE buffer[8] = {};
              DWORD bytes = 0;
              m_result = HidLinkReadReport(link, buffer, sizeof(buffer), HID_LINK_INFINITE, &bytes);
              m_finished = true;
          })
    {
    }
    // A failed test may leave the read blocked: wake it before joining.
    ~BackgroundRead()
    {
        // The signal is repeated until the read is over, since a single one could come before the
        // read has begun to wait.
        while (!m_finished.load()) {
            SetEvent(m_link.Stop);
            Sleep(1);
        }
        m_thread.join();
    }

    bool Finished() const { return m_finished.load(); }
    bool Result() const { return m_result.load(); }

private:
    HidLink& m_link;
    std::atomic<bool> m_finished{false};
    // Starts as true, so a test that expects false knows that the read itself stored the answer.
    std::atomic<bool> m_result{true};
    // Declared last because members are initialised in this order: both flags must hold their
    // start values before the thread can touch them.
    std::thread m_thread;
};

// Runs one enumeration to its end, which a null path marks, and copies each path. The link's own
// list is left loaded, so a caller can still inspect it and has to free it.
std::vector<std::wstring> EnumerateAll(HidLink& link)
{
    std::vector<std::wstring> paths;
    EXPECT_TRUE(HidLinkBeginEnum(link));
    while (const wchar_t* path = HidLinkNextPath(link)) {
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

TEST_F(HidLinkTest, MoreThanEightInterfacesEnumerateInOrder)
{
    // The keyboard's four interfaces come first, since the fixture built the keyboard before the
    // test adds its own sixteen.
    std::vector<std::wstring> expected = {keyboard.CommandPath(), keyboard.NotificationPath(),
                                          keyboard.ReceiverCommandPath(),
                                          keyboard.ReceiverNotificationPath()};
    for (int index = 0; index < 16; ++index) {
        InterfaceDescription plain;
        plain.Path = PlainPath(index);
        bus.AddInterface(plain, nullptr);
        expected.push_back(plain.Path);
    }
    EXPECT_EQ(EnumerateAll(link), expected);
    // The 20 paths must leave a capacity of exactly 32, so this fixes how the list grows as well
    // as what it holds.
    EXPECT_EQ(link.Paths.capacity(), 32u);
    // Asking again after the end must give null once more, not start over.
    EXPECT_EQ(HidLinkNextPath(link), nullptr);
    HidLinkFreePaths(link);
    EXPECT_TRUE(link.Paths.empty());
}

TEST_F(HidLinkTest, AnInterfaceWhoseDetailReadFailsIsSkippedAndTheRestKept)
{
    // The failing interface is the second of four, so the enumeration has to go on past it and not
    // take the failure for the end of the list.
    bus.SetDetailReadFails(keyboard.NotificationInterface(), true);
    const std::vector<std::wstring> expected = {keyboard.CommandPath(),
                                                keyboard.ReceiverCommandPath(),
                                                keyboard.ReceiverNotificationPath()};
    EXPECT_EQ(EnumerateAll(link), expected);
}

TEST_F(HidLinkTest, OpenLoadsAttributesCapsAndPathNumbers)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.CommandPath().c_str(), HID_OPEN_DEVICE_LINK));
    EXPECT_NE(link.Handle, nullptr);
    EXPECT_EQ(link.Attributes.VendorID, EMULATED_VENDOR_ID);
    EXPECT_EQ(link.Attributes.ProductID, EMULATED_KEYBOARD_PRODUCT_ID);
    EXPECT_EQ(link.Attributes.VersionNumber, keyboard.Config().VersionNumber);
    EXPECT_EQ(link.Caps.UsagePage, KEYBOARD_COMMAND_USAGE_PAGE);
    EXPECT_EQ(link.Caps.Usage, KEYBOARD_COMMAND_USAGE);
    EXPECT_EQ(link.Input.Buffer.size(), 64u);
    EXPECT_EQ(link.Output.Buffer.size(), 64u);
    // The command interface has a 64-byte input buffer but no decoded entries: its reports are
    // handled as raw bytes.
    EXPECT_TRUE(link.Input.Data.empty());
    EXPECT_EQ(link.InterfaceNumber, 1u);
    EXPECT_EQ(link.CollectionNumber, 4u);
}

TEST_F(HidLinkTest, NotificationInterfaceHasOneButtonEntry)
{
    ASSERT_TRUE(OpenNotification());
    // Must be an assertion that stops the test, as the next line takes the first element.
    ASSERT_EQ(link.Input.Data.size(), 1u);
    const HidData& entry = link.Input.Data[0];
    EXPECT_TRUE(entry.IsButton);
    EXPECT_EQ(entry.ReportId, NOTIFICATION_REPORT_ID);
    EXPECT_EQ(entry.UsagePage, KEYBOARD_NOTIFICATION_USAGE_PAGE);
    EXPECT_EQ(entry.ButtonData.UsageMin, 1u);
    // The whole range from 1 to 0xFFFF is covered by a single entry. Value capabilities differ:
    // they get one entry for each usage.
    EXPECT_EQ(entry.ButtonData.UsageMax, 0xFFFFu);
    // The usage list is sized when the link opens, so decoding a report finds its room ready.
    EXPECT_EQ(entry.ButtonData.Usages.size(), entry.ButtonData.MaxUsageLength);
    EXPECT_EQ(link.CollectionNumber, 3u);
}

TEST_F(HidLinkTest, OpenFailuresLeaveTheLinkClosed)
{
    EXPECT_FALSE(HidLinkOpen(link, L"\\\\?\\hid#vid_9999&pid_9999#absent", HID_OPEN_DEVICE_LINK));
    EXPECT_EQ(link.Handle, nullptr);
    // 8 characters of prefix and 260 of filling make 268, well over what the link can keep.
    const std::wstring overLong = L"\\\\?\\hid#" + std::wstring(260, L'x');
    EXPECT_FALSE(HidLinkOpen(link, overLong.c_str(), HID_OPEN_DEVICE_LINK));
    EXPECT_EQ(link.Handle, nullptr);
    EXPECT_EQ(bus.OpenFileCount(keyboard.CommandInterface()), 0u);
}

// The link keeps 259 characters and the terminator: a path one longer would
// be written one character past the link's path.
TEST_F(HidLinkTest, APathOf259CharactersOpensAndOneOf260IsRefused)
{
    std::wstring paths[2];
    int interfaces[2] = {};
    for (size_t index = 0; index < 2; ++index) {
        InterfaceDescription description;
        description.Path = L"\\\\?\\hid#vid_1000&pid_2000#";
        // Fills the path up to its exact length. The prefix has 26 characters, so index 0 adds 233
        // times "0" for 259 in all, and index 1 adds 234 times "1" for 260. The different digits
        // also keep the two paths apart.
        description.Path.append(259 + index - description.Path.size(), L'0' + static_cast<wchar_t>(index));
        paths[index] = description.Path;
        interfaces[index] = bus.AddInterface(description, nullptr);
    }
    ASSERT_EQ(paths[1].size(), 260u);
    EXPECT_TRUE(HidLinkOpen(link, paths[0].c_str(), HID_OPEN_PROBE));
    EXPECT_EQ(std::wstring(link.Path), paths[0]);
    // The first path is still open at this point. The refused open must close it all the same,
    // which is why the handle is null and both file counts are 0 afterwards.
    EXPECT_FALSE(HidLinkOpen(link, paths[1].c_str(), HID_OPEN_PROBE));
    EXPECT_EQ(link.Handle, nullptr);
    EXPECT_EQ(bus.OpenFileCount(interfaces[0]), 0u);
    EXPECT_EQ(bus.OpenFileCount(interfaces[1]), 0u);
}

TEST_F(HidLinkTest, CloseKeepsPathAndFlagsForReopen)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.CommandPath().c_str(), HID_OPEN_PROBE));
    HidLinkClose(link);
    EXPECT_EQ(link.Handle, nullptr);
    EXPECT_EQ(link.PreparsedData, nullptr);
    EXPECT_TRUE(link.Input.Buffer.empty());
    EXPECT_EQ(std::wstring(link.Path), keyboard.CommandPath());
    ASSERT_TRUE(HidLinkReopen(link));
    // Reopening takes no flags, so reading without writing can only come from the flags kept from
    // the first open.
    EXPECT_TRUE(link.Mode.Read);
    EXPECT_FALSE(link.Mode.Write);
    // A count of 2 would mean that the close had left the first file open.
    EXPECT_EQ(bus.OpenFileCount(keyboard.CommandInterface()), 1u);
}

TEST_F(HidLinkTest, TimedOutReadLeavesNoRequestAndTheNextReadWorks)
{
    ASSERT_TRUE(OpenNotification());
    BYTE buffer[8] = {};
    // Starts at a value no read here returns, so the 0 below proves that the failed read wrote the
    // count.
    DWORD bytes = 99;
    EXPECT_FALSE(HidLinkReadReport(link, buffer, sizeof(buffer), 50, &bytes));
    EXPECT_EQ(bytes, 0u);
    // The timed-out request must be gone by the time the call returns, as one still running could
    // write into a buffer the caller has stopped using.
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
    EXPECT_FALSE(link.ReadPending.load());

    // The number travels low byte first after the report id: 0x0401 arrives as 0x01, 0x04.
    keyboard.SendNotification(0x0401);
    ASSERT_TRUE(HidLinkReadReport(link, buffer, sizeof(buffer), 1000, &bytes));
    EXPECT_EQ(bytes, 8u);
    EXPECT_EQ(buffer[0], NOTIFICATION_REPORT_ID);
    EXPECT_EQ(buffer[1], 0x01);
    EXPECT_EQ(buffer[2], 0x04);
    EXPECT_EQ(bus.ReadTimeouts(), (std::vector<DWORD>{50, 1000}));
}

TEST_F(HidLinkTest, InfiniteReadEndsPromptlyWhenAnotherThreadCloses)
{
    ASSERT_TRUE(OpenNotification());
    BackgroundRead reader(link);
    // Waits until the request has really reached the bus. Without this the close could come before
    // the read, and the test would not cover a read that is already blocked.
    ASSERT_TRUE(WaitFor([&] { return link.ReadPending.load() && bus.RequestsInProgress() == 1; }));
    HidLinkClose(link);
    ASSERT_TRUE(WaitFor([&] { return reader.Finished(); }));
    EXPECT_FALSE(reader.Result());
    EXPECT_EQ(link.Handle, nullptr);
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
}

// A request that only a cancel ends (a driver that does not end it on a
// close): the close's own stop and settle must end it before the handle goes.
TEST_F(HidLinkTest, CloseEndsAReadThatOnlyACancelCanEnd)
{
    // Set before the read starts, so that its request is one that does not end by itself.
    bus.SetRequestsStuck(true);
    ASSERT_TRUE(OpenNotification());
    BackgroundRead reader(link);
    ASSERT_TRUE(WaitFor([&] { return link.ReadPending.load() && bus.RequestsInProgress() == 1; }));
    HidLinkClose(link);
    EXPECT_TRUE(WaitFor([&] { return reader.Finished(); }, std::chrono::seconds(5)));
    EXPECT_FALSE(reader.Result());
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
    // Shows the order inside the close: a cancel sent after the handle had gone would be counted
    // here.
    EXPECT_EQ(bus.StaleHandleCalls(), 0u);
}

// A read or write that starts after the close fails at once, without
// reaching for the closed handle.
TEST_F(HidLinkTest, ARequestAfterTheCloseFailsWithoutTouchingTheClosedHandle)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.CommandPath().c_str(), HID_OPEN_DEVICE_LINK));
    HidLinkClose(link);
    BYTE report[64] = {0x04, 0x01, 0x00, 0x01};
    // The 99 makes it visible that the failed read sets the count to 0 and does not leave it
    // alone.
    DWORD bytes = 99;
    EXPECT_FALSE(HidLinkReadReport(link, report, sizeof(report), 1000, &bytes));
    EXPECT_EQ(bytes, 0u);
    EXPECT_FALSE(HidLinkWriteReport(link, report, sizeof(report), 1000, &bytes));
    EXPECT_FALSE(link.ReadPending.load());
    EXPECT_FALSE(link.WritePending.load());
    EXPECT_EQ(bus.StaleHandleCalls(), 0u);
    // The refused write must not reach the bus either, so nothing is logged.
    EXPECT_TRUE(bus.CommandLog().empty());
}

// Reads on one thread while another closes and reopens the link: no read
// may use a handle the close has already given back.
TEST_F(HidLinkTest, ReadsRacingClosesNeverUseAClosedHandle)
{
    ASSERT_TRUE(OpenNotification());
    std::atomic<bool> done{false};
    std::thread reader([&] {
        BYTE buffer[8] = {};
        DWORD bytes = 0;
        while (!done.load()) {
            // The result is ignored, since a read that meets a closed link may well fail. The
            // time-out of 1 ms keeps the reads short, so that many of them start at different
            // points of the 200 cycles.
            HidLinkReadReport(link, buffer, sizeof(buffer), 1, &bytes);
        }
    });
    for (int cycle = 0; cycle < 200; ++cycle) {
        HidLinkClose(link);
        ASSERT_TRUE(HidLinkReopen(link));
    }
    // The reader has to be stopped and joined before the counters are read, or a request still
    // under way could be counted.
    done = true;
    reader.join();
    EXPECT_EQ(bus.StaleHandleCalls(), 0u);
    EXPECT_EQ(bus.RequestsInProgress(), 0u);
}

// A stop signalled just after a read had completed finds no wait to wake; it
// must not fail the first read after the link is opened again.
TEST_F(HidLinkTest, LeftoverStopSignalDoesNotFailTheNextRead)
{
    ASSERT_TRUE(OpenNotification());
    // No read is running, so nothing uses up this signal and it is still set when the link closes.
    SetEvent(link.Stop);
    HidLinkClose(link);
    ASSERT_TRUE(HidLinkReopen(link));
    // Sent before the read starts, so the read should find the report waiting and has no reason to
    // run out of time. Of 0x1003 the low byte 0x03 comes first.
    keyboard.SendNotification(0x1003);
    BYTE buffer[8] = {};
    DWORD bytes = 0;
    EXPECT_TRUE(HidLinkReadReport(link, buffer, sizeof(buffer), 1000, &bytes));
    EXPECT_EQ(buffer[1], 0x03);
}

TEST_F(HidLinkTest, UnplugFailsThePendingReadAndThePathNoLongerOpens)
{
    ASSERT_TRUE(OpenNotification());
    EXPECT_TRUE(HidLinkPathPresent(keyboard.NotificationPath().c_str()));
    {
        // The inner block ends the reader's life here, so its thread is joined before the link is
        // reopened below.
        BackgroundRead reader(link);
        ASSERT_TRUE(WaitFor([&] { return bus.RequestsInProgress() == 1; }));
        keyboard.PlugCable(false);
        ASSERT_TRUE(WaitFor([&] { return reader.Finished(); }));
        EXPECT_FALSE(reader.Result());
    }
    EXPECT_FALSE(HidLinkPathPresent(keyboard.NotificationPath().c_str()));
    // This reopen fails because the path is gone, yet it must not forget the path: the same call
    // succeeds once the cable is back.
    EXPECT_FALSE(HidLinkReopen(link));
    keyboard.PlugCable(true);
    EXPECT_TRUE(HidLinkReopen(link));
}

TEST_F(HidLinkTest, WriteGoesOutWhole)
{
    ASSERT_TRUE(HidLinkOpen(link, keyboard.CommandPath().c_str(), HID_OPEN_DEVICE_LINK));
    // The bytes not listed are zero. The second byte, 0x01, is the one the log gives back as the
    // command.
    BYTE report[64] = {0x04, 0x01, 0x00, 0x01};
    DWORD bytes = 0;
    ASSERT_TRUE(HidLinkWriteReport(link, report, sizeof(report), 1000, &bytes));
    // The count covers the full 64 bytes, not just the four that were filled in.
    EXPECT_EQ(bytes, 64u);
    const std::vector<WireRecord> log = bus.CommandLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Command, 0x01);
    EXPECT_TRUE(log[0].ChecksumValid);
    EXPECT_EQ(log[0].WriteTimeoutMs, 1000u);
}

TEST_F(HidLinkTest, UnpackTakesTheUsageOfANotification)
{
    ASSERT_TRUE(OpenNotification());
    const BYTE report[8] = {NOTIFICATION_REPORT_ID, 0x32, 0x11};
    HidData& entry = link.Input.Data[0];
    ASSERT_TRUE(HidLinkUnpackInput(link.Input.Data.data(), link.Input.Data.size(), report,
                                   sizeof(report), HidP_Input, link.PreparsedData));
    EXPECT_TRUE(entry.IsDataSet);
    EXPECT_EQ(entry.Status, HIDP_STATUS_SUCCESS);
    // The two bytes after the report id form one usage, low byte first: 0x32, 0x11 gives 0x1132.
    // The zero after it marks the end of the list.
    EXPECT_EQ(entry.ButtonData.Usages[0], 0x1132);
    EXPECT_EQ(entry.ButtonData.Usages[1], 0);
}

TEST_F(HidLinkTest, UnpackOfAnotherReportIdSetsNothing)
{
    ASSERT_TRUE(OpenNotification());
    const BYTE report[8] = {0x07, 0x01, 0x04};
    // A report with no matching entry is no failure: the call returns true and leaves the entry as
    // it was, although the bytes 0x01, 0x04 would otherwise give usage 0x0401.
    EXPECT_TRUE(HidLinkUnpackInput(link.Input.Data.data(), link.Input.Data.size(), report,
                                   sizeof(report), HidP_Input, link.PreparsedData));
    EXPECT_FALSE(link.Input.Data[0].IsDataSet);
    EXPECT_EQ(link.Input.Data[0].ButtonData.Usages[0], 0);
}

// One entry per value usage, in capability order: a single usage, each
// usage of a range, and none for a range whose maximum is below its minimum.
TEST_F(HidLinkTest, ValueCapabilitiesGiveOneEntryPerUsage)
{
    // Range and NotRange share the same storage in the capability structure, so only the half that
    // IsRange selects is filled. For a single usage the last argument is not used.
    auto value = [](HIDP_REPORT_TYPE kind, UCHAR reportId, USAGE first, USAGE last, bool isRange) {
        EmulatedValueCaps caps;
        caps.ReportKind = kind;
        caps.Caps.UsagePage = 0x01;
        caps.Caps.ReportID = reportId;
        caps.Caps.IsRange = isRange;
        if (isRange) {
            caps.Caps.Range.UsageMin = first;
            caps.Caps.Range.UsageMax = last;
        } else {
            caps.Caps.NotRange.Usage = first;
        }
        return caps;
    };
    InterfaceDescription description;
    description.Path = PlainPath(1);
    // Worked through: 0x30 gives one entry, 0x40 to 0x42 gives three, and 0x20 to 0x10 gives none.
    // The feature usage goes into the feature list and not among the inputs.
    description.ValueCaps = {value(HidP_Input, 1, 0x30, 0x30, false), value(HidP_Input, 2, 0x40, 0x42, true),
                             value(HidP_Input, 3, 0x20, 0x10, true), value(HidP_Feature, 4, 0xE0, 0xE0, false)};
    bus.AddInterface(description, nullptr);
    ASSERT_TRUE(HidLinkOpen(link, description.Path.c_str(), HID_OPEN_PROBE));

    std::vector<std::pair<ULONG, USAGE>> input;
    for (const HidData& entry : link.Input.Data) {
        EXPECT_FALSE(entry.IsButton);
        EXPECT_EQ(entry.UsagePage, 0x01);
        input.emplace_back(entry.ReportId, entry.ValueData.Usage);
    }
    const std::vector<std::pair<ULONG, USAGE>> expected = {{1, 0x30}, {2, 0x40}, {2, 0x41}, {2, 0x42}};
    EXPECT_EQ(input, expected);
    ASSERT_EQ(link.Feature.Data.size(), 1u);
    EXPECT_EQ(link.Feature.Data[0].ValueData.Usage, 0xE0);
    // The capabilities are kept as reported, the empty range included, so there are three of them
    // beside four entries.
    EXPECT_EQ(link.Input.ValueCaps.size(), 3u);
    EXPECT_TRUE(link.Output.Data.empty());
}

// Without the emulator's seam the calls go to Windows itself. Only success is checked and not the
// number of paths, since that depends on the machine.
TEST(WindowsHidSeamTest, EnumerationOfTheRealHidClassSucceeds)
{
    HidLink link;
    HidLinkInit(link);
    EXPECT_TRUE(HidLinkBeginEnum(link));
    HidLinkFreePaths(link);
    HidLinkRelease(link);
}
