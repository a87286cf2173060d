/*
 * Carries a command report to the firmware over one of two links and tells whether a reply was
 * produced. Both links read the session state before the firmware runs, so a report that opens or
 * closes a session is marked with the state it found. The direct link passes a full-size report
 * straight on, while the receiver link may answer in the firmware's place.
 */
#include "emulator/command_ports.h"

#include "device_link/command_report.h"

EndpointAnswer DirectCommandPort::Answer(const uint8_t* report, size_t length, uint8_t* reply)
{
    EndpointAnswer answer;
    answer.InSession = m_firmware.InSession();
    // A short report never reaches the firmware, and reply is left untouched.
    if (length < COMMAND_REPORT_SIZE) {
        return answer;
    }
    m_firmware.Answer(report, reply, COMMAND_PAYLOAD_SIZE);
    answer.Replied = true;
    return answer;
}

namespace {

// Shooting patterns cross the air in full-size reports; everything else in
// the receiver's own payload.
size_t PayloadLimit(uint8_t command)
{
    return command == CMD_WRITE_SHOOT_DATA ? COMMAND_PAYLOAD_SIZE : RECEIVER_PAYLOAD_SIZE;
}

}  // namespace

EndpointAnswer ReceiverCommandPort::Answer(const uint8_t* report, size_t length, uint8_t* reply)
{
    EndpointAnswer answer;
    answer.InSession = m_firmware.InSession();
    if (length < COMMAND_REPORT_SIZE) {
        return answer;
    }
    answer.Replied = true;
    const uint8_t command = report[REPORT_BYTE_COMMAND];
    if (command == CMD_QUERY_WIRELESS_ONLINE) {
        ++m_onlineQueries;
        reply[REPORT_BYTE_ID] = COMMAND_REPORT_ID;
        reply[REPORT_BYTE_COMMAND] = command;
        reply[REPORT_BYTE_DATA] = m_reachable ? REPLY_ONLINE : 0;
        return answer;
    }
    if (!m_reachable) {
        reply[REPORT_BYTE_ID] = COMMAND_REPORT_ID;
        reply[REPORT_BYTE_COMMAND] = REPLY_UNREACHABLE;
        return answer;
    }
    // For an ordinary command a length of 24 passes and 25 is refused; a refused report still gets
    // a reply.
    if (report[REPORT_BYTE_LENGTH] > PayloadLimit(command)) {
        ++m_refusedReports;
        reply[REPORT_BYTE_ID] = COMMAND_REPORT_ID;
        reply[REPORT_BYTE_COMMAND] = command;
        reply[REPORT_BYTE_STATUS] = REPLY_STATUS_REFUSED;
        return answer;
    }
    m_firmware.Answer(report, reply, RECEIVER_PAYLOAD_SIZE);
    // The reach is lost only after this reply is made. No uint8_t equals -1, so the trigger fires
    // once.
    if (command == m_loseReachAfter) {
        m_reachable = false;
        m_loseReachAfter = -1;
    }
    return answer;
}
