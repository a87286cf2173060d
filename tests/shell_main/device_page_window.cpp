/*
 * Makes a device the current one in a real main window and hands notifications straight to the
 * window's handler. Resources and control classes are set up before the window is created;
 * ShowAsCurrentDevice then ties a page, a power control and a selector entry together. Send looks
 * controls up below panelRoot, so that must be set first, while SendAs needs only a name.
 */
#include "tests/shell_main/device_page_window.h"

#include "devices/device_option.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << "{" << std::string(message.text.begin(), message.text.end()) << ", key " << message.isKey << ", mode "
         << message.mode << (message.owned ? ", owned}" : ", no owner}");
}

void DevicePageWindow::SetUp()
{
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    window = std::make_unique<CMainWnd>();
    ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
}

void DevicePageWindow::TearDown()
{
    strays.clear();
    if (window != nullptr && ::IsWindow(window->GetHWND())) {
        ::DestroyWindow(window->GetHWND());
    }
    MSG message;
    // Drains what is still queued for this thread so that the next test does not receive it; the
    // window object is released only afterwards.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
    window.reset();
    CResourceManager::GetInstance()->Release();
}

void DevicePageWindow::ShowAsCurrentDevice(CHalvornUSBDevice* device, int type)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    auto* pages = static_cast<CTabLayoutUI*>(manager.FindControl(L"device_switch"));
    auto* powerControls = static_cast<CContainerUI*>(manager.FindControl(L"device_power_switch"));
    auto* entries = static_cast<CContainerUI*>(manager.FindControl(L"device_select_layout"));
    ASSERT_TRUE(pages != nullptr && powerControls != nullptr && entries != nullptr);
    pages->Add(device);
    powerControls->Add(new CControlUI);
    auto* entry = new CDeviceOptionUI;
    auto* option = new COptionUI;
    option->SetName(L"device_select");
    entry->Add(option);
    entries->Add(entry);
    // The entry refers to its page and power control by index. Both were just added last, so count
    // minus one is theirs, and the adds must come first.
    entry->BindTab(L"device_switch", pages->GetCount() - 1);
    entry->SetDeviceKey(L"device_power_switch", powerControls->GetCount() - 1);
    entry->SetDeviceType(type, 0);
    entry->SetDevice(device);
    window->ShowDeviceOption(entries->GetCount() - 1, true, true);
    ASSERT_EQ(window->GetCurrentDevice(), device);
}

void DevicePageWindow::Send(const wchar_t* type, const wchar_t* control)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = Child<CControlUI>(control);
    ASSERT_NE(msg.pSender, nullptr) << control;
    window->Notify(msg);
}

void DevicePageWindow::SendAs(const wchar_t* type, const wchar_t* name)
{
    // The sender is kept in strays until TearDown, so it outlives the Notify call.
    strays.push_back(std::make_unique<CButtonUI>());
    strays.back()->SetName(name);
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = strays.back().get();
    window->Notify(msg);
}
