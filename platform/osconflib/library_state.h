#pragma once
// Everything our library holds for one process: the scripted devices and the
// snapshot the program sees, the values of their properties, the failures a
// test asked for, and the record of the program's calls.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/osconflib/os_conf_test_api.h"

struct HandedOutDevice {
    OsConfDevice device;
    int flow;
};

using PropertyKey = std::pair<uint32_t, std::wstring>;

struct LibraryState {
    int initResult = 0;
    std::vector<OsConfDevice> scripted[2];
    std::vector<OsConfDevice> snapshot[2];
    bool listMade = false;
    std::vector<HandedOutDevice> handedOut;
    std::map<PropertyKey, std::wstring> values;
    std::set<PropertyKey> unset;
    std::map<std::wstring, int> failReads;
    std::map<std::wstring, int> failWrites;
    std::map<std::wstring, std::wstring> realFormats;
    std::vector<OsConfLogEntry> log;
    OsConfViolations violations = {};
};

LibraryState& State();

void LogCall(int op, uint32_t deviceId, const wchar_t* name, int32_t channel, int32_t rawValue, int result);

// Counts one use of an injected failure; true when the call must fail.
bool TakeInjectedFailure(std::map<std::wstring, int>& failures, const wchar_t* name);
