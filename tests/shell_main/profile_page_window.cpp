#include "tests/shell_main/profile_page_window.h"

#include "device_link/json_file_helper.h"
#include "devices/data_folders.h"
#include "devices/device_option.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"

int RecordingDevice::LoadProfile()
{
    calls.push_back(L"LoadProfile " + GetProfileName().Str());
    return 1;
}

int RecordingDevice::WriteCurrentKeyAssignments(int profile)
{
    calls.push_back(L"WriteCurrentKeyAssignments " + std::to_wstring(profile));
    return keyWriteResult;
}

int RecordingDevice::UploadMacros()
{
    calls.push_back(L"UploadMacros");
    CControlUI* layout = FindFirst([](CControlUI* control) { return control->GetName() == L"keyset_layout"; });
    keysetShownAtUpload = layout != nullptr && layout->IsOwnVisible();
    return uploadResult;
}

int RecordingDevice::WriteProfileSettings(int profile, int value, int flag, int, int)
{
    calls.push_back(L"WriteProfileSettings " + std::to_wstring(profile) + L" " + std::to_wstring(value) + L" " +
                    std::to_wstring(flag));
    return 1;
}

void RecordingDevice::SetFunctionType(int type)
{
    calls.push_back(L"SetFunctionType " + std::to_wstring(type));
    CHalvornUSBDevice::SetFunctionType(type);
}

void PrintTo(const ShownMessage& message, std::ostream* out)
{
    *out << "{" << std::string(message.text.begin(), message.text.end()) << ", key " << message.isKey << ", mode "
         << message.mode << (message.owned ? ", owned}" : ", no owner}");
}

void ProfilePageWindow::SetUp()
{
    ASSERT_TRUE(SetupResourcesAndControls());
    RegisterInstanceMessage();
    RegisterAppMessages();
    SetDataFolderRoots(root.Path().c_str(), L"");
    window = std::make_unique<CMainWnd>();
    ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
        messages.push_back({text.Str(), isKey, mode, owner != nullptr});
        return confirm;
    });
    window->SetFileDialogSeam([this](FileDialogKind kind, const FileDialogFilter&, HWND, CDuiString& path) {
        dialogs.push_back(kind);
        path = chosenPath;
        return chosenPath.IsEmpty() ? 0 : 1;
    });
    MakeDevice(DEVICE_TYPE_KEYBOARD);
}

void ProfilePageWindow::MakeDevice(int deviceType)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    auto* pages = static_cast<CTabLayoutUI*>(manager.FindControl(L"device_switch"));
    auto* powerControls = static_cast<CContainerUI*>(manager.FindControl(L"device_power_switch"));
    auto* entries = static_cast<CContainerUI*>(manager.FindControl(L"device_select_layout"));
    ASSERT_TRUE(pages != nullptr && powerControls != nullptr && entries != nullptr);
    if (device != nullptr) {
        HideDevice();
    }

    folder = root.File(L"profiles" + std::to_wstring(pages->GetCount()) + L"\\");
    CreateDirectoryW(folder.c_str(), nullptr);
    Json::Value list;
    for (int index = 0; index < 3; ++index) {
        const std::string name(1, static_cast<char>('A' + index));
        const std::string id = "id" + std::to_string(index);
        Json::Value entry;
        entry["profilename"] = name;
        entry["profileUUID"] = id;
        list["profilelist"].append(entry);
        Json::Value document;
        document["profilename"] = name;
        document["profileUUID"] = id;
        document["Device"].append(Json::Value(Json::objectValue));
        CJsonFileHelper().WriteJsonFile((folder + std::wstring(id.begin(), id.end()) + L".Json").c_str(), document);
    }
    list["profileselect"] = 1;
    CJsonFileHelper().WriteJsonFile((folder + L"ProfileList.ini").c_str(), list);

    device = new RecordingDevice;
    device->SetDeviceType(deviceType, 0);
    CControlUI* built =
        CDialogBuilder().Create(L"XML\\CustomControlXML\\DeviceProfile.xml", nullptr, window.get(), &manager);
    ASSERT_NE(built, nullptr);
    panel = static_cast<CDeviceProfileUI*>(built->GetInterface(L"DeviceProfile"));
    ASSERT_NE(panel, nullptr);
    device->Add(built);
    auto* keyset = new CControlUI;
    keyset->SetName(L"keyset_layout");
    device->Add(keyset);
    device->SetProfilePanel(panel);
    panel->SetDeviceType(deviceType);
    panel->SetPaths(folder.c_str(), (CPaintManagerUI::GetInstancePath() + L"DefaultData\\keyboard.Json").GetData());
    panel->LoadProfiles();
    device->SetProfileName(panel->GetCurrentProfileId());

    pages->Add(device);
    powerControls->Add(new CControlUI);
    auto* entry = new CDeviceOptionUI;
    auto* option = new COptionUI;
    option->SetName(L"device_select");
    entry->Add(option);
    entries->Add(entry);
    entry->BindTab(L"device_switch", pages->GetCount() - 1);
    entry->SetDeviceKey(L"device_power_switch", powerControls->GetCount() - 1);
    entry->SetDeviceType(deviceType, 0);
    entry->SetDevice(device);
    window->ShowDeviceOption(entries->GetCount() - 1, true, true);
    ASSERT_EQ(window->GetCurrentDevice(), device);
}

void ProfilePageWindow::TearDown()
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
    SetDataFolderRoots(L"", L"");
}

CControlUI* ProfilePageWindow::Find(const wchar_t* name)
{
    return window->GetPaintManager().FindSubControlByName(device, name);
}

void ProfilePageWindow::Send(const wchar_t* type, const wchar_t* control)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = Find(control);
    ASSERT_NE(msg.pSender, nullptr) << control;
    window->Notify(msg);
}

void ProfilePageWindow::SendAs(const wchar_t* type, const wchar_t* name)
{
    strays.push_back(std::make_unique<CButtonUI>());
    strays.back()->SetName(name);
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = strays.back().get();
    window->Notify(msg);
}

void ProfilePageWindow::HideDevice()
{
    const int entries =
        static_cast<CContainerUI*>(window->GetPaintManager().FindControl(L"device_select_layout"))->GetCount();
    window->ShowDeviceOption(entries - 1, false, false);
    ASSERT_EQ(window->GetCurrentDevice(), nullptr);
}

std::vector<std::wstring> ProfilePageWindow::ComboTexts()
{
    auto* combo = static_cast<CComboUI*>(Find(L"device_profile_combo"));
    std::vector<std::wstring> texts;
    for (int index = 0; index < combo->GetCount(); ++index) {
        texts.push_back(combo->GetItemAt(index)->GetText().Str());
    }
    return texts;
}
