#include "devices/audio/windows_version.h"

#include <windows.h>

int IsVistaOrLaterVersion(unsigned major, unsigned minor)
{
    return major > 5 || (major == 5 && minor > 2) ? 1 : 0;
}

int IsVistaOrLater()
{
    // Without a manifest naming newer systems the answer is capped at 6.2,
    // which still tells Vista and later from earlier versions.
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = ::GetVersionExW(&version);
#pragma GCC diagnostic pop
    return known ? IsVistaOrLaterVersion(version.dwMajorVersion, version.dwMinorVersion) : 1;
}
