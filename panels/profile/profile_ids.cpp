/*
 * Accepts or refuses a profile id as a file name, and counts a stamp up until the caller's test
 * reports it free.
 */
#include "panels/profile/profile_ids.h"

#include <cwchar>

#include "device_link/text_utils.h"

bool IsUsableProfileId(const CDuiString& id)
{
    if (IsBlankText(id) || id.Find(L"..") >= 0) {
        return false;
    }
    for (const wchar_t separator : {L'\\', L'/', L':'}) {
        if (id.Find(separator) >= 0) {
            return false;
        }
    }
    return true;
}

namespace {

// The stamp with its last number (after the last underscore) counted up.
CDuiString NextStamp(const CDuiString& id)
{
    const int cut = id.ReverseFind(L'_') + 1;
    const long last = std::wcstol(id.Mid(cut).GetData(), nullptr, 10);
    CDuiString number;
    number.Format(L"%03ld", last + 1);
    return id.Left(cut) + number;
}

}  // namespace

CDuiString FreeProfileId(const std::string& stamp, const std::function<bool(const CDuiString&)>& isTaken)
{
    CDuiString id = Utf8ToDuiString(stamp);
    while (isTaken(id)) {
        id = NextStamp(id);
    }
    return id;
}
