// The emulated firmware's image sink: chunks cut as the link and the command
// demand, in order, inside a session, make a valid image; each other way of
// sending is caught.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "devices/images/macro_image.h"
#include "emulator/image_sink.h"

namespace {

const char REGION[] = "image";

struct Chunk {
    size_t offset;
    size_t length;
};

// Cuts the image at `size` bytes a chunk, as the channel does.
std::vector<Chunk> CutEvery(size_t size, size_t total)
{
    std::vector<Chunk> chunks;
    for (size_t done = 0; done < total; done += size) {
        chunks.push_back({done, std::min(size, total - done)});
    }
    return chunks;
}

// One macro of `events` events: 16 + 6 + 4 x events bytes.
std::vector<uint8_t> Image(size_t events = 30)
{
    return BuildMacroImage({MacroImageEntry(events, {0x10, 0x00, 0x81, 0x04})});
}

void Send(CommandFirmware& firmware, uint8_t command, const std::vector<Chunk>& chunks, uint8_t linkPayload,
          const std::vector<uint8_t>& image = Image())
{
    for (const Chunk& chunk : chunks) {
        uint8_t report[COMMAND_REPORT_SIZE];
        BuildCommandReport(report, command, static_cast<uint8_t>(chunk.length),
                           static_cast<uint16_t>(chunk.offset), image.data() + chunk.offset, chunk.length);
        uint8_t reply[COMMAND_REPORT_SIZE];
        firmware.Answer(report, reply, linkPayload);
    }
}

void Begin(CommandFirmware& firmware)
{
    uint8_t report[COMMAND_REPORT_SIZE];
    BuildCommandReport(report, CMD_BEGIN_SESSION, 0, 0, nullptr, 0);
    uint8_t reply[COMMAND_REPORT_SIZE];
    firmware.Answer(report, reply, COMMAND_PAYLOAD_SIZE);
}

}  // namespace

TEST(ImageSinkTest, ChunksAreCheckedAgainstTheLinkAndTheCommand)
{
    struct Case {
        const char* what;
        uint8_t command;
        ImageChunking chunking;
        uint8_t linkPayload;
        std::vector<Chunk> chunks;
        bool inSession;
        bool valid;
    };
    const size_t total = Image().size();
    const Case cases[] = {
        {"macros on the cable", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 56, CutEvery(56, total), true, true},
        {"macros through the receiver", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 24, CutEvery(24, total),
         true, true},
        {"macros cut short on the cable", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 56, CutEvery(24, total),
         true, false},
        {"macros too long for the receiver", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 24,
         CutEvery(56, total), true, false},
        {"shooting data through the receiver", CMD_WRITE_SHOOT_DATA, ImageChunking::FullReport, 24,
         CutEvery(56, total), true, true},
        {"shooting data cut at the receiver's size", CMD_WRITE_SHOOT_DATA, ImageChunking::FullReport, 24,
         CutEvery(24, total), true, false},
        {"a chunk skipped and sent last", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 56,
         {{0, 56}, {112, 30}, {56, 56}}, true, false},
        {"outside a session", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 56, CutEvery(56, total), false,
         false},
        {"only the first chunk", CMD_WRITE_MACROS, ImageChunking::LinkPayload, 56, {{0, 56}}, true, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        CommandFirmware firmware;
        firmware.Region(REGION).assign(4096, 0);
        ImageSink sink(firmware, row.command, REGION, row.chunking);
        if (row.inSession) {
            Begin(firmware);
        }
        Send(firmware, row.command, row.chunks, row.linkPayload);
        const ParsedMacroImage parsed = sink.Image();
        EXPECT_EQ(parsed.Valid, row.valid) << ::testing::PrintToString(parsed.Problems);
        EXPECT_EQ(parsed.Problems.empty(), row.valid);
        if (row.valid) {
            ASSERT_EQ(parsed.Entries.size(), 1u);
            EXPECT_EQ(parsed.Entries[0].size(), 30u);
        }
    }
}

TEST(ImageSinkTest, AChunkAtOffsetZeroStartsANewImage)
{
    CommandFirmware firmware;
    firmware.Region(REGION).assign(4096, 0);
    ImageSink sink(firmware, CMD_WRITE_MACROS, REGION, ImageChunking::LinkPayload);
    Begin(firmware);
    Send(firmware, CMD_WRITE_MACROS, CutEvery(24, Image().size()), 56);  // a first try cut wrong
    const std::vector<uint8_t> shorter = Image(5);
    Send(firmware, CMD_WRITE_MACROS, CutEvery(56, shorter.size()), 56, shorter);
    const ParsedMacroImage parsed = sink.Image();
    EXPECT_TRUE(parsed.Valid) << ::testing::PrintToString(parsed.Problems);
    EXPECT_EQ(parsed.Total, 42);
    EXPECT_EQ(sink.Chunks(), 1);
}
