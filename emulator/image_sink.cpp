/*
 * Takes an image's chunks from the firmware's command handler, stores them in a memory region and
 * notes what was irregular about their arrival. A chunk at offset 0 starts a new image; Image
 * decodes what has been stored since and lists the chunk problems ahead of the decoder's.
 */
#include "emulator/image_sink.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint8_t STATUS_OK = 0x00;

}  // namespace

ImageSink::ImageSink(CommandFirmware& firmware, uint8_t command, std::string region, ImageChunking chunking)
    : m_firmware(firmware), m_region(std::move(region)), m_chunking(chunking)
{
    // The handler keeps this pointer, so the firmware must not run the command once the sink is
    // gone.
    m_firmware.SetHandler(command, [this](const CommandRequest& request, uint8_t*) { return Store(request); });
}

uint8_t ImageSink::Store(const CommandRequest& request)
{
    if (request.Offset == 0) {
        m_extent = 0;
        m_nextOffset = 0;
        m_shortChunkSeen = false;
        m_chunks = 0;
        m_chunkProblems.clear();
    }
    // Checked before storing, so a chunk the firmware refuses still leaves its problems on record.
    CheckChunk(request);
    const uint8_t status = m_firmware.WriteToRegion(m_region, request);
    if (status == STATUS_OK) {
        ++m_chunks;
        m_extent = std::max<size_t>(m_extent, static_cast<size_t>(request.Offset) + request.Length);
    }
    return status;
}

void ImageSink::CheckChunk(const CommandRequest& request)
{
    const size_t due = m_chunking == ImageChunking::FullReport ? COMMAND_PAYLOAD_SIZE : request.LinkPayload;
    if (request.Offset != m_nextOffset) {
        m_chunkProblems.push_back("a chunk is not where the one before it ended");
    }
    if (m_shortChunkSeen) {
        m_chunkProblems.push_back("a chunk follows a short one");
    }
    if (request.Length > due) {
        m_chunkProblems.push_back("a chunk is longer than the link's chunk size");
    }
    // A short chunk is allowed only at the end. With 24 due, lengths 24, 24, 10 pass; one more
    // chunk after the 10 is a problem.
    m_shortChunkSeen = request.Length < due;
    if (!m_firmware.InSession()) {
        m_chunkProblems.push_back("a chunk came outside a session");
    }
    m_nextOffset = static_cast<size_t>(request.Offset) + request.Length;
}

ParsedMacroImage ImageSink::Image() const
{
    ParsedMacroImage parsed = ParseMacroImage(m_firmware.Region(m_region).data(), m_extent);
    parsed.Problems.insert(parsed.Problems.begin(), m_chunkProblems.begin(), m_chunkProblems.end());
    parsed.Valid = parsed.Valid && m_chunkProblems.empty();
    return parsed;
}
