/*
 * Picks names that no listed profile bears, by trying candidates against the list until one passes
 * the shared case-blind test. The list itself is never changed, so the caller must add the result
 * before asking for another name.
 */
#include "panels/profile/profile_names.h"

#include "device_link/text_utils.h"

bool IsProfileNameTaken(const std::vector<CDuiString>& names, const CDuiString& name)
{
    for (const CDuiString& existing : names) {
        if (existing.CompareNoCase(name) == 0) {
            return true;
        }
    }
    return false;
}

CDuiString NewProfileName(const std::vector<CDuiString>& names)
{
    CDuiString name;
    for (int number = 1;; ++number) {
        name.Format(L"profile%d", number);
        if (!IsProfileNameTaken(names, name)) {
            return name;
        }
    }
}

CDuiString CopyProfileName(const std::vector<CDuiString>& names, const CDuiString& source)
{
    CDuiString name = source + L" copy";
    while (IsProfileNameTaken(names, name)) {
        name += L" copy";
    }
    return name;
}

CDuiString ImportProfileName(const std::vector<CDuiString>& names, const CDuiString& imported)
{
    CDuiString name = IsBlankText(imported) ? CDuiString(L"profile") : imported;
    // The suffix goes onto the name already tried, not onto the imported one: with "A" and "A(1)"
    // taken, the second pass gives "A(1)(2)".
    for (int number = 1; IsProfileNameTaken(names, name); ++number) {
        CDuiString suffix;
        suffix.Format(L"(%d)", number);
        name += suffix;
    }
    return name;
}
