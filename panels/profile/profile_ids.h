#pragma once
// Profile ids: a time stamp taken when the profile is made, and the name of
// its document in the profile folder.

#include <functional>
#include <string>

#include "platform/duilib/dui_string.h"

// An id names a file in the profile folder and nothing else: no separator,
// no drive, no parent step, not empty.
bool IsUsableProfileId(const CDuiString& id);

// Two profiles made within one clock tick get the same stamp; the later one
// is advanced (its last number counted up) until `isTaken` frees it, so no
// document overwrites another and no delete removes two.
CDuiString FreeProfileId(const std::string& stamp, const std::function<bool(const CDuiString&)>& isTaken);
