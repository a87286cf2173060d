/*
 * Replaces a file by copying the source into a temporary file beside the target and then moving
 * that over it. The target is touched only by the final move, and a failed attempt deletes the
 * temporary file.
 */
#include "panels/shoot/shoot_file_copy.h"

#include <windows.h>

#include <string>

#include "device_link/debug_log.h"

namespace {

const wchar_t TEMPORARY_PREFIX[] = L"sht";

// Keeps the separator, so a file directly under a drive gives the drive's root; a bare file name
// gives the current folder.
std::wstring FolderOf(const wchar_t* path)
{
    const std::wstring full(path);
    const std::wstring::size_type separator = full.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : full.substr(0, separator + 1);
}

// The copy's attributes are the source's; a read-only source would make the
// gun file refuse every later save.
bool CopyIntoTemporary(const wchar_t* source, const wchar_t* temporary)
{
    return ::CopyFileW(source, temporary, FALSE) != FALSE &&
           ::SetFileAttributesW(temporary, FILE_ATTRIBUTE_NORMAL) != FALSE;
}

}  // namespace

bool CopyFileThroughTemporary(const wchar_t* source, const wchar_t* target)
{
    if (source == nullptr || target == nullptr || *source == L'\0' || *target == L'\0') {
        return false;
    }
    wchar_t temporary[MAX_PATH] = {};
    // The 0 makes Windows choose a unique name and create the file, which is why the copy must be
    // allowed to overwrite it.
    if (::GetTempFileNameW(FolderOf(target).c_str(), TEMPORARY_PREFIX, 0, temporary) == 0) {
        DebugLogFormat(L"copy: no temporary file beside %s (%lu)\n", target, ::GetLastError());
        return false;
    }
    if (!CopyIntoTemporary(source, temporary) ||
        !::MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Taken before the deletion, which could replace the error code.
        const DWORD error = ::GetLastError();
        ::DeleteFileW(temporary);
        DebugLogFormat(L"copy: %s to %s failed (%lu)\n", source, target, error);
        return false;
    }
    return true;
}
