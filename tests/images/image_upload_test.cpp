// The macro and shooting-pattern uploads against the emulated firmware: what
// reaches its memory, in which chunks, inside which bracket, and what each
// failure gives.

#include <gmock/gmock.h>

#include "devices/images/image_documents.h"
#include "tests/support/debug_log_capture.h"
#include "tests/images/image_upload_fixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Plain int constants let a command stand in a std::vector<int> and be compared with
// CommandSequence().
constexpr int QUERY = CMD_QUERY_WIRELESS_ONLINE;
constexpr int BEGIN = CMD_BEGIN_SESSION;
constexpr int END = CMD_END_SESSION;
constexpr int INFO = CMD_READ_DEVICE_INFO;
constexpr int MACROS = CMD_WRITE_MACROS;
constexpr int SHOOT = CMD_WRITE_SHOOT_DATA;

// One macro of 30 events: 16 + 6 + 120 = 142 bytes.
constexpr size_t MACRO_IMAGE_BYTES = 142;

}  // namespace

// SetUp leaves one macro, m1, of 30 press events; a test that needs other documents writes over
// the list and the files before it uploads.
class MacroUploadTest : public ImageUploadTest {
protected:
    void SetUp() override
    {
        ImageUploadTest::SetUp();
        WriteMacroList({"m1"});
        WriteMacro("m1", PressEvents(30));
    }
    // Builds the expected bytes from the same documents with the same builder, so a comparison
    // with the emulated memory checks the sending and not the layout.
    std::vector<uint8_t> BuiltImage() const { return BuildMacroImage(ReadMacroEntries(folder)); }
};

TEST_F(MacroUploadTest, KeyboardOnTheCableWritesTheImageIn56ByteChunksInsideTheBracket)
{
    Open(keyboard.MainChannel(), ChannelLink::Cable);
    EXPECT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);
    // Three chunks go out, yet MACROS stands here once: the sequence shows the steps, and
    // ChunkLengths shows how a step was split.
    EXPECT_THAT(CommandSequence(), ElementsAre(INFO, BEGIN, MACROS, END));
    // 142 = 56 + 56 + 30; the last chunk carries the remainder and is not padded.
    EXPECT_THAT(ChunkLengths(MACROS), ElementsAre(56, 56, 30));
    const ParsedMacroImage image = emulated.MacroImage();
    EXPECT_TRUE(image.Valid) << ::testing::PrintToString(image.Problems);
    EXPECT_EQ(Memory(KEYBOARD_MACROS, MACRO_IMAGE_BYTES), BuiltImage());
    // The upload keeps the device information it read, and the number of macro units in it sets
    // the capacity the image is measured against.
    EXPECT_EQ(keyboard.GetDeviceInfo().MacroUnits(), emulated.Config().MacroUnits);
}

TEST_F(MacroUploadTest, KeyboardThroughTheReceiverWrites24ByteChunksAndAsksNothing)
{
    Open(keyboard.MainChannel(), ChannelLink::Receiver);
    EXPECT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);
    EXPECT_THAT(CommandSequence(), ElementsAre(INFO, BEGIN, MACROS, END));
    // The same 142 bytes over this link are 5 x 24 + 22.
    EXPECT_THAT(ChunkLengths(MACROS), ElementsAre(24, 24, 24, 24, 24, 22));
    EXPECT_TRUE(emulated.MacroImage().Valid);
    EXPECT_EQ(Memory(KEYBOARD_MACROS, MACRO_IMAGE_BYTES), BuiltImage());
}

TEST_F(MacroUploadTest, MouseThroughTheReceiverAsksBeforeEachCommand)
{
    Open(mouse.channel, ChannelLink::Receiver);
    EXPECT_EQ(mouse.UploadMacros(), IMAGE_UPLOAD_DONE);
    // The question comes before each step, not before each chunk: a single QUERY stands ahead of
    // MACROS although the image takes several writes.
    EXPECT_THAT(CommandSequence(), ElementsAre(QUERY, INFO, QUERY, BEGIN, QUERY, MACROS, QUERY, END));
    EXPECT_TRUE(emulated.MacroImage().Valid);
    EXPECT_EQ(Memory(KEYBOARD_MACROS, MACRO_IMAGE_BYTES), BuiltImage());
}

TEST_F(MacroUploadTest, MouseOutOfReachAtTheStartSendsNothingButTheQuestion)
{
    Open(mouse.channel, ChannelLink::Receiver);
    // Reach is gone before the upload starts, so the first question already ends it and even the
    // device information is not asked for.
    emulated.SetReachable(false);
    EXPECT_EQ(mouse.UploadMacros(), IMAGE_UPLOAD_FAILED);
    EXPECT_THAT(CommandSequence(), ElementsAre(QUERY));
}

TEST_F(MacroUploadTest, MouseCarriedOutOfReachAfterTheBeginLeavesTheBeginSent)
{
    Open(mouse.channel, ChannelLink::Receiver);
    // The question after BEGIN is the one that fails. Neither MACROS nor END follows, unlike a
    // step that fails on the cable, after which the END is still sent.
    emulated.LoseReachAfter(CMD_BEGIN_SESSION);
    EXPECT_EQ(mouse.UploadMacros(), IMAGE_UPLOAD_FAILED);
    EXPECT_THAT(CommandSequence(), ElementsAre(QUERY, INFO, QUERY, BEGIN, QUERY));
    EXPECT_EQ(emulated.Counters().SessionBegins, 1);
}

TEST_F(MacroUploadTest, DocumentEventsArePackedAsTheDevicePlaysThem)
{
    WriteMacroList({"m1"});
    // 4660 is 0x1234, given once as a string and once as a number; both forms must give the same
    // two bytes. The third event is spelled "Down" with a capital.
    WriteMacro("m1", R"({"Action": "down", "Button": 4, "Type": 1, "Delay": "4660"},
                       {"Action": "up", "Button": 4, "Type": 1, "Delay": 4660},
                       {"Action": "Down", "Button": 2, "Type": 4, "Delay": 0})");
    Open(keyboard.MainChannel(), ChannelLink::Cable);
    ASSERT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);
    // 16 header bytes + 2 for one offset + 4 for the event count + 3 x 4 for the events = 34, so
    // the events start at byte 22.
    const std::vector<uint8_t> image = Memory(KEYBOARD_MACROS, 34);
    // An event is the delay with its low byte first, the type with 0x80 added for a press, then
    // the button. Thus type 1 pressed is 0x81 and released is 0x01. The action is matched by exact
    // case: "Down" does not count as a press, and type 4 stays 0x04.
    const uint8_t events[] = {0x34, 0x12, 0x81, 0x04, 0x34, 0x12, 0x01, 0x04, 0x00, 0x00, 0x04, 0x02};
    EXPECT_THAT(std::vector<uint8_t>(image.begin() + 22, image.end()), ElementsAreArray(events));
}

// A macro whose file is missing or lies outside the folder keeps its place with a count of zero.
// Dropping it would move m3 from index 3 and shift every later macro on the device.
TEST_F(MacroUploadTest, AMacroWithoutItsFileIsAnEntryOfNoEvents)
{
    WriteMacroList({"m1", "gone", "..\\\\m1", "m3"});  // the third names a file outside
    WriteMacro("m1", PressEvents(2));
    WriteMacro("m3", PressEvents(3));
    Open(keyboard.MainChannel(), ChannelLink::Cable);
    ASSERT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);
    const ParsedMacroImage image = emulated.MacroImage();
    ASSERT_TRUE(image.Valid) << ::testing::PrintToString(image.Problems);
    // 16 + 4 x 2 offsets; then 4 + 8, 4, 4, 4 + 12 bytes.
    EXPECT_THAT(image.Offsets, ElementsAre(24, 36, 40, 44));
    ASSERT_EQ(image.Entries.size(), 4u);
    EXPECT_EQ(image.Entries[0].size(), 2u);
    EXPECT_EQ(image.Entries[3].size(), 3u);
    EXPECT_EQ(image.Total, 60);
}

// With no entry there is no image, so the upload ends before the first question, even on a link
// where the mouse is asked before each command, and this counts as done.
TEST_F(MacroUploadTest, AnEmptyListSendsNoCommandAtAll)
{
    WriteMacroList({});
    Open(mouse.channel, ChannelLink::Receiver);
    EXPECT_EQ(mouse.UploadMacros(), IMAGE_UPLOAD_DONE);
    EXPECT_TRUE(bus.CommandLog().empty());
}

// The emulated memory is 32 x 128 = 4096 bytes.
TEST_F(MacroUploadTest, TheMacroMemoryTakesAnExactFitAndRefusesOneByteMore)
{
    struct Case {
        std::vector<size_t> events;
        // 0 is a finished upload; a positive value is the number of events too many. It is the
        // excess in bytes divided by 4, plus 1: 4098 gives 2 / 4 + 1 = 1, and 4422 gives 326 / 4 +
        // 1 = 82.
        int result;
        std::vector<int> sequence;
    };
    // The refused rows stop after INFO, because the capacity comes from the device information,
    // and before BEGIN, so no session is opened for an image that cannot fit.
    const Case cases[] = {
        {{1000, 17}, 0, {INFO, BEGIN, MACROS, END}},  // 16 + 12 + 4068 = 4096
        {{1019}, 1, {INFO}},                          // 16 + 6 + 4076 = 4098
        {{1100}, (4422 - 4096) / 4 + 1, {INFO}},      // 16 + 6 + 4400 = 4422
    };
    Open(keyboard.MainChannel(), ChannelLink::Cable);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.result);
        std::vector<std::string> ids;
        for (size_t index = 0; index < row.events.size(); ++index) {
            ids.push_back("m" + std::to_string(index));
            WriteMacro(ids.back(), PressEvents(row.events[index]));
        }
        WriteMacroList(ids);
        bus.ClearCommandLog();
        EXPECT_EQ(keyboard.UploadMacros(), row.result);
        EXPECT_EQ(CommandSequence(), row.sequence);
    }
    // The two refused uploads came after the one that fitted and wrote nothing, so its image must
    // still be whole in memory.
    EXPECT_TRUE(emulated.MacroImage().Valid);
}

// A closed channel is not reported as a failure, so DONE alone does not tell a caller that the
// device holds the image.
TEST_F(MacroUploadTest, AClosedChannelSendsNothingAndSaysDone)
{
    Open(keyboard.MainChannel(), ChannelLink::Cable);
    ASSERT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);  // the device information is known
    bus.ClearCommandLog();
    keyboard.MainChannel().SetOpen(false);
    EXPECT_EQ(keyboard.UploadMacros(), IMAGE_UPLOAD_DONE);
    EXPECT_TRUE(bus.CommandLog().empty());
}

// Four guns of 180 events each make an image of 16 + 4 x 2 + 4 x (4 + 720) = 2920 bytes.
class ShootUploadTest : public ImageUploadTest {
protected:
    void SetUp() override
    {
        ImageUploadTest::SetUp();
        WriteGuns(180);
    }
};

TEST_F(ShootUploadTest, ThroughTheReceiverTheImageStillGoesIn56ByteChunks)
{
    Open(mouse.channel, ChannelLink::Receiver);
    EXPECT_EQ(mouse.UploadShootData(), IMAGE_UPLOAD_DONE);
    // No INFO is sent here: the shooting image is not measured against the macro memory, so the
    // device information is not needed.
    EXPECT_THAT(CommandSequence(), ElementsAre(QUERY, BEGIN, QUERY, SHOOT, QUERY, END));
    // 52 x 56 = 2912, which leaves a last chunk of 8 bytes. The 24-byte limit of the macro upload
    // does not apply to this command.
    std::vector<int> chunks(52, 56);
    chunks.push_back(2920 - 52 * 56);
    EXPECT_EQ(ChunkLengths(SHOOT), chunks);
    const ParsedMacroImage image = emulated.ShootImage();
    ASSERT_TRUE(image.Valid) << ::testing::PrintToString(image.Problems);
    // Each gun takes 4 + 180 x 4 = 724 bytes, which is the distance between the offsets.
    EXPECT_THAT(image.Offsets, ElementsAre(24, 748, 1472, 2196));
    EXPECT_EQ(Memory(KEYBOARD_SHOOT_DATA, 2920), BuildMacroImage(ReadShootEntries(folder)));
}

TEST_F(ShootUploadTest, OnTheCableNoQuestionIsSent)
{
    Open(mouse.channel, ChannelLink::Cable);
    EXPECT_EQ(mouse.UploadShootData(), IMAGE_UPLOAD_DONE);
    EXPECT_THAT(CommandSequence(), ElementsAre(BEGIN, SHOOT, END));
    EXPECT_TRUE(emulated.ShootImage().Valid);
}

TEST_F(ShootUploadTest, OutOfReachSendsNothingButTheQuestion)
{
    Open(mouse.channel, ChannelLink::Receiver);
    emulated.SetReachable(false);
    EXPECT_EQ(mouse.UploadShootData(), IMAGE_UPLOAD_FAILED);
    EXPECT_THAT(CommandSequence(), ElementsAre(QUERY));
}

TEST_F(ShootUploadTest, AnImagePastSixteenBitsIsRefusedBeforeAnyCommand)
{
    WriteGuns(4100);  // 16 + 24 + 4 x 16400 = 65640 bytes
    Open(mouse.channel, ChannelLink::Cable);
    DebugLogCapture log;
    // The builder returns the same empty vector for no entries and for an image that is too large.
    // Here there are entries, so the result must be a failure with a log line and not the quiet
    // DONE of an empty list.
    EXPECT_EQ(mouse.UploadShootData(), IMAGE_UPLOAD_FAILED);
    EXPECT_TRUE(bus.CommandLog().empty());
    EXPECT_TRUE(log.Contains(L"device image refused"));
}

// Each failing step of the send, on the cable, for both images.
TEST_F(ShootUploadTest, AFailedStepIsAFailureAndTheEndIsStillSent)
{
    // The guns come from SetUp; the macro is added so that both uploads have something to send.
    WriteMacroList({"m1"});
    WriteMacro("m1", PressEvents(30));
    struct Case {
        const char* what;
        bool macros;
        // A rule names the command, which of its writes is hit, counted from 0, and the kind of
        // fault: {CMD_WRITE_MACROS, 1, ...} hits the second chunk.
        FaultRule fault;
        int result;
        std::vector<int> sequence;
    };
    // Once BEGIN has been tried, END follows whatever failed, even BEGIN itself, so that the
    // device is not left in a session. A fault in END alone does not change the result, since the
    // whole image was already written.
    const Case cases[] = {
        {"begin not written", true, {CMD_BEGIN_SESSION, 0, FaultKind::WriteFails}, -1, {INFO, BEGIN, END}},
        {"begin refused", false, {CMD_BEGIN_SESSION, 0, FaultKind::StatusFailed}, -1, {BEGIN, END}},
        {"second macro chunk not written", true, {CMD_WRITE_MACROS, 1, FaultKind::WriteFails}, -1,
         {INFO, BEGIN, MACROS, END}},
        {"first macro chunk unanswered", true, {CMD_WRITE_MACROS, 0, FaultKind::NoReply}, -1,
         {INFO, BEGIN, MACROS, END}},
        {"shooting chunk refused", false, {CMD_WRITE_SHOOT_DATA, 3, FaultKind::StatusRefused}, -1,
         {BEGIN, SHOOT, END}},
        {"end unanswered after a whole image", true, {CMD_END_SESSION, 0, FaultKind::NoReply}, 0,
         {INFO, BEGIN, MACROS, END}},
    };
    Open(mouse.channel, ChannelLink::Cable);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A rule left from the row before could hit this row's upload too, so the faults are
        // cleared first.
        bus.ClearFaults();
        bus.InjectFault(row.fault);
        bus.ClearCommandLog();
        DebugLogCapture log;
        const int result = row.macros ? mouse.UploadMacros() : mouse.UploadShootData();
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(CommandSequence(), row.sequence);
        // The log line must appear exactly when the upload fails; the row with the unanswered END
        // must not write it.
        EXPECT_EQ(log.Contains(L"device image not written"), row.result != 0);
    }
}
