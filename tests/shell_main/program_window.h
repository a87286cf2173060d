#pragma once
// What the end-to-end tests do around the program's main window: the
// program set up as it sets itself up before its window (the user's data
// in the test's folder, the skin, the program's messages), the window shown
// without taking the activation, and closed again.

#include <functional>
#include <string>

#include "shell/main_wnd.h"

// False when the skin cannot be read.
bool SetUpProgram(const std::wstring& userRoot);
// Shows the window and waits until it is shown and ready() holds; false
// when that never came.
bool ShowMainWindow(CMainWnd& window, const std::function<bool()>& ready);
// Closes the window and lets go of the skin and the data folders.
void CloseMainWindow(CMainWnd& window);
