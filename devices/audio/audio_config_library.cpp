/*
 * Loads the sound configuration library at run time and forwards calls to its entry points. Load
 * finds the exports by name and stores them together, and the forwarding methods return
 * AUDIO_NO_LIBRARY until that has succeeded. AudioLibraryPath builds the path that Load expects.
 */
#include "devices/audio/audio_config_library.h"

#include <windows.h>

#include "device_link/debug_log.h"

namespace {

const wchar_t* const LIBRARY_FILE_NAME = L"osConfLib.dll";

template <typename Function>
Function LookUp(HMODULE module, const char* name)
{
    // The step through void* avoids compiler warnings about casting between unlike function
    // pointer types.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

bool CAudioConfigLibrary::Load(const std::wstring& libraryPath)
{
    // The altered search path makes the library's own dependencies resolve
    // from its folder; it needs an absolute path.
    HMODULE module = ::LoadLibraryExW(libraryPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        DebugLog(L"osConfLib.dll not found: the headset has no sound settings");
        return false;
    }
    // Looked up into locals first, so a library that lacks an export leaves the members as they
    // were and can be released without a dangling pointer.
    const ConfLibInitFunction confLibInit = LookUp<ConfLibInitFunction>(module, "ConfLibInit");
    const CreateDeviceListFunction createDeviceList = LookUp<CreateDeviceListFunction>(module, "CreateDeviceList");
    const GetDeviceCountFunction getDeviceCount = LookUp<GetDeviceCountFunction>(module, "GetDeviceCount");
    const GetDeviceByIdFunction getDeviceById = LookUp<GetDeviceByIdFunction>(module, "GetDeviceById");
    const PropertyControlFunction propertyControl = LookUp<PropertyControlFunction>(module, "PropertyControl");
    if (confLibInit == nullptr || createDeviceList == nullptr || getDeviceCount == nullptr ||
        getDeviceById == nullptr || propertyControl == nullptr) {
        DebugLog(L"osConfLib.dll lacks an export: the headset has no sound settings");
        ::FreeLibrary(module);
        return false;
    }
    // Kept loaded for the life of the process, like the entry points.
    m_confLibInit = confLibInit;
    m_createDeviceList = createDeviceList;
    m_getDeviceCount = getDeviceCount;
    m_getDeviceById = getDeviceById;
    m_propertyControl = propertyControl;
    return true;
}

int CAudioConfigLibrary::ConfLibInit() const
{
    // IsLoaded tests only the property entry point, which is enough because Load sets the five
    // pointers together or not at all.
    return IsLoaded() ? m_confLibInit() : AUDIO_NO_LIBRARY;
}

int CAudioConfigLibrary::CreateDeviceList() const
{
    return IsLoaded() ? m_createDeviceList() : AUDIO_NO_LIBRARY;
}

int CAudioConfigLibrary::GetDeviceCount(int flow, int& count) const
{
    return IsLoaded() ? m_getDeviceCount(flow, &count) : AUDIO_NO_LIBRARY;
}

int CAudioConfigLibrary::GetDeviceById(int flow, int index, OsConfDevice& device) const
{
    return IsLoaded() ? m_getDeviceById(flow, index, &device) : AUDIO_NO_LIBRARY;
}

int CAudioConfigLibrary::PropertyControl(const OsConfDevice& device, const wchar_t* name, void* data, void* param,
                                         int write) const
{
    if (!IsLoaded()) {
        return AUDIO_NO_LIBRARY;
    }
    // The library takes the address of each buffer pointer, not the buffer itself. Without a
    // parameter it must get a plain null, since the address of a null pointer would not be null.
    return m_propertyControl(&device, name, &data, param != nullptr ? &param : nullptr, write);
}

std::wstring AudioLibraryPath(const std::wstring& programFolder, bool vistaOrLater)
{
    // The folder is joined as it stands: "C:\App\" before Vista gives
    // "C:\App\SDK\x86\xp\osConfLib.dll".
    return programFolder + (vistaOrLater ? L"SDK\\x86\\vista\\" : L"SDK\\x86\\xp\\") + LIBRARY_FILE_NAME;
}

