#pragma once
// A macro or shooting-pattern image as a device's firmware takes it in: the
// chunks of one write command stored into a region of its memory, each
// checked as it comes, and the whole decoded on request. Any emulated device
// with command firmware installs one per image command.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/command_firmware.h"
#include "emulator/macro_image_parser.h"

// The chunk size the host must cut an image into.
enum class ImageChunking {
    LinkPayload,  // the link's: 56 on the device's own interface, 24 through the receiver
    FullReport,   // 56 on either link
};

class ImageSink {
public:
    // Becomes the firmware's handler of `command`, storing into `region`.
    ImageSink(CommandFirmware& firmware, uint8_t command, std::string region, ImageChunking chunking);
    ImageSink(const ImageSink&) = delete;
    ImageSink& operator=(const ImageSink&) = delete;

    // The image the host has written since its last chunk at offset 0, as
    // far as it got: valid only when its chunks came in order, each of the
    // due size but the last, inside a session, and the bytes decode.
    ParsedMacroImage Image() const;
    // Chunks stored since the image began.
    int Chunks() const { return m_chunks; }

private:
    uint8_t Store(const CommandRequest& request);
    void CheckChunk(const CommandRequest& request);

    CommandFirmware& m_firmware;
    std::string m_region;
    ImageChunking m_chunking;
    size_t m_extent = 0;      // end of the furthest chunk stored
    size_t m_nextOffset = 0;  // where the next chunk is due
    bool m_shortChunkSeen = false;
    int m_chunks = 0;
    std::vector<std::string> m_chunkProblems;
};
