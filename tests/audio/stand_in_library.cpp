/*
 * Connects the tests to the scripting and logging exports of the osConfLib.dll that is already
 * loaded. The constructor looks each export up once and keeps the pointers, and the methods pass
 * their arguments through them, turning vectors and strings into the plain pointers and counts the
 * exports take. An object made before the library is loaded stays unready, since the lookup isn't
 * repeated.
 */
#include "tests/audio/stand_in_library.h"

#include <windows.h>

namespace {

// Gives null when the module has no export of that name. The caller's Function type has to match
// the export, as nothing checks it.
template <typename Function>
Function LookUp(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

StandInLibrary::StandInLibrary()
{
    // Takes no reference on the module, so the pointers found below are valid just as long as
    // something else keeps the DLL loaded.
    HMODULE module = ::GetModuleHandleW(L"osConfLib.dll");
    if (module == nullptr) {
        // All pointers keep their null defaults. The other methods don't test them, so callers ask
        // Ready() first when the library may be absent.
        return;
    }
    m_setInitResult = LookUp<OsConfTestSetInitResultFunction>(module, "OsConfTest_SetInitResult");
    m_setDevices = LookUp<OsConfTestSetDevicesFunction>(module, "OsConfTest_SetDevices");
    m_setValue = LookUp<OsConfTestSetValueFunction>(module, "OsConfTest_SetValue");
    m_setUnset = LookUp<OsConfTestSetUnsetFunction>(module, "OsConfTest_SetUnset");
    m_failReads = LookUp<OsConfTestFailReadsFunction>(module, "OsConfTest_FailReads");
    m_failWrites = LookUp<OsConfTestFailWritesFunction>(module, "OsConfTest_FailWrites");
    m_setRealFormat = LookUp<OsConfTestSetRealFormatFunction>(module, "OsConfTest_SetRealFormat");
    m_clearLog = LookUp<OsConfTestClearLogFunction>(module, "OsConfTest_ClearLog");
    m_getLog = LookUp<OsConfTestGetLogFunction>(module, "OsConfTest_GetLog");
    m_getViolations = LookUp<OsConfTestGetViolationsFunction>(module, "OsConfTest_GetViolations");
    m_reset = LookUp<OsConfTestResetFunction>(module, "OsConfTest_Reset");
}

void StandInLibrary::SetDevices(int flow, const std::vector<OsConfDevice>& devices) const
{
    m_setDevices(flow, devices.data(), static_cast<int>(devices.size()));
}

void StandInLibrary::SetValue(uint32_t deviceId, const wchar_t* name, const std::wstring& text) const
{
    m_setValue(deviceId, name, text.c_str());
}

std::vector<OsConfLogEntry> StandInLibrary::Log() const
{
    // The first call passes no buffer and learns the number of entries; the second fills a vector
    // of that size. An empty log gives an empty vector.
    std::vector<OsConfLogEntry> entries(static_cast<size_t>(m_getLog(nullptr, 0)));
    m_getLog(entries.data(), static_cast<int>(entries.size()));
    return entries;
}

// Filters a fresh copy of the log, so the result doesn't change when the log is cleared or grows
// later.
std::vector<OsConfLogEntry> StandInLibrary::Entries(int op) const
{
    std::vector<OsConfLogEntry> chosen;
    for (const OsConfLogEntry& entry : Log()) {
        if (entry.op == op) {
            chosen.push_back(entry);
        }
    }
    return chosen;
}

OsConfViolations StandInLibrary::Violations() const
{
    OsConfViolations violations = {};
    m_getViolations(&violations);
    return violations;
}

std::vector<std::wstring> WrittenValues(const std::vector<OsConfLogEntry>& writes)
{
    std::vector<std::wstring> values;
    for (const OsConfLogEntry& entry : writes) {
        // Uses the integer value alone, so it suits integer properties: a write of 2 to
        // MagicVoice_Selection becomes "MagicVoice_Selection=2". For a level sent as a real,
        // compare floatValue instead.
        values.push_back(std::wstring(entry.name) + L"=" + std::to_wstring(entry.intValue));
    }
    return values;
}
