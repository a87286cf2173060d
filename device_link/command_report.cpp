/*
 * Frames a command into a fixed-size report, with 16-bit values stored low byte first. The
 * caller's buffer must hold COMMAND_REPORT_SIZE bytes.
 */
#include "device_link/command_report.h"

#include <cstring>

// Starts after the id and the checksum bytes, so the sum is the same before and after the checksum
// is stored. At most 61 * 255 = 15555, it fits in 16 bits.
uint16_t CommandChecksum(const uint8_t* report)
{
    uint32_t sum = 0;
    for (size_t index = REPORT_BYTE_COMMAND; index < COMMAND_REPORT_SIZE; ++index) {
        sum += report[index];
    }
    return static_cast<uint16_t>(sum & 0xFFFF);
}

void BuildCommandReport(uint8_t* report, uint8_t command, uint8_t length, uint16_t offset,
                        const uint8_t* payload, size_t payloadLength)
{
    std::memset(report, 0, COMMAND_REPORT_SIZE);
    report[REPORT_BYTE_ID] = COMMAND_REPORT_ID;
    report[REPORT_BYTE_COMMAND] = command;
    report[REPORT_BYTE_LENGTH] = length;
    report[REPORT_BYTE_OFFSET_LOW] = static_cast<uint8_t>(offset & 0xFF);
    report[REPORT_BYTE_OFFSET_HIGH] = static_cast<uint8_t>(offset >> 8);
    if (payload != nullptr && payloadLength > 0) {
        const size_t copied = payloadLength < COMMAND_PAYLOAD_SIZE ? payloadLength : COMMAND_PAYLOAD_SIZE;
        std::memcpy(report + REPORT_BYTE_DATA, payload, copied);
    }
    // Comes last because it covers every field set above.
    const uint16_t checksum = CommandChecksum(report);
    report[REPORT_BYTE_CHECKSUM_LOW] = static_cast<uint8_t>(checksum & 0xFF);
    report[REPORT_BYTE_CHECKSUM_HIGH] = static_cast<uint8_t>(checksum >> 8);
}
