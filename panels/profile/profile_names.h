#pragma once
// The names the profile panel gives new, copied and imported profiles. A
// name is taken when any existing name equals it without regard to case.

#include <vector>

#include "platform/duilib/dui_string.h"

bool IsProfileNameTaken(const std::vector<CDuiString>& names, const CDuiString& name);
// "profile1", "profile2", ...: the first that is not taken.
CDuiString NewProfileName(const std::vector<CDuiString>& names);
// "A copy", then "A copy copy", ... until one is free.
CDuiString CopyProfileName(const std::vector<CDuiString>& names, const CDuiString& source);
// "A", else "A(1)", else "A(1)(2)", ...; a blank name counts as "profile".
CDuiString ImportProfileName(const std::vector<CDuiString>& names, const CDuiString& imported);
