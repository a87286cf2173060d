#pragma once
// What the emulator saw on the wire: one record per output report the host
// wrote on a command interface, decoded, with what the device did about it.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct WireRecord {
    std::wstring Link;  // the interface's device path
    uint8_t Command = 0;
    uint8_t Length = 0;
    uint16_t Offset = 0;
    bool ChecksumValid = false;
    bool PaddingValid = false;  // byte 7 and every byte past the payload are 0
    bool InSession = false;     // a begin command was open when it arrived
    std::vector<uint8_t> Payload;  // the chunk length's bytes from byte 8
    std::vector<uint8_t> Report;   // the whole report as written
    int ReplyStatus = -1;          // status byte of the reply, -1 when none was sent
    DWORD WriteTimeoutMs = 0;      // the host's time-out for this report's write
    DWORD ReadTimeoutMs = 0;       // the host's time-out for its first reply read
    bool WriteFailed = false;
};

// The record a report makes, before the device answers it.
WireRecord DecodeWireRecord(const std::wstring& link, const uint8_t* report, size_t length);
