#include "tests/shell_main/key_page_window.h"

#include <fstream>

#include "device_link/device_identity.h"
#include "devices/device_option.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"

int ScriptedKeyboard::UploadMacros()
{
    m_script.calls.push_back(L"UploadMacros");
    return m_script.uploadResult;
}

int ScriptedKeyboard::WriteCurrentKeyAssignments(int profile)
{
    m_script.calls.push_back(L"WriteCurrentKeyAssignments " + std::to_wstring(profile));
    return m_script.keyWriteResult;
}

bool ScriptedKeyboard::SaveProfile()
{
    m_script.calls.push_back(L"SaveProfile");
    return true;
}

void ScriptedKeyboard::SelectKey(int index)
{
    m_script.selectedKeys.push_back(index);
    CHalvornKeyboardDevice::SelectKey(index);
}

ScriptedMouse::ScriptedMouse(DeviceScript& script, std::vector<KeyAssignment> keys)
    : m_script(script), m_keys(std::move(keys))
{
    SetDeviceType(DEVICE_TYPE_MOUSE, 0);
}

void ScriptedMouse::SelectKey(int index)
{
    m_script.selectedKeys.push_back(index);
    CHalvornUSBDevice::SelectKey(index);
}

void KeyPageWindow::SetUp()
{
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    window = std::make_unique<CMainWnd>();
    ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    window->SetUserMessageShow([this](HWND owner, const CDuiString& text, int isKey, int mode) {
        messages.push_back({owner == window->GetHWND(), text.GetData(), isKey, mode});
        return 1;
    });
    script.profilePath = folder.Path() + L"\\profile.Json";
    std::ofstream(script.profilePath.c_str()) << "{\"profilename\": \"profile1\"}\n";
}

void KeyPageWindow::TearDown()
{
    strays.clear();
    if (window != nullptr && ::IsWindow(window->GetHWND())) {
        ::DestroyWindow(window->GetHWND());
    }
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&message);
    }
    window.reset();
    CResourceManager::GetInstance()->Release();
}

CKeySetControlUI* KeyPageWindow::AddCurrentDevice(CHalvornUSBDevice* device, int type)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    CControlUI* built =
        CDialogBuilder().Create(L"XML\\CustomControlXML\\KeySetControl.xml", nullptr, window.get(), &manager);
    auto* keyPanel = built != nullptr ? static_cast<CKeySetControlUI*>(built->GetInterface(L"KeySetControl")) : nullptr;
    auto* pages = static_cast<CTabLayoutUI*>(manager.FindControl(L"device_switch"));
    auto* powerControls = static_cast<CContainerUI*>(manager.FindControl(L"device_power_switch"));
    auto* entries = static_cast<CContainerUI*>(manager.FindControl(L"device_select_layout"));
    if (keyPanel == nullptr || pages == nullptr || powerControls == nullptr || entries == nullptr) {
        ADD_FAILURE() << "the key page cannot be built";
        delete built;
        delete device;
        return nullptr;
    }
    device->Add(built);
    device->SetKeyPanel(keyPanel);
    keyPanel->InitControls();
    keyPanel->SetDeviceType(type);
    pages->Add(device);
    powerControls->Add(new CControlUI);
    auto* entry = new CDeviceOptionUI;
    auto* option = new COptionUI;
    option->SetName(L"device_select");
    entry->Add(option);
    entries->Add(entry);
    entry->BindTab(L"device_switch", pages->GetCount() - 1);
    entry->SetDeviceKey(L"device_power_switch", powerControls->GetCount() - 1);
    entry->SetDeviceType(type, 0);
    entry->SetDevice(device);
    window->ShowDeviceOption(entries->GetCount() - 1, true, true);
    EXPECT_EQ(window->GetCurrentDevice(), device);
    panel = keyPanel;
    return keyPanel;
}

ScriptedKeyboard* KeyPageWindow::AddKeyboard()
{
    auto* keyboard = new ScriptedKeyboard(script);
    const KeyCode a = {0x20, 0x00, 0x04};
    const KeyCode b = {0x20, 0x00, 0x05};
    keyboard->SetKeyAssignments({{0, a, 0, a}, {1, b, 1, b}});
    keyboard->SetFunctionType(2);
    return AddCurrentDevice(keyboard, DEVICE_TYPE_KEYBOARD) != nullptr ? keyboard : nullptr;
}

void KeyPageWindow::Send(const wchar_t* type, const wchar_t* control)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = Child<CControlUI>(control);
    ASSERT_NE(msg.pSender, nullptr) << control;
    window->Notify(msg);
}

void KeyPageWindow::SendAs(const wchar_t* type, const wchar_t* name)
{
    strays.push_back(std::make_unique<CButtonUI>());
    strays.back()->SetName(name);
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = strays.back().get();
    window->Notify(msg);
}
