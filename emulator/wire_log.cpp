/*
 * Splits a raw output report into the fields of a log record and judges its checksum and padding,
 * leaving what the device does about it at the defaults.
 */
#include "emulator/wire_log.h"

#include "device_link/command_report.h"

WireRecord DecodeWireRecord(const std::wstring& link, const uint8_t* report, size_t length)
{
    WireRecord record;
    record.Link = link;
    record.Report.assign(report, report + length);
    // A short report keeps only its link and raw bytes; both validity flags stay false.
    if (length < COMMAND_REPORT_SIZE) {
        return record;
    }
    record.Command = report[REPORT_BYTE_COMMAND];
    record.Length = report[REPORT_BYTE_LENGTH];
    record.Offset = static_cast<uint16_t>(report[REPORT_BYTE_OFFSET_LOW] |
                                          report[REPORT_BYTE_OFFSET_HIGH] << 8);
    const uint16_t checksum = static_cast<uint16_t>(report[REPORT_BYTE_CHECKSUM_LOW] |
                                                    report[REPORT_BYTE_CHECKSUM_HIGH] << 8);
    record.ChecksumValid = report[REPORT_BYTE_ID] == COMMAND_REPORT_ID &&
                           checksum == CommandChecksum(report);
    // A length byte beyond the payload area is cut here so the copy stays inside the report, while
    // record.Length keeps the value as sent.
    const size_t payloadLength =
        record.Length < COMMAND_PAYLOAD_SIZE ? record.Length : COMMAND_PAYLOAD_SIZE;
    record.Payload.assign(report + REPORT_BYTE_DATA, report + REPORT_BYTE_DATA + payloadLength);
    record.PaddingValid = report[REPORT_BYTE_STATUS] == 0;
    for (size_t index = REPORT_BYTE_DATA + payloadLength; index < COMMAND_REPORT_SIZE; ++index) {
        record.PaddingValid = record.PaddingValid && report[index] == 0;
    }
    return record;
}
