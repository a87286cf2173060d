/*
 * Sorts a document on disk into missing, readable or damaged, and moves a damaged one out of the
 * way by renaming it. ReadDocumentFile looks at the file's attributes first, parses only a
 * non-empty file and then checks the result against the caller's shape. It changes nothing on
 * disk, so a caller can decide for itself what to do with damage; ReadDocumentOrSetAside joins
 * both steps.
 */
#include "device_link/document_file.h"

#include <windows.h>

#include <cstdio>

#include "device_link/debug_log.h"
#include "device_link/document_shape.h"
#include "device_link/set_aside_notices.h"

namespace {

// Far more than any copy a user could need; the bound only ends the search.
constexpr int LARGEST_COPY_NUMBER = 1000;

// Works from the attributes alone. Read means here only that there is something to parse;
// ReadDocumentFile may still turn it into Damaged.
DocumentFileState StateOnDisk(const wchar_t* path)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &attributes)) {
        const DWORD error = GetLastError();
        // Only these two errors prove that nothing is there. After any other, such as a refused
        // access, a file may exist, so it must not pass for Missing.
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return absent ? DocumentFileState::Missing : DocumentFileState::Damaged;
    }
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return DocumentFileState::Damaged;
    }
    // Both halves count: a file of exactly 4 GiB has a low half of 0 and a high half of 1.
    const bool empty = attributes.nFileSizeHigh == 0 && attributes.nFileSizeLow == 0;
    return empty ? DocumentFileState::Missing : DocumentFileState::Read;
}

// A time of 09:07:02 ends the name in "-090702"; copy 1 gets no number, copy 2 ends in
// "-090702-2".
CDuiString SetAsideName(const wchar_t* path, const SYSTEMTIME& now, int copyNumber)
{
    wchar_t suffix[64] = {};
    std::swprintf(suffix, 64, L".bak-%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    CDuiString name = CDuiString(path) + suffix;
    if (copyNumber > 1) {
        std::swprintf(suffix, 64, L"-%d", copyNumber);
        name += suffix;
    }
    return name;
}

}  // namespace

DocumentFileContent ReadDocumentFile(const CJsonFileHelper& files, const wchar_t* path, const Json::Value& shape)
{
    DocumentFileContent content = {StateOnDisk(path), Json::Value()};
    if (content.state != DocumentFileState::Read) {
        return content;
    }
    content.document = files.ReadJsonFile(path);
    // The object test is needed as well, since a null document would match the shape.
    if (!content.document.isObject() || !DocumentMatchesShape(content.document, shape)) {
        content.state = DocumentFileState::Damaged;
        content.document = Json::Value();
    }
    return content;
}

bool SetDamagedDocumentAside(const wchar_t* path)
{
    SYSTEMTIME now = {};
    // Read once, so that all tries share one stamp and differ only in the copy number.
    GetLocalTime(&now);
    DWORD error = ERROR_SUCCESS;
    for (int copyNumber = 1; copyNumber <= LARGEST_COPY_NUMBER; ++copyNumber) {
        const CDuiString keptAs = SetAsideName(path, now, copyNumber);
        // Never replacing: a name already taken is an earlier copy.
        if (MoveFileExW(path, keptAs, 0)) {
            DebugLogFormat(L"document %s damaged, kept as %s\n", path, keptAs.GetData());
            ReportSetAside(SetAsideNotice{CDuiString(path), keptAs});
            return true;
        }
        error = GetLastError();
        // Another name helps only against a taken one; any other error ends the search.
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) {
            break;
        }
    }
    DebugLogFormat(L"document %s damaged and could not be set aside (error %lu)\n", path,
                   static_cast<unsigned long>(error));
    return false;
}

Json::Value ReadDocumentOrSetAside(const CJsonFileHelper& files, const wchar_t* path, const Json::Value& shape)
{
    DocumentFileContent content = ReadDocumentFile(files, path, shape);
    if (content.state == DocumentFileState::Damaged) {
        SetDamagedDocumentAside(path);
    }
    return content.document;
}
