#pragma once
// Faults the emulator injects into the command traffic, chosen by command code
// and by the report's index among the reports of that command.

#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

enum class FaultKind {
    NoReply,            // the reply is withheld: the host's read times out
    LateReply,          // the reply arrives only ahead of the next command's
    WriteFails,         // the write of the report fails
    StatusFailed,       // reply status 0xFF
    StatusRefused,      // reply status 0xFE
    WrongCommandFirst,  // a reply naming another command, then the right one
    DelayReply,         // the reply comes after DelayMs
    UnreachableReply,   // the reply carries 0xAA in byte 3, the receiver's
                        // "device unreachable" answer
    Unplug,             // the device leaves the bus at this report
};

constexpr int ANY_REPORT = -1;

struct FaultRule {
    uint8_t Command = 0;
    int ReportIndex = ANY_REPORT;  // 0-based among this command's reports
    FaultKind Kind = FaultKind::NoReply;
    bool Sticky = false;  // a one-shot rule goes once it has fired
    DWORD DelayMs = 0;
};

class FaultPlan {
public:
    void Add(const FaultRule& rule) { m_rules.push_back(rule); }
    // Forgets the rules and restarts the report counts.
    void Clear();
    // Counts one report of the command and gives the rule that fires on it.
    bool Take(uint8_t command, FaultRule& fired);

private:
    std::vector<FaultRule> m_rules;
    std::map<uint8_t, int> m_reportCounts;
};
