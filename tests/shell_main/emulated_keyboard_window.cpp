#include "tests/shell_main/emulated_keyboard_window.h"

#include <chrono>

#include "devices/data_folders.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "tests/shell_main/control_clicks.h"
#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

void EmulatedKeyboardWindow::SetUp()
{
    SetDataFolderRoots(userRoot.Path().c_str(), L"");
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    keyboard = Open(window);
    ASSERT_NE(keyboard, nullptr);
}

void EmulatedKeyboardWindow::TearDown()
{
    ::DestroyWindow(window.GetHWND());
    Pump();
    CResourceManager::GetInstance()->Release();
    SetDataFolderRoots(L"", L"");
}

CHalvornKeyboardDevice* EmulatedKeyboardWindow::Open(CMainWnd& target)
{
    if (target.Create(nullptr, L"QORANT", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 1000, 640) == nullptr) {
        return nullptr;
    }
    target.OnWindowInit();
    const bool shown = WaitFor(
        [&] {
            Pump();
            return target.GetCurrentDevice() != nullptr && ::IsWindowVisible(target.GetHWND());
        },
        std::chrono::seconds(30));
    return shown ? dynamic_cast<CHalvornKeyboardDevice*>(target.GetCurrentDevice()) : nullptr;
}

RECT EmulatedKeyboardWindow::PlaceOf(const wchar_t* name)
{
    ::UpdateWindow(window.GetHWND());
    return Find(name)->GetPos();
}

void EmulatedKeyboardWindow::Click(const wchar_t* name)
{
    ClickControl(window, Find(name));
}

void EmulatedKeyboardWindow::PickItem(const wchar_t* name, int item)
{
    PickComboItem(window, static_cast<CComboUI*>(Find(name)), item);
}

KeyCode EmulatedKeyboardWindow::KeyboardHolds(int key)
{
    const int position = keyboard->GetKeyPositions().at(key);
    const std::vector<uint8_t> table = emulated.Memory(KEYBOARD_KEY_TABLE);
    const size_t at = static_cast<size_t>(position) * 3;
    return {table.at(at), table.at(at + 1), table.at(at + 2)};
}
