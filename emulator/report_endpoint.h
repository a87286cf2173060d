#pragma once
// The device side of one emulated command interface: given an output report
// the host wrote, it fills the reply (or sends none). Called by the bus with
// its lock held, so an endpoint needs no lock of its own.

#include <cstddef>
#include <cstdint>

struct EndpointAnswer {
    bool Replied = false;
    bool InSession = false;  // a begin command was open when the report came
};

class ReportEndpoint {
public:
    virtual ~ReportEndpoint() = default;
    // reply holds 64 zero bytes on entry.
    virtual EndpointAnswer Answer(const uint8_t* report, size_t length, uint8_t* reply) = 0;
    // An output report set outside the overlapped path, at the host's
    // length; false refuses it (the host's call fails).
    virtual bool TakeOutputReport(const uint8_t* /*report*/, size_t /*length*/) { return true; }
};
