#include "tests/shell_main/light_page_window.h"

#include "devices/device_option.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"

const std::vector<std::wstring> kApplyCalls = {L"SetLightState", L"SaveProfile", L"ApplyLightSettings",
                                               L"WriteProfileSettings"};

void RecordingKeyboard::SetLightState(const LightInfoRecord& light)
{
    calls.push_back(L"SetLightState");
    CHalvornKeyboardDevice::SetLightState(light);
}

int RecordingKeyboard::ApplyLightSettings()
{
    calls.push_back(L"ApplyLightSettings");
    return 1;
}

int RecordingKeyboard::WriteProfileSettings(int profile, int value, int flag, int screenWidth, int screenHeight)
{
    calls.push_back(L"WriteProfileSettings");
    written = {profile, value, flag, screenWidth, screenHeight};
    ledAtWrite = GetLedColor(0);
    return 1;
}

LightInfoRecord StartLight()
{
    LightInfoRecord light = {};
    light.mode = 1;
    light.brightness = 1;
    light.speed = 1;
    light.direction = 1;
    light.colorful = 1;
    light.red = 1;
    light.green = 2;
    light.blue = 3;
    light.quvaMode = 1;
    light.customGroup = 0;
    return light;
}

void LightPageWindow::SetUp()
{
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    window = std::make_unique<CMainWnd>();
    ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    CPaintManagerUI& manager = window->GetPaintManager();

    keyboard = new RecordingKeyboard;
    keyboard->SetLedCount(4);
    CControlUI* built =
        CDialogBuilder().Create(L"XML\\CustomControlXML\\LightControl.xml", nullptr, window.get(), &manager);
    ASSERT_NE(built, nullptr);
    panel = static_cast<CLightControlUI*>(built->GetInterface(L"LightControl"));
    ASSERT_NE(panel, nullptr);
    keyboard->Add(built);
    keyboard->SetLightPanel(panel);
    panel->SetDeviceType(DEVICE_TYPE_KEYBOARD);
    std::vector<CDuiString> modes;
    for (int mode = 0; mode <= 28; ++mode) {
        modes.push_back(L"light_mode_name");
    }
    panel->SetModeList(modes, std::vector<int>(modes.size(), 1), 4, 4);

    auto* pages = static_cast<CTabLayoutUI*>(manager.FindControl(L"device_switch"));
    auto* powerControls = static_cast<CContainerUI*>(manager.FindControl(L"device_power_switch"));
    auto* entries = static_cast<CContainerUI*>(manager.FindControl(L"device_select_layout"));
    ASSERT_TRUE(pages != nullptr && powerControls != nullptr && entries != nullptr);
    pages->Add(keyboard);
    powerControls->Add(new CControlUI);
    auto* entry = new CDeviceOptionUI;
    auto* option = new COptionUI;
    option->SetName(L"device_select");
    entry->Add(option);
    entries->Add(entry);
    entry->BindTab(L"device_switch", pages->GetCount() - 1);
    entry->SetDeviceKey(L"device_power_switch", powerControls->GetCount() - 1);
    entry->SetDeviceType(DEVICE_TYPE_KEYBOARD, 0);
    entry->SetDevice(keyboard);
    window->ShowDeviceOption(0, true, true);
    ASSERT_EQ(window->GetCurrentDevice(), keyboard);
}

void LightPageWindow::TearDown()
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

void LightPageWindow::Send(const wchar_t* type, const wchar_t* control)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = Child<CControlUI>(control);
    ASSERT_NE(msg.pSender, nullptr) << control;
    window->Notify(msg);
}

void LightPageWindow::SendAs(const wchar_t* type, const wchar_t* name)
{
    strays.push_back(std::make_unique<CButtonUI>());
    strays.back()->SetName(name);
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = strays.back().get();
    window->Notify(msg);
}

void LightPageWindow::Reset(const LightInfoRecord& light)
{
    keyboard->SetLightState(light);
    keyboard->calls.clear();
    keyboard->MainChannel().SetLightSync(true);
}

void LightPageWindow::HideDevice()
{
    window->ShowDeviceOption(0, false, false);
    ASSERT_EQ(window->GetCurrentDevice(), nullptr);
}
