/*
 * Lays event lists out as one flat image and judges whether an image fits a given memory. The size
 * is computed first and fixes the buffer, then the offset table and the entries are filled in a
 * single pass, each entry telling where the next begins. The size formula and the writer must
 * therefore agree byte for byte, or the writes would leave the buffer.
 */
#include "devices/images/macro_image.h"

#include <climits>

namespace {

constexpr size_t HEADER_SIZE = 16;
constexpr size_t OFFSET_SIZE = 2;
constexpr size_t ENTRY_HEADER_SIZE = 4;
constexpr size_t EVENT_SIZE = sizeof(MacroDeviceEvent);
constexpr uint8_t MAGIC_FIRST = 0xAA;
constexpr uint8_t MAGIC_SECOND = 0x55;

// Low byte first: 0x1234 is stored as 34 12. Higher bits are dropped, which the size limit in
// BuildMacroImage rules out.
void PutWord(std::vector<uint8_t>& image, size_t at, size_t value)
{
    image[at] = static_cast<uint8_t>(value & 0xFF);
    image[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Writes the entry at `at` and gives where the next one starts.
size_t PutEntry(std::vector<uint8_t>& image, size_t at, const MacroImageEntry& entry)
{
    // Fills two of the four header bytes; the other two keep the zeros the buffer was created
    // with.
    PutWord(image, at, entry.size());
    size_t event = at + ENTRY_HEADER_SIZE;
    for (const MacroDeviceEvent& played : entry) {
        image[event] = played.delayLow;
        image[event + 1] = played.delayHigh;
        image[event + 2] = played.type;
        image[event + 3] = played.button;
        event += EVENT_SIZE;
    }
    return event;
}

}  // namespace

size_t MacroImageSize(const std::vector<MacroImageEntry>& entries)
{
    size_t size = HEADER_SIZE;
    for (const MacroImageEntry& entry : entries) {
        size += OFFSET_SIZE + ENTRY_HEADER_SIZE + EVENT_SIZE * entry.size();
    }
    return size;
}

std::vector<uint8_t> BuildMacroImage(const std::vector<MacroImageEntry>& entries)
{
    const size_t size = MacroImageSize(entries);
    if (entries.empty() || size > MACRO_IMAGE_LARGEST) {
        return {};
    }
    std::vector<uint8_t> image(size, 0);
    image[0] = MAGIC_FIRST;
    image[1] = MAGIC_SECOND;
    PutWord(image, 2, size);
    PutWord(image, 4, entries.size());
    // With entries of 3 and 5 events the table ends at 16 + 4 = 20, where the first entry starts;
    // the second starts at 20 + 4 + 12 = 36 and ends at 60, the size computed above.
    size_t entryAt = HEADER_SIZE + OFFSET_SIZE * entries.size();
    for (size_t index = 0; index < entries.size(); ++index) {
        PutWord(image, HEADER_SIZE + OFFSET_SIZE * index, entryAt);
        entryAt = PutEntry(image, entryAt, entries[index]);
    }
    return image;
}

int MacroMemoryExcess(size_t imageSize, uint8_t memoryUnits)
{
    const size_t capacity = MACRO_MEMORY_UNIT * memoryUnits;
    if (imageSize <= capacity) {
        return 0;
    }
    // With one unit (128 bytes), 136 bytes give 8 / 4 + 1 = 3. The added one also keeps an overrun
    // of under four bytes, such as 130, from looking like a fit.
    const size_t excess = (imageSize - capacity) / EVENT_SIZE + 1;
    // Clamped so that the narrowing cannot turn a large excess into zero or a negative number.
    return excess > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(excess);
}
