#include "emulator/emulated_interface.h"

#include <cwchar>

std::wstring MakeInterfacePath(uint16_t vendorId, uint16_t productId, int interfaceNumber,
                               int collectionNumber, const std::wstring& instance)
{
    wchar_t path[200];
    swprintf(path, 200,
             L"\\\\?\\hid#vid_%04x&pid_%04x&mi_%02x&col%02x#%ls#{4d1e55b2-f16f-11cf-88cb-001111000030}",
             vendorId, productId, interfaceNumber, collectionNumber, instance.c_str());
    return path;
}
