#pragma once
// The test side of our audio library, reached in the library the program
// loaded: scripting its devices and values and reading its log.

#include <string>
#include <vector>

#include "platform/osconflib/os_conf_test_api.h"

class StandInLibrary {
public:
    // Finds the exports in the loaded osConfLib.dll; Ready() is false when
    // the library is not loaded.
    StandInLibrary();
    bool Ready() const { return m_reset != nullptr; }

    void Reset() const { m_reset(); }
    void SetInitResult(int result) const { m_setInitResult(result); }
    void SetDevices(int flow, const std::vector<OsConfDevice>& devices) const;
    void SetValue(uint32_t deviceId, const wchar_t* name, const std::wstring& text) const;
    void SetUnset(uint32_t deviceId, const wchar_t* name) const { m_setUnset(deviceId, name); }
    void FailReads(const wchar_t* name, int count) const { m_failReads(name, count); }
    void FailWrites(const wchar_t* name, int count) const { m_failWrites(name, count); }
    void SetRealFormat(const wchar_t* name, const wchar_t* format) const { m_setRealFormat(name, format); }

    void ClearLog() const { m_clearLog(); }
    std::vector<OsConfLogEntry> Log() const;
    // The log's writes (or reads) only, in order.
    std::vector<OsConfLogEntry> Entries(int op) const;
    OsConfViolations Violations() const;

private:
    OsConfTestResetFunction m_reset = nullptr;
    OsConfTestSetInitResultFunction m_setInitResult = nullptr;
    OsConfTestSetDevicesFunction m_setDevices = nullptr;
    OsConfTestSetValueFunction m_setValue = nullptr;
    OsConfTestSetUnsetFunction m_setUnset = nullptr;
    OsConfTestFailReadsFunction m_failReads = nullptr;
    OsConfTestFailWritesFunction m_failWrites = nullptr;
    OsConfTestSetRealFormatFunction m_setRealFormat = nullptr;
    OsConfTestClearLogFunction m_clearLog = nullptr;
    OsConfTestGetLogFunction m_getLog = nullptr;
    OsConfTestGetViolationsFunction m_getViolations = nullptr;
};

// "name=value" for each write, for comparing a whole sequence at once.
std::vector<std::wstring> WrittenValues(const std::vector<OsConfLogEntry>& writes);
