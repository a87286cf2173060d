#pragma once
// Reads back a macro or shooting-pattern image as the firmware receives it:
// magic 0x55AA, total length, entry count, ten zero bytes, the entries'
// offsets, then per entry its event count, two zero bytes and 4-byte events.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "device_link/macro_event.h"

struct ParsedMacroImage {
    bool Valid = false;
    std::vector<std::string> Problems;  // what is wrong, in the order found
    uint16_t Total = 0;
    std::vector<uint16_t> Offsets;
    std::vector<std::vector<MacroDeviceEvent>> Entries;
};

// received is the number of bytes the host sent; the image must fill it.
ParsedMacroImage ParseMacroImage(const uint8_t* image, size_t received);
