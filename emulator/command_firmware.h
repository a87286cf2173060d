#pragma once
// The firmware side of the command protocol, common to every emulated
// device: named memory regions, a table of command handlers, the session
// bracket count and the reply frame. A device is this plus its regions and a
// few handlers of its own (see emulated_keyboard.h).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device_link/command_report.h"

struct CommandRequest {
    uint8_t Command = 0;
    uint8_t Length = 0;
    uint16_t Offset = 0;
    const uint8_t* Payload = nullptr;  // Length bytes (at most 56)
    // The most payload bytes a report carries on the link it came by: 56 on
    // the device's own interface, 24 through the receiver.
    uint8_t LinkPayload = COMMAND_PAYLOAD_SIZE;
};

class CommandFirmware {
public:
    // Fills the reply's data (from byte 8) and gives the reply's status byte.
    using Handler = std::function<uint8_t(const CommandRequest& request, uint8_t* replyData)>;

    CommandFirmware();

    // Created empty on first use; resize it to give the region its size.
    std::vector<uint8_t>& Region(const std::string& name);
    const std::vector<uint8_t>& Region(const std::string& name) const;

    void SetHandler(uint8_t command, Handler handler);
    // A read command served from a region at the report's offset.
    void ServeRegion(uint8_t command, const std::string& region);
    // A write command stored into a region at the report's offset.
    void StoreIntoRegion(uint8_t command, const std::string& region);
    // The status for a read or write beyond a region (0xFE unless changed).
    void SetOutOfRangeStatus(uint8_t status) { m_outOfRangeStatus = status; }

    // Answers one 64-byte report, come by a link of linkPayload bytes, into
    // a 64-byte reply: byte 3 repeats the command, byte 7 is the status.
    // Unknown commands get 0xFE.
    void Answer(const uint8_t* report, uint8_t* reply, uint8_t linkPayload);

    bool InSession() const { return m_sessionDepth > 0; }
    int SessionBegins() const { return m_sessionBegins; }
    int SessionEnds() const { return m_sessionEnds; }
    int CommandCount(uint8_t command) const;
    int UnknownCommands() const { return m_unknownCommands; }
    int OutOfRangeAccesses() const { return m_outOfRangeAccesses; }

    // Serves or stores the request's window of a region; out of range counts
    // and gives the out-of-range status.
    uint8_t ReadFromRegion(const std::string& region, const CommandRequest& request,
                           uint8_t* replyData);
    uint8_t WriteToRegion(const std::string& region, const CommandRequest& request);

private:
    bool InRange(const std::vector<uint8_t>& region, const CommandRequest& request);

    std::map<std::string, std::vector<uint8_t>> m_regions;
    std::map<uint8_t, Handler> m_handlers;
    std::map<uint8_t, int> m_commandCounts;
    int m_sessionDepth = 0;
    int m_sessionBegins = 0;
    int m_sessionEnds = 0;
    int m_unknownCommands = 0;
    int m_outOfRangeAccesses = 0;
    uint8_t m_outOfRangeStatus = 0xFE;
};
