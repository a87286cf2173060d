/*
 * Loads a profile while telling an absent file from one that exists but cannot be used, and can
 * rename an unusable one out of the way. The file's attributes are checked first, and the content
 * is parsed only if they show a non-empty file.
 */
#include "device_link/profile_document.h"

#include <windows.h>

#include "device_link/debug_log.h"
#include "platform/duilib/dui_string.h"

namespace {

ProfileFileState StateOnDisk(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &attributes)) {
        const DWORD error = GetLastError();
        // Other errors, such as denied access, mean that a file may exist, so they count as
        // Unreadable.
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return absent ? ProfileFileState::Missing : ProfileFileState::Unreadable;
    }
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return ProfileFileState::Unreadable;
    }
    // A zero-length file counts as Missing, not as Unreadable.
    const bool empty = attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow == 0;
    return empty ? ProfileFileState::Missing : ProfileFileState::Read;
}

}  // namespace

ProfileFileContent ReadProfileFile(const CJsonFileHelper& files, const wchar_t* path)
{
    ProfileFileContent content = {StateOnDisk(path), Json::Value()};
    if (content.state != ProfileFileState::Read) {
        return content;
    }
    content.document = files.ReadJsonFile(path);
    // Valid JSON with another root, such as an array, is rejected too. The document is reset so
    // that it is null in every state but Read.
    if (!content.document.isObject()) {
        content.state = ProfileFileState::Unreadable;
        content.document = Json::Value();
    }
    return content;
}

bool MoveProfileAside(const wchar_t* path)
{
    const CDuiString backup = CDuiString(path) + L".bak";
    // Replaces an earlier backup; without the flag, an existing .bak file would make the move
    // fail.
    if (!MoveFileExW(path, backup, MOVEFILE_REPLACE_EXISTING)) {
        DebugLogFormat(L"profile %s unreadable and could not be moved aside (error %lu)\n", path,
                       static_cast<unsigned long>(GetLastError()));
        return false;
    }
    DebugLogFormat(L"profile %s unreadable, kept as %s\n", path, backup.GetData());
    return true;
}
