#pragma once
// The loaded configuration library: its entry points, looked up by name and
// kept for the life of the process (it is never unloaded). Without the
// library every call fails here and reaches nothing.

#include <string>

#include "platform/osconflib/os_conf_lib.h"

// The result of any call when no library is loaded.
constexpr int AUDIO_NO_LIBRARY = -1;

class CAudioConfigLibrary {
public:
    // Loads the file at the absolute path and looks up its entry points;
    // true when every one the program calls is there.
    bool Load(const std::wstring& libraryPath);
    bool IsLoaded() const { return m_propertyControl != nullptr; }

    int ConfLibInit() const;
    int CreateDeviceList() const;
    int GetDeviceCount(int flow, int& count) const;
    int GetDeviceById(int flow, int index, OsConfDevice& device) const;
    int PropertyControl(const OsConfDevice& device, const wchar_t* name, void* data, void* param, int write) const;

private:
    ConfLibInitFunction m_confLibInit = nullptr;
    CreateDeviceListFunction m_createDeviceList = nullptr;
    GetDeviceCountFunction m_getDeviceCount = nullptr;
    GetDeviceByIdFunction m_getDeviceById = nullptr;
    PropertyControlFunction m_propertyControl = nullptr;
};

// "<program folder>SDK\x86\vista\osConfLib.dll", or "...\xp\..." before
// Vista. programFolder ends in a backslash. The 64-bit build looks in the
// same folder: the folder name is what the program knows, whatever the
// library's bitness.
std::wstring AudioLibraryPath(const std::wstring& programFolder, bool vistaOrLater);
