#include "device_link/thread_name.h"

#include <windows.h>

namespace {

using SetThreadDescriptionFn = HRESULT(WINAPI*)(HANDLE, PCWSTR);

}  // namespace

void NameCurrentThread(const wchar_t* name)
{
    // Looked up: the call is newer than the oldest system the program runs on.
    static const auto setDescription = reinterpret_cast<SetThreadDescriptionFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (setDescription != nullptr && name != nullptr) {
        setDescription(::GetCurrentThread(), name);
    }
}
