#include "shell/deployment_update_url.h"

#include <windows.h>

#include "shell/language_list.h"

namespace {

// Far longer than any service address; a longer value is not read.
constexpr DWORD kLongestUrl = 2048;

}  // namespace

std::wstring InstalledUpdateApiUrl()
{
    wchar_t url[kLongestUrl + 1] = {};
    DWORD size = kLongestUrl * sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, kLanguageKeyPath, kUpdateApiUrlValueName, RRF_RT_REG_SZ, nullptr, url,
                       &size) != ERROR_SUCCESS) {
        return std::wstring();
    }
    return url;
}
