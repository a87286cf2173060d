#include "tests/shell_main/emulated_keyboard_window.h"

#include <chrono>

#include "devices/data_folders.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

void EmulatedKeyboardWindow::SetUp()
{
    SetDataFolderRoots(userRoot.Path().c_str(), L"");
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    ASSERT_NE(window.Create(nullptr, L"QORANT", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 1000, 640), nullptr);
    window.OnWindowInit();
    ASSERT_TRUE(WaitFor(
        [&] {
            Pump();
            return window.GetCurrentDevice() != nullptr && ::IsWindowVisible(window.GetHWND());
        },
        std::chrono::seconds(30)));
    keyboard = dynamic_cast<CHalvornKeyboardDevice*>(window.GetCurrentDevice());
    ASSERT_NE(keyboard, nullptr);
}

void EmulatedKeyboardWindow::TearDown()
{
    ::DestroyWindow(window.GetHWND());
    Pump();
    CResourceManager::GetInstance()->Release();
    SetDataFolderRoots(L"", L"");
}

RECT EmulatedKeyboardWindow::PlaceOf(const wchar_t* name)
{
    ::UpdateWindow(window.GetHWND());
    return Find(name)->GetPos();
}
