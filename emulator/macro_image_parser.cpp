/*
 * Decodes an image in one pass: the header, then the offset table and the entry each offset leads
 * to. Problems are collected rather than thrown. Those that would make further reads run past the
 * received bytes end the parse, the others let it go on, and Valid is set only when the end is
 * reached with none.
 */
#include "emulator/macro_image_parser.h"

namespace {

constexpr size_t HEADER_SIZE = 16;
constexpr size_t ENTRY_HEADER_SIZE = 4;
constexpr size_t EVENT_SIZE = 4;

uint16_t Word(const uint8_t* bytes, size_t offset)
{
    // Low byte first: 0x34, 0x12 reads as 0x1234.
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

bool CheckHeader(const uint8_t* image, size_t received, ParsedMacroImage& parsed)
{
    if (received < HEADER_SIZE) {
        parsed.Problems.push_back("shorter than the header");
        return false;
    }
    if (image[0] != 0xAA || image[1] != 0x55) {
        parsed.Problems.push_back("magic is not 0x55AA");
    }
    parsed.Total = Word(image, 2);
    if (parsed.Total != received) {
        parsed.Problems.push_back("total length differs from the bytes received");
    }
    for (size_t index = 6; index < HEADER_SIZE; ++index) {
        if (image[index] != 0) {
            parsed.Problems.push_back("header bytes 6-15 are not zero");
            break;
        }
    }
    return true;
}

bool ReadEntry(const uint8_t* image, size_t received, size_t offset, ParsedMacroImage& parsed,
               size_t& next)
{
    if (offset + ENTRY_HEADER_SIZE > received) {
        parsed.Problems.push_back("an entry starts past the image");
        return false;
    }
    const size_t eventCount = Word(image, offset);
    if (image[offset + 2] != 0 || image[offset + 3] != 0) {
        parsed.Problems.push_back("entry bytes 2-3 are not zero");
    }
    // Measured from where the entry really is, so a single misplaced entry is not reported again
    // for those that follow it correctly.
    next = offset + ENTRY_HEADER_SIZE + EVENT_SIZE * eventCount;
    if (next > received) {
        parsed.Problems.push_back("an entry's events run past the image");
        return false;
    }
    // Allocated only after the bounds check, so the count in the image cannot ask for more events
    // than were received.
    std::vector<MacroDeviceEvent> events(eventCount);
    for (size_t event = 0; event < eventCount; ++event) {
        const uint8_t* bytes = image + offset + ENTRY_HEADER_SIZE + EVENT_SIZE * event;
        events[event] = {bytes[0], bytes[1], bytes[2], bytes[3]};
    }
    parsed.Entries.push_back(std::move(events));
    return true;
}

}  // namespace

ParsedMacroImage ParseMacroImage(const uint8_t* image, size_t received)
{
    ParsedMacroImage parsed;
    if (image == nullptr || !CheckHeader(image, received, parsed)) {
        return parsed;
    }
    const size_t entryCount = Word(image, 4);
    // Where the next entry is due. Two entries put the first at 16 + 2 * 2 = 20; if it holds three
    // events, the second is due at 20 + 4 + 12 = 36.
    size_t expected = HEADER_SIZE + 2 * entryCount;
    if (expected > received) {
        parsed.Problems.push_back("the offset table runs past the image");
        return parsed;
    }
    for (size_t entry = 0; entry < entryCount; ++entry) {
        const uint16_t offset = Word(image, HEADER_SIZE + 2 * entry);
        parsed.Offsets.push_back(offset);
        if (offset != expected) {
            parsed.Problems.push_back("an entry is not where the one before it ends");
        }
        if (!ReadEntry(image, received, offset, parsed, expected)) {
            return parsed;
        }
    }
    if (expected != received) {
        parsed.Problems.push_back("bytes left after the last entry");
    }
    parsed.Valid = parsed.Problems.empty();
    return parsed;
}
