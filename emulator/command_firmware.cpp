/*
 * Plays the device's side of the command protocol in memory. Answer parses a report, counts its
 * command and runs the handler registered for it, whose return value becomes the reply's status.
 * Handlers made by ServeRegion and StoreIntoRegion copy bytes out of or into named regions after a
 * range check. Give a region its size before commands use it, because writes do not grow it.
 */
#include "emulator/command_firmware.h"

#include <cstring>

#include "device_link/command_report.h"

namespace {

constexpr uint8_t STATUS_OK = 0x00;

}  // namespace

CommandFirmware::CommandFirmware()
{
    // The bracket is counted, not enforced: the host reads some state without it.
    SetHandler(CMD_BEGIN_SESSION, [this](const CommandRequest&, uint8_t*) {
        ++m_sessionDepth;
        ++m_sessionBegins;
        return STATUS_OK;
    });
    SetHandler(CMD_END_SESSION, [this](const CommandRequest&, uint8_t*) {
        // An end without a begin is still counted, but the depth stays at 0 and cannot go
        // negative.
        if (m_sessionDepth > 0) {
            --m_sessionDepth;
        }
        ++m_sessionEnds;
        return STATUS_OK;
    });
}

std::vector<uint8_t>& CommandFirmware::Region(const std::string& name)
{
    // Creates an empty region for an unknown name, whereas the const overload returns a shared
    // empty vector and adds nothing.
    return m_regions[name];
}

const std::vector<uint8_t>& CommandFirmware::Region(const std::string& name) const
{
    static const std::vector<uint8_t> none;
    const auto found = m_regions.find(name);
    return found != m_regions.end() ? found->second : none;
}

void CommandFirmware::SetHandler(uint8_t command, Handler handler)
{
    // Replaces an earlier handler for the same command, including the session handlers set in the
    // constructor.
    m_handlers[command] = std::move(handler);
}

void CommandFirmware::ServeRegion(uint8_t command, const std::string& region)
{
    // Captures the region's name and looks it up on each request, so the region may be filled or
    // resized after this call. It also captures this, so the handler must not outlive the object.
    SetHandler(command, [this, region](const CommandRequest& request, uint8_t* replyData) {
        return ReadFromRegion(region, request, replyData);
    });
}

void CommandFirmware::StoreIntoRegion(uint8_t command, const std::string& region)
{
    SetHandler(command, [this, region](const CommandRequest& request, uint8_t*) {
        return WriteToRegion(region, request);
    });
}

bool CommandFirmware::InRange(const std::vector<uint8_t>& region, const CommandRequest& request)
{
    // With a 64-byte region, offset 60 and length 4 pass, while length 5 is refused and counted.
    // An access that runs over the end is refused whole, not shortened.
    if (request.Length <= COMMAND_PAYLOAD_SIZE &&
        static_cast<size_t>(request.Offset) + request.Length <= region.size()) {
        return true;
    }
    ++m_outOfRangeAccesses;
    return false;
}

uint8_t CommandFirmware::ReadFromRegion(const std::string& region, const CommandRequest& request,
                                        uint8_t* replyData)
{
    const std::vector<uint8_t>& bytes = Region(region);
    if (!InRange(bytes, request)) {
        // Nothing is copied, so the reply's data stays at the zeros Answer put there.
        return m_outOfRangeStatus;
    }
    std::memcpy(replyData, bytes.data() + request.Offset, request.Length);
    return STATUS_OK;
}

uint8_t CommandFirmware::WriteToRegion(const std::string& region, const CommandRequest& request)
{
    std::vector<uint8_t>& bytes = Region(region);
    if (!InRange(bytes, request)) {
        return m_outOfRangeStatus;
    }
    std::memcpy(bytes.data() + request.Offset, request.Payload, request.Length);
    return STATUS_OK;
}

int CommandFirmware::CommandCount(uint8_t command) const
{
    const auto found = m_commandCounts.find(command);
    return found != m_commandCounts.end() ? found->second : 0;
}

void CommandFirmware::Answer(const uint8_t* report, uint8_t* reply, uint8_t linkPayload)
{
    CommandRequest request;
    request.LinkPayload = linkPayload;
    request.Command = report[REPORT_BYTE_COMMAND];
    request.Length = report[REPORT_BYTE_LENGTH];
    // Low byte first: 0x34 and then 0x12 give offset 0x1234.
    request.Offset = static_cast<uint16_t>(report[REPORT_BYTE_OFFSET_LOW] |
                                           report[REPORT_BYTE_OFFSET_HIGH] << 8);
    // Points into the caller's report, so a handler must copy whatever it wants to keep beyond the
    // call.
    request.Payload = report + REPORT_BYTE_DATA;
    // Counted before the handler lookup, so CommandCount includes refused commands too.
    ++m_commandCounts[request.Command];

    // Clears the whole reply, so bytes a handler leaves alone go out as zero. The reply needs room
    // for COMMAND_REPORT_SIZE bytes and must not overlap report, whose offset bytes are read
    // afterwards.
    std::memset(reply, 0, COMMAND_REPORT_SIZE);
    reply[REPORT_BYTE_ID] = COMMAND_REPORT_ID;
    reply[REPORT_BYTE_COMMAND] = request.Command;
    reply[REPORT_BYTE_LENGTH] = request.Length;
    reply[REPORT_BYTE_OFFSET_LOW] = report[REPORT_BYTE_OFFSET_LOW];
    reply[REPORT_BYTE_OFFSET_HIGH] = report[REPORT_BYTE_OFFSET_HIGH];
    const auto handler = m_handlers.find(request.Command);
    if (handler == m_handlers.end()) {
        ++m_unknownCommands;
        reply[REPORT_BYTE_STATUS] = REPLY_STATUS_REFUSED;
        return;
    }
    reply[REPORT_BYTE_STATUS] = handler->second(request, reply + REPORT_BYTE_DATA);
}
