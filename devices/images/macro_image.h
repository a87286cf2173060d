#pragma once
// The byte image that carries macros or shooting patterns into the device's
// memory (commands 0x15 and 0x17), built from event lists alone. Every
// multi-byte field is little-endian:
//
//   0   magic 0x55AA (bytes AA 55)
//   2   total length of the image
//   4   entry count n
//   6   ten zero bytes
//   16  n offsets, each entry's from the start of the image
//   then the entries in order: event count m, two zero bytes, m 4-byte events.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "device_link/macro_event.h"

// One macro, or one gun's shooting pattern, as the device plays it.
using MacroImageEntry = std::vector<MacroDeviceEvent>;

// The total length, the offsets and the event counts are 16-bit fields, and
// so is the offset of every report that writes the image.
constexpr size_t MACRO_IMAGE_LARGEST = 0xFFFF;
// The device information gives its macro memory in units of this many bytes.
constexpr size_t MACRO_MEMORY_UNIT = 128;

// 16 + 6n + 4 x (the events of all entries).
size_t MacroImageSize(const std::vector<MacroImageEntry>& entries);

// The image of the entries in order; empty when there is no entry, or when
// the image would pass MACRO_IMAGE_LARGEST (its fields would wrap; an entry
// of more than 65535 events is far past that already).
std::vector<uint8_t> BuildMacroImage(const std::vector<MacroImageEntry>& entries);

// What a macro memory of `memoryUnits` x 128 bytes says of an image of
// `imageSize` bytes: 0 when it fits (a memory filled to the last byte
// included), else the number of events too many plus one, the figure the
// user is shown.
int MacroMemoryExcess(size_t imageSize, uint8_t memoryUnits);
