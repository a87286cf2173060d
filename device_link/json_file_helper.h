#pragma once
// Every document the program keeps is read and written here, so all files
// share one layout (jsoncpp's styled layout, CR LF, ending in an empty line)
// and one failure rule (a file that cannot be read or parsed is null).

#include <json/json.h>

#include <cstddef>
#include <string>

// The one parse rule of every document and answer: false, with root null,
// for text that does not parse, holds a NUL byte or is not valid UTF-8.
bool ParseJsonText(const std::string& text, Json::Value& root);

class CJsonFileHelper {
public:
    // Local time as "%d_%02d_%02d_%02d_%02d_%02d_%03d"; names new profiles
    // and macros.
    std::string GetTimeStamp() const;

    // The whole file as bytes, or empty (also for a file larger than any
    // document: profiles and lists are a few kilobytes).
    std::string ReadWholeFile(const wchar_t* path) const;

    // The parsed document, or null for a missing, unreadable, empty or
    // malformed file. Malformed is any text that does not parse (nesting
    // past the reader's limit included) or holds a NUL byte or invalid UTF-8.
    Json::Value ReadJsonFile(const wchar_t* path) const;
    static constexpr std::size_t LARGEST_DOCUMENT_BYTES = 16u << 20;

    // Writes the document to a temporary file beside the target and then
    // replaces the target, so a failed write leaves the old file whole.
    // Returns 0 as callers expect; WriteJsonFileChecked tells success.
    int WriteJsonFile(const wchar_t* path, const Json::Value& value) const;
    bool WriteJsonFileChecked(const wchar_t* path, const Json::Value& value) const;
};
