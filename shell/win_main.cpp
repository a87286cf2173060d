// The process entry: private fonts, COM and OLE, one instance per user, the
// skin and control classes, the registered messages, the main window and
// its message loop, then everything torn down in reverse order.

#include <windows.h>
#include <objbase.h>
#include <ole2.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "emulator/emulation_setup.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/font_loader.h"
#include "shell/main_wnd.h"
#include "shell/start_failure.h"

namespace {

constexpr int EXIT_NORMAL = 0;
constexpr int EXIT_NO_COM = 2;
constexpr int EXIT_NO_WINDOW = 3;
constexpr int EXIT_NO_SKIN = 4;

const std::array<const wchar_t*, 4> PRIVATE_FONTS = {
    L"Font\\Simplified_Chinese.ttf",
    L"Font\\Marlix-Regular.otf",
    L"Font\\NotoSansThai-Regular.ttf",
    L"Font\\NotoSansCJKtc-Regular.otf",
};

using FontSet = std::array<std::unique_ptr<CFontLoader>, 4>;

void LoadPrivateFonts(FontSet& fonts)
{
    for (size_t index = 0; index < fonts.size(); ++index) {
        fonts[index] = std::make_unique<CFontLoader>();
        fonts[index]->Load(PRIVATE_FONTS[index]);
    }
}

void UnloadPrivateFonts(FontSet& fonts)
{
    for (size_t index = fonts.size(); index-- > 0;) {
        fonts[index].reset();
    }
}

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
bool RunMainWindow()
{
    auto window = std::make_unique<CMainWnd>();
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                        WS_MINIMIZEBOX;
    if (window->Create(nullptr, INSTANCE_NAME, style, 0, 0, 0, 800, 572) == nullptr) {
        ReportStartFileUnreadable(SkinFilePath(MAIN_LAYOUT));
        return false;
    }
    window->CenterWindow();
    CPaintManagerUI::MessageLoop();
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    FontSet fonts;
    LoadPrivateFonts(fonts);
    if (FAILED(::CoInitialize(nullptr))) {
        UnloadPrivateFonts(fonts);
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
        UnloadPrivateFonts(fonts);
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
        exitCode = RunMainWindow() ? EXIT_NORMAL : EXIT_NO_WINDOW;
    }
    CResourceManager::GetInstance()->Release();
    ::OleUninitialize();
    ::CoUninitialize();
    if (instanceMutex != nullptr) {
        ::CloseHandle(instanceMutex);
    }
    UnloadPrivateFonts(fonts);
    return exitCode;
}
