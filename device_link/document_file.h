#pragma once
// Reading the documents that hold what the user made (profiles, the macro
// list, the light list and light files) so that a file the program cannot
// understand is never overwritten or silently dropped. Such a file holds the
// user's only copy of their settings: it is set aside under a name that no
// earlier copy has, the user is told where it went, and the caller starts
// again from its seed.

#include <json/json.h>

#include "device_link/json_file_helper.h"
#include "platform/duilib/dui_string.h"

enum class DocumentFileState {
    Missing,  // no file, or an empty one: nothing there to keep
    Read,     // parsed, an object, and every member of the shape it must have
    Damaged,  // exists but could not be read or parsed, or has the wrong shape
};

struct DocumentFileContent {
    DocumentFileState state;
    Json::Value document;  // null unless Read
};

// shape: see DocumentMatchesShape.
DocumentFileContent ReadDocumentFile(const CJsonFileHelper& files, const wchar_t* path, const Json::Value& shape);

// Moves a damaged document to "<name>.bak-YYYYMMDD-HHMMSS" (with "-2", "-3"
// ... when that name is taken, so every earlier copy stays) and reports it
// for the user. False when the file stays where it is.
bool SetDamagedDocumentAside(const wchar_t* path);

// A document nothing writes back: the parsed document, or null when it is
// missing or damaged (then set aside).
Json::Value ReadDocumentOrSetAside(const CJsonFileHelper& files, const wchar_t* path, const Json::Value& shape);
