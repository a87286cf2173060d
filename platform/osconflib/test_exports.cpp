// The test side: scripting what the library holds and reading what the
// program asked of it.

#include <algorithm>

#include "platform/osconflib/library_state.h"

extern "C" {

void OSCONF_CALL OsConfTest_Reset(void)
{
    // Everything goes at once, including the log, the violation counts and the handed-out devices,
    // so a descriptor obtained before the reset counts as unknown afterwards.
    State() = LibraryState();
}

void OSCONF_CALL OsConfTest_SetInitResult(int result)
{
    State().initResult = result;
}

void OSCONF_CALL OsConfTest_SetDevices(int flow, const OsConfDevice* devices, int count)
{
    if (flow == OSCONF_FLOW_OUTPUT || flow == OSCONF_FLOW_INPUT) {
        // A negative count is taken as 0 and empties the flow's list. Only the scripted list
        // changes here, not the snapshot.
        State().scripted[flow].assign(devices, devices + std::max(count, 0));
    }
}

void OSCONF_CALL OsConfTest_SetValue(uint32_t deviceId, const wchar_t* name, const wchar_t* text)
{
    const PropertyKey key(deviceId, name);
    State().values[key] = text;
    State().unset.erase(key);
}

void OSCONF_CALL OsConfTest_SetUnset(uint32_t deviceId, const wchar_t* name)
{
    // A stored value stays in values but is hidden, because Read looks at unset first.
    State().unset.insert(PropertyKey(deviceId, name));
}

void OSCONF_CALL OsConfTest_FailReads(const wchar_t* name, int count)
{
    // Replaces any count still left rather than adding to it, and applies to the property on every
    // device.
    State().failReads[name] = count;
}

void OSCONF_CALL OsConfTest_FailWrites(const wchar_t* name, int count)
{
    State().failWrites[name] = count;
}

void OSCONF_CALL OsConfTest_SetRealFormat(const wchar_t* name, const wchar_t* format)
{
    State().realFormats[name] = format;
}

void OSCONF_CALL OsConfTest_ClearLog(void)
{
    State().log.clear();
}

int OSCONF_CALL OsConfTest_GetLog(OsConfLogEntry* entries, int capacity)
{
    const std::vector<OsConfLogEntry>& log = State().log;
    const int count = static_cast<int>(log.size());
    // With five entries and a capacity of 2, the oldest two are copied and 5 is returned; a
    // capacity of 0 just asks for the number.
    std::copy_n(log.begin(), std::min(std::max(capacity, 0), count), entries);
    return count;
}

void OSCONF_CALL OsConfTest_GetViolations(OsConfViolations* violations)
{
    *violations = State().violations;
}
}
