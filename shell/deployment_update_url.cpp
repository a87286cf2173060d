#include "shell/deployment_update_url.h"

#include <windows.h>

#include "shell/language_list.h"

namespace {

// Far longer than any service address; a longer value is not read.
constexpr DWORD LONGEST_URL = 2048;

}  // namespace

std::wstring InstalledUpdateApiUrl()
{
    wchar_t url[LONGEST_URL + 1] = {};
    DWORD size = LONGEST_URL * sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, UPDATE_API_URL_VALUE_NAME, RRF_RT_REG_SZ, nullptr, url,
                       &size) != ERROR_SUCCESS) {
        return std::wstring();
    }
    return url;
}
