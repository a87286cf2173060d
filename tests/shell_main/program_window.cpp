/*
 * Gives a test the program's main window on the test's own data folder and later puts the
 * process-wide state back. SetUpProgram has to succeed before ShowMainWindow, and CloseMainWindow
 * undoes the skin and folders for the next test.
 */
#include "tests/shell_main/program_window.h"

#include <chrono>

#include "devices/data_folders.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

bool SetUpProgram(const std::wstring& userRoot)
{
    SetDataFolderRoots(userRoot.c_str(), L"");
    if (!SetupResourcesAndControls()) {
        return false;
    }
    RegisterInstanceMessage();
    RegisterAppMessages();
    return true;
}

bool ShowMainWindow(CMainWnd& window, const std::function<bool()>& ready)
{
    if (window.Create(nullptr, L"QORANT", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 1000, 640) == nullptr) {
        return false;
    }
    window.OnWindowInit();
    // Each poll pumps the queue first, because the waiting thread is also the one that handles the
    // window's messages.
    return WaitFor(
        [&] {
            Pump();
            return ready() && ::IsWindowVisible(window.GetHWND());
        },
        std::chrono::seconds(30));
}

void CloseMainWindow(CMainWnd& window)
{
    ::DestroyWindow(window.GetHWND());
    // Messages left by the destruction are handled while the skin is still loaded.
    Pump();
    CResourceManager::GetInstance()->Release();
    SetDataFolderRoots(L"", L"");
}
