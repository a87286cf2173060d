#pragma once
// What the program says when a file it needs to start (the skin's resource
// list, the main layout) cannot be read. There is no skin to draw the
// program's own message box with, so a plain system message box names the
// file, the debug output gets the same line, and the caller exits non-zero.

#include "platform/duilib/dui_string.h"

// The path of a skin file as the program looks for it.
CDuiString SkinFilePath(const CDuiString& fileOrLayoutName);

// Blocks until the user closes the box.
void ReportStartFileUnreadable(const CDuiString& path);
