#pragma once
// A child window's WM_COMMAND is sent back to the child as this message by
// the paint manager of its parent, so an in-place edit hears its own change
// notifications.

#include <windows.h>

constexpr UINT REFLECTED_COMMAND = WM_USER + 0x1C00 + WM_COMMAND;
