/*
 * Holds the one LibraryState of the process, which the device calls and the test exports both work
 * on, and gives them helpers that append to its log and use up injected failures.
 */
#include "platform/osconflib/library_state.h"

#include <cstring>
#include <cwchar>

LibraryState& State()
{
    static LibraryState state;
    return state;
}

void LogCall(int op, uint32_t deviceId, const wchar_t* name, int32_t channel, int32_t rawValue, int result)
{
    OsConfLogEntry entry = {};
    entry.op = op;
    entry.deviceId = deviceId;
    if (name != nullptr) {
        // The entry starts zeroed and at most 31 characters are copied, so the name stays
        // terminated however long it is.
        std::wcsncpy(entry.name, name, OSCONF_LOG_NAME_CHARS - 1);
    }
    entry.channel = channel;
    entry.intValue = rawValue;
    std::memcpy(&entry.floatValue, &rawValue, sizeof(entry.floatValue));
    entry.result = result;
    State().log.push_back(entry);
}

bool TakeInjectedFailure(std::map<std::wstring, int>& failures, const wchar_t* name)
{
    auto found = failures.find(name);
    // A count of 2 fails two calls and then rests at 0, which lets calls through; a negative count
    // is never lowered, so -1 keeps failing.
    if (found == failures.end() || found->second == 0) {
        return false;
    }
    if (found->second > 0) {
        --found->second;
    }
    return true;
}
