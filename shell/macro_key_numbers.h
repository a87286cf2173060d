#pragma once
// Macro keys name a macro by its position in the device kind's macro list,
// in the live key list and in every profile document of that kind alike.
// When a macro leaves the list, keys on it return to their default and keys
// on later macros move down by one, in all of them, so no key of any
// profile runs its neighbour.

#include <vector>

#include "device_link/key_code.h"
#include "platform/duilib/dui_string.h"

bool HoldsMacro(const KeyCode& keyCode, int macroIndex);
bool AnyKeyHoldsMacro(const std::vector<KeyAssignment>& keys, int macroIndex);
// True when any key changed.
bool RenumberMacroKeys(std::vector<KeyAssignment>& keys, int removedIndex);

// The profile documents that the profile list in the folder names (the
// folder ends with a separator). A document that cannot be read is left
// as it is.
bool ProfilesHoldMacro(const CDuiString& folder, int macroIndex);
void RenumberMacroKeysInProfiles(const CDuiString& folder, int removedIndex);
