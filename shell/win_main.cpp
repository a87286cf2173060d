// The process entry: private fonts, COM and OLE, one instance per user, the
// skin and control classes, the registered messages, the main window and
// its message loop, then everything torn down in reverse order.

#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <cstdlib>
#include <memory>

#include "emulator/emulation_setup.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/main_wnd.h"
#include "shell/private_fonts.h"
#include "shell/start_failure.h"

namespace {

constexpr int EXIT_NORMAL = 0;
constexpr int EXIT_NO_COM = 2;
constexpr int EXIT_NO_WINDOW = 3;
constexpr int EXIT_NO_SKIN = 4;

// Texts are measured and drawn from the window's first paint on.
constexpr DWORD FONT_LOAD_BOUND_MS = 5000;

// Without hardware the program can run on emulated devices.
void InstallEmulationWhenAsked()
{
    wchar_t kinds[128] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"QORANT_EMULATE", kinds, 128);
    if (length > 0 && length < 128) {
        InstallEmulatedDevices(kinds);
    }
}

// The main window lives from its creation to the end of the loop; false
// when it cannot be created (then there is no loop to end).
bool RunMainWindow(CPrivateFontSet& fonts)
{
    auto window = std::make_unique<CMainWnd>();
    // Created hidden: the window shows itself once the devices were looked
    // for, and shown now it would only flash up to be hidden again by its
    // start-up (under Wine on a bare X server each such hide waits seconds
    // for a window manager that is not there).
    const DWORD style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    if (window->Create(nullptr, INSTANCE_NAME, style, 0, 0, 0, 800, 572) == nullptr) {
        ReportStartFileUnreadable(SkinFilePath(MAIN_LAYOUT));
        return false;
    }
    window->CenterWindow();
    fonts.WaitLoaded(FONT_LOAD_BOUND_MS);
    // A hidden window is never painted, and its first layout and the
    // start-up that follows it come with the first paint.
    window->SendMessage(WM_PAINT, 0, 0);
    // The shell answered the tray icon's add while the pages were built;
    // from the loop on, the icon is the window's to use.
    window->WaitTrayIconAdded();
    CPaintManagerUI::MessageLoop();
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CPrivateFontSet fonts(PRIVATE_FONTS);
    fonts.BeginLoading();
    if (FAILED(::CoInitialize(nullptr))) {
        fonts.Unload();
        return EXIT_NO_COM;
    }
    ::OleInitialize(nullptr);
    RegisterInstanceMessage();
    HANDLE instanceMutex = ::CreateMutexW(nullptr, TRUE, INSTANCE_NAME);
    if (instanceMutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
        DWORD recipients = BSM_APPLICATIONS;
        ::BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, MSG_INSTANCE, 0, 1);
        ::CloseHandle(instanceMutex);
        ::OleUninitialize();
        ::CoUninitialize();
        fonts.Unload();
        return EXIT_NORMAL;
    }
    InstallEmulationWhenAsked();
    CPaintManagerUI::SetInstance(instance);
    int exitCode = EXIT_NORMAL;
    if (!SetupResourcesAndControls()) {
        ReportStartFileUnreadable(SkinFilePath(RESOURCE_LIST));
        exitCode = EXIT_NO_SKIN;
    } else {
        RegisterAppMessages();
        exitCode = RunMainWindow(fonts) ? EXIT_NORMAL : EXIT_NO_WINDOW;
    }
    CResourceManager::GetInstance()->Release();
    ::OleUninitialize();
    ::CoUninitialize();
    if (instanceMutex != nullptr) {
        ::CloseHandle(instanceMutex);
    }
    fonts.Unload();
    return exitCode;
}
