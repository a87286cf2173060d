/*
 * Builds the record for the system's open and save dialogs and runs one of them.
 * FillFileDialogRequest sets up the text buffers before the record, because the record only points
 * into them; RunFileDialog keeps both in one local object until the chosen path has been taken
 * out.
 */
#include "shell/file_dialog.h"

#include <cwchar>

const FileDialogFilter PROFILE_FILE_FILTER = {L"Profile Files(*.json)", L"*.json;", L"json"};
const FileDialogFilter MACRO_FILE_FILTER = {L"Macro Files(*.mac)", L"*.mac;", L"mac"};
const FileDialogFilter SHOOT_FILE_FILTER = {L"Shoot Files(*.shoot)", L"*.shoot;", L"shoot"};

namespace {

// Description, NUL, pattern, NUL, and the closing NUL.
std::vector<wchar_t> FilterText(const FileDialogFilter& filter)
{
    // For the macro filter this gives 18 + 1 + 6 + 1 + 1 = 27 characters; the second NUL in a row
    // is what ends the list.
    std::vector<wchar_t> text(filter.description, filter.description + std::wcslen(filter.description));
    text.push_back(L'\0');
    text.insert(text.end(), filter.pattern, filter.pattern + std::wcslen(filter.pattern));
    text.push_back(L'\0');
    text.push_back(L'\0');
    return text;
}

}  // namespace

void FillFileDialogRequest(FileDialogRequest& request, FileDialogKind kind, const FileDialogFilter& filter,
                           HWND owner)
{
    request.filter = FilterText(filter);
    // The leading NUL tells the dialog that no file name is preset.
    request.path.assign(FILE_DIALOG_BUFFER_CHARS, L'\0');
    OPENFILENAMEW& record = request.record;
    record = OPENFILENAMEW();
    // The platform's own size: the 32-bit record's 88 bytes make the 64-bit
    // dialogs refuse to open.
    record.lStructSize = sizeof(OPENFILENAMEW);
    record.hwndOwner = owner;
    record.lpstrFilter = request.filter.data();
    // Filter indexes count from 1.
    record.nFilterIndex = 1;
    record.lpstrFile = request.path.data();
    record.nMaxFile = FILE_DIALOG_BUFFER_CHARS;
    record.lpstrTitle = L"";
    record.lpstrDefExt = filter.extension;
    record.Flags = kind == FileDialogKind::Open
                       ? OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_READONLY
                       : OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
}

int RunFileDialog(FileDialogKind kind, const FileDialogFilter& filter, HWND owner, CDuiString& path)
{
    FileDialogRequest request;
    FillFileDialogRequest(request, kind, filter, owner);
    const BOOL chosen = kind == FileDialogKind::Open ? GetOpenFileNameW(&request.record)
                                                     : GetSaveFileNameW(&request.record);
    // On cancel the caller's path is left as it was.
    if (!chosen) {
        return 0;
    }
    path = request.path.data();
    return 1;
}
