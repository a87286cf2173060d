#pragma once
// The frame of the device command channel: a 64-byte output report answered
// by a 64-byte input report, the command codes, the result codes and the
// device information record.

#include <cstddef>
#include <cstdint>

constexpr size_t COMMAND_REPORT_SIZE = 64;
constexpr size_t COMMAND_PAYLOAD_OFFSET = 8;
constexpr size_t COMMAND_PAYLOAD_SIZE = COMMAND_REPORT_SIZE - COMMAND_PAYLOAD_OFFSET;  // 56
constexpr uint8_t COMMAND_REPORT_ID = 0x04;

// Byte positions within a report and its reply.
enum CommandReportByte : size_t {
    REPORT_BYTE_ID = 0,
    REPORT_BYTE_CHECKSUM_LOW = 1,
    REPORT_BYTE_CHECKSUM_HIGH = 2,
    REPORT_BYTE_COMMAND = 3,
    REPORT_BYTE_LENGTH = 4,
    REPORT_BYTE_OFFSET_LOW = 5,
    REPORT_BYTE_OFFSET_HIGH = 6,
    REPORT_BYTE_STATUS = 7,
    REPORT_BYTE_DATA = 8,
};

enum CommandCode : uint8_t {
    CMD_BEGIN_SESSION = 0x01,
    CMD_END_SESSION = 0x02,
    CMD_READ_DEVICE_INFO = 0x03,
    CMD_READ_SETTINGS = 0x05,
    CMD_WRITE_SETTINGS = 0x06,
    CMD_READ_KEY_TABLE = 0x07,
    CMD_WRITE_KEY_TABLE = 0x09,
    CMD_WRITE_COLOR_TABLE = 0x0B,
    CMD_WRITE_LIGHT_FRAME = 0x12,
    CMD_WRITE_MACROS = 0x15,
    CMD_WRITE_SHOOT_DATA = 0x17,
    CMD_READ_STATUS = 0x1A,
    CMD_READ_LED_MAP = 0x1B,
    CMD_ENABLE_DIRECT_LIGHTING = 0x1C,
    CMD_QUERY_WIRELESS_ONLINE = 0xAA,
};

// Reply status bytes that mean failure, and the receiver's "device
// unreachable" answer in place of the command byte.
constexpr uint8_t REPLY_STATUS_FAILED = 0xFF;
constexpr uint8_t REPLY_STATUS_REFUSED = 0xFE;
constexpr uint8_t REPLY_UNREACHABLE = 0xAA;
constexpr uint8_t REPLY_ONLINE = 0xFF;

enum CommandResult : int {
    CMD_RESULT_OK = 1,
    CMD_RESULT_NO_REPLY = 0,  // channel not open, or the reply read failed
    CMD_RESULT_WRITE_FAILED = -1,
    CMD_RESULT_UNREACHABLE = -101,
    CMD_RESULT_STATUS_FF = -102,
    CMD_RESULT_STATUS_FE = -103,
    CMD_RESULT_BAD_PAGE = -201,
};

// The first of two results that is not a success, or success.
inline int FirstFailure(int first, int second)
{
    return first != CMD_RESULT_OK ? first : second;
}

// Sum of bytes 3-63 as unsigned bytes, kept to 16 bits.
uint16_t CommandChecksum(const uint8_t* report);

// Zero-fills the report and sets id, command, length and offset; the payload
// (at most 56 bytes) follows, then the checksum.
void BuildCommandReport(uint8_t* report, uint8_t command, uint8_t length, uint16_t offset,
                        const uint8_t* payload, size_t payloadLength);

// The 34-byte device information record (command 0x03).
struct DeviceInfo {
    static constexpr size_t SIZE = 34;
    uint8_t Bytes[SIZE] = {};

    uint8_t KeyCount() const { return Bytes[5]; }
    uint8_t MacroUnits() const { return Bytes[6]; }  // macro memory in 128-byte units
    uint8_t DpiPerStep() const { return Bytes[11]; }
    uint16_t DpiSteps() const { return static_cast<uint16_t>(Bytes[12] | Bytes[13] << 8); }
    uint16_t MinimumDpi() const { return static_cast<uint16_t>(Bytes[14] | Bytes[15] << 8); }
};
