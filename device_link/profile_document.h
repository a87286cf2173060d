#pragma once
// Reading a profile document so that a file the program cannot understand is
// never overwritten. A profile that exists but cannot be read or parsed (cut
// short by an interrupted write, edited by hand, locked) holds the user's
// only copy of their settings; callers write only a document that is missing
// or was read whole.

#include <json/json.h>

#include "device_link/json_file_helper.h"

enum class ProfileFileState {
    Missing,     // no file, or an empty one: nothing there to keep
    Read,        // parsed, and its root is an object
    Unreadable,  // exists but could not be opened, read or parsed as an object
};

struct ProfileFileContent {
    ProfileFileState state;
    Json::Value document;  // null unless Read
};

ProfileFileContent ReadProfileFile(const CJsonFileHelper& files, const wchar_t* path);

// Moves an unreadable profile to the same name plus ".bak", replacing an
// older copy, so that a fresh document can take its place. False when the
// file stays where it is.
bool MoveProfileAside(const wchar_t* path);
