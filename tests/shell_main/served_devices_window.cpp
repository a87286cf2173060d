/*
 * Runs the main window on device tables that a test supplies and gives the test its controls by
 * name. SetUp prepares the folders and the skin, CreateWindowOn makes the window, and the clicks
 * and screenshots then need that window to exist. TearDown works whether or not a test got that
 * far.
 */
#include "tests/shell_main/served_devices_window.h"

#include "devices/data_folders.h"
#include "devices/halvorn_usb_device.h"
#include "tests/shell_main/control_clicks.h"
#include "tests/shell_main/program_window.h"
#include "tests/support/test_images.h"

void ServedDevicesWindow::SetUp()
{
    ASSERT_TRUE(SetUpProgram(userRoot.Path()));
}

void ServedDevicesWindow::TearDown()
{
    if (window != nullptr) {
        CloseMainWindow(*window);
        window.reset();
        return;
    }
    // With no window there is nothing for CloseMainWindow to close, so the skin and the folder
    // roots from SetUp are let go here.
    CResourceManager::GetInstance()->Release();
    SetDataFolderRoots(L"", L"");
}

bool ServedDevicesWindow::CreateWindowOn(const DeviceTableSet& tables)
{
    window = std::make_unique<CMainWnd>();
    // The tables are handed over before the window is created and initialised, so that its start
    // already sees the test's devices.
    window->SetDeviceTables(tables);
    if (window->Create(nullptr, L"QORANT", WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 1000, 640) == nullptr) {
        return false;
    }
    window->OnWindowInit();
    return true;
}

CControlUI* ServedDevicesWindow::Find(const wchar_t* name)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    CHalvornUSBDevice* page = window->GetCurrentDevice();
    // Without a current device the search goes straight to the whole window.
    CControlUI* onPage = page != nullptr ? manager.FindSubControlByName(page, name) : nullptr;
    return onPage != nullptr ? onPage : manager.FindControl(name);
}

void ServedDevicesWindow::Click(const wchar_t* name)
{
    ClickControl(*window, Find(name));
}

void ServedDevicesWindow::PickItem(const wchar_t* name, int item)
{
    PickComboItem(*window, Find<CComboUI>(name, L"Combo"), item);
}

void ServedDevicesWindow::SaveScreenshot(const wchar_t* name)
{
    Pump();
    // The repaint is forced to finish now, so the picture doesn't show an older state.
    HWND shown = window->GetHWND();
    ::RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const WindowScreenshot screenshot(shown);
    // The top byte makes every pixel opaque in the PNG.
    WritePng(CPaintManagerUI::GetInstancePath().Str() + name, screenshot.Width(), screenshot.Height(),
             [&](int x, int y) { return 0xFF000000u | screenshot.Rgb(x, y); });
}
