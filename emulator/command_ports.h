#pragma once
// How a device's firmware is reached: straight through its own interface, or
// through the 2.4 GHz receiver, which answers the online query itself and
// stands in for a device that is out of reach.

#include <cstdint>

#include "emulator/command_firmware.h"
#include "emulator/report_endpoint.h"

class DirectCommandPort : public ReportEndpoint {
public:
    explicit DirectCommandPort(CommandFirmware& firmware) : m_firmware(firmware) {}
    EndpointAnswer Answer(const uint8_t* report, size_t length, uint8_t* reply) override;

private:
    CommandFirmware& m_firmware;
};

// The most payload bytes one report carries over the air; the receiver
// refuses a report that asks for more.
constexpr uint8_t RECEIVER_PAYLOAD_SIZE = 24;

class ReceiverCommandPort : public ReportEndpoint {
public:
    explicit ReceiverCommandPort(CommandFirmware& firmware) : m_firmware(firmware) {}
    EndpointAnswer Answer(const uint8_t* report, size_t length, uint8_t* reply) override;

    void SetReachable(bool reachable) { m_reachable = reachable; }
    // The device goes out of reach right after the receiver has passed on
    // the next report of this command, as one carried away mid-upload.
    void LoseReachAfter(uint8_t command) { m_loseReachAfter = command; }
    bool IsReachable() const { return m_reachable; }
    int OnlineQueries() const { return m_onlineQueries; }
    int RefusedReports() const { return m_refusedReports; }

private:
    CommandFirmware& m_firmware;
    bool m_reachable = true;
    int m_loseReachAfter = -1;
    int m_onlineQueries = 0;
    int m_refusedReports = 0;
};
