#pragma once
// The system's open and save dialogs for importing and exporting single
// files: the record they are given and the call itself.

#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "platform/duilib/dui_string.h"

// Room for the path the user picks, in wide characters.
constexpr DWORD FILE_DIALOG_BUFFER_CHARS = 26261;

struct FileDialogFilter {
    const wchar_t* description;  // "Profile Files(*.json)"
    const wchar_t* pattern;      // "*.json;"
    const wchar_t* extension;    // added when the user types none: "json"
};

extern const FileDialogFilter PROFILE_FILE_FILTER;
extern const FileDialogFilter MACRO_FILE_FILTER;
extern const FileDialogFilter SHOOT_FILE_FILTER;

enum class FileDialogKind { Open, Save };

// A dialog record and the buffers it points into; the record is only valid
// while this object lives and is not moved.
struct FileDialogRequest {
    OPENFILENAMEW record = {};
    std::vector<wchar_t> filter;
    std::vector<wchar_t> path;
};

// The open dialog wants an existing file; the save dialog an existing
// folder, and asks before it replaces a file.
void FillFileDialogRequest(FileDialogRequest& request, FileDialogKind kind, const FileDialogFilter& filter,
                           HWND owner);

// 1 with the chosen path, 0 when the user cancels (or the dialog fails).
int RunFileDialog(FileDialogKind kind, const FileDialogFilter& filter, HWND owner, CDuiString& path);
