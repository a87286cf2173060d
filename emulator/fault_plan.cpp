/*
 * Counts the reports of each command and gives the first rule, in the order added, that matches
 * the current one, so an earlier sticky rule hides later ones.
 */
#include "emulator/fault_plan.h"

void FaultPlan::Clear()
{
    m_rules.clear();
    m_reportCounts.clear();
}

bool FaultPlan::Take(uint8_t command, FaultRule& fired)
{
    // Counted whether or not a rule fires; the first report has index 0.
    const int index = m_reportCounts[command]++;
    for (auto rule = m_rules.begin(); rule != m_rules.end(); ++rule) {
        if (rule->Command != command ||
            (rule->ReportIndex != ANY_REPORT && rule->ReportIndex != index)) {
            continue;
        }
        fired = *rule;
        if (!rule->Sticky) {
            m_rules.erase(rule);
        }
        return true;
    }
    return false;
}
