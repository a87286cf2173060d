#pragma once
// The test side of our osConfLib.dll: extra exports that script the devices
// and values the library holds and read back what the program asked of it.
// Tests reach them with GetModuleHandleW(L"osConfLib.dll") and GetProcAddress
// once the program has loaded the library. The shipped program never calls
// them.

#include <cstdint>

#include "platform/osconflib/os_conf_lib.h"

// What one log entry records.
enum OsConfLogOp : int {
    OSCONF_LOG_INIT,
    OSCONF_LOG_CREATE_LIST,
    OSCONF_LOG_COUNT,
    OSCONF_LOG_DEVICE,
    OSCONF_LOG_READ,
    OSCONF_LOG_WRITE,
    OSCONF_LOG_STUB,
};

constexpr int OSCONF_LOG_NAME_CHARS = 32;

struct OsConfLogEntry {
    int op;
    uint32_t deviceId;
    // The property, or the stub's name.
    wchar_t name[OSCONF_LOG_NAME_CHARS];
    // The parameter's first value; 0 without a parameter.
    int32_t channel;
    // A write's first 32 bits, read both ways.
    int32_t intValue;
    float floatValue;
    int result;
};

// Calls the program must never make, counted by kind. A test that does not
// expect one asserts they are all zero.
struct OsConfViolations {
    int zeroDescriptor;       // a device never found (all zero) used anyway
    int unknownDescriptor;    // a descriptor the library never handed out
    int wrongFlow;            // a property of the other device, or no such property
    int badParam;             // a channel or surround parameter missing or wrong
    int outOfRange;           // a value outside the property's range, or a read-only property written
    int countBeforeList;      // devices counted before the list was made
    int stubCalls;            // an operation the program never calls
};

extern "C" {
using OsConfTestResetFunction = void(OSCONF_CALL*)(void);
using OsConfTestSetInitResultFunction = void(OSCONF_CALL*)(int result);
using OsConfTestSetDevicesFunction = void(OSCONF_CALL*)(int flow, const OsConfDevice* devices, int count);
// The value a read of the property gives, as the library's text; longer than
// the caller's buffer, it fills the buffer with no terminator.
using OsConfTestSetValueFunction = void(OSCONF_CALL*)(uint32_t deviceId, const wchar_t* name, const wchar_t* text);
// Reads fail until the property is written.
using OsConfTestSetUnsetFunction = void(OSCONF_CALL*)(uint32_t deviceId, const wchar_t* name);
// The next count reads (writes) of the property fail; -1 all of them.
using OsConfTestFailReadsFunction = void(OSCONF_CALL*)(const wchar_t* name, int count);
using OsConfTestFailWritesFunction = void(OSCONF_CALL*)(const wchar_t* name, int count);
// The swprintf format a written real reads back in ("%g" by default).
using OsConfTestSetRealFormatFunction = void(OSCONF_CALL*)(const wchar_t* name, const wchar_t* format);
using OsConfTestClearLogFunction = void(OSCONF_CALL*)(void);
// Copies up to capacity entries, oldest first; returns how many there are.
using OsConfTestGetLogFunction = int(OSCONF_CALL*)(OsConfLogEntry* entries, int capacity);
using OsConfTestGetViolationsFunction = void(OSCONF_CALL*)(OsConfViolations* violations);

void OSCONF_CALL OsConfTest_Reset(void);
void OSCONF_CALL OsConfTest_SetInitResult(int result);
void OSCONF_CALL OsConfTest_SetDevices(int flow, const OsConfDevice* devices, int count);
void OSCONF_CALL OsConfTest_SetValue(uint32_t deviceId, const wchar_t* name, const wchar_t* text);
void OSCONF_CALL OsConfTest_SetUnset(uint32_t deviceId, const wchar_t* name);
void OSCONF_CALL OsConfTest_FailReads(const wchar_t* name, int count);
void OSCONF_CALL OsConfTest_FailWrites(const wchar_t* name, int count);
void OSCONF_CALL OsConfTest_SetRealFormat(const wchar_t* name, const wchar_t* format);
void OSCONF_CALL OsConfTest_ClearLog(void);
int OSCONF_CALL OsConfTest_GetLog(OsConfLogEntry* entries, int capacity);
void OSCONF_CALL OsConfTest_GetViolations(OsConfViolations* violations);
}
