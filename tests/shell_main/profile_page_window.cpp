/*
 * Builds a device page with three profiles on disk and a device that notes its calls instead of
 * carrying most of them out. SetUp redirects the data folders and replaces message boxes and file
 * dialogs with recorders, then MakeDevice writes the profile files, loads the panel from them and
 * shows the device as the current one. The tests steer the outcome through the preset results,
 * confirm and chosenPath, which are read at the time of each call.
 */
#include "tests/shell_main/profile_page_window.h"

#include "device_link/json_file_helper.h"
#include "devices/data_folders.h"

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
    // Captured during the call, since the layout's state afterwards would not tell whether it was
    // hidden before or after the upload.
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
    // The base class still runs, so the function type really changes and can be read back.
    CHalvornUSBDevice::SetFunctionType(type);
}

void ProfilePageWindow::SetUp()
{
    // The roots are set before the base fixture starts and cleared after it has ended, so they
    // hold for its whole life.
    SetDataFolderRoots(root.Path().c_str(), L"");
    DevicePageWindow::SetUp();
    window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
        messages.push_back({text.Str(), isKey, mode, owner != nullptr});
        return confirm;
    });
    window->SetFileDialogSeam([this](FileDialogKind kind, const FileDialogFilter&, HWND, CDuiString& path) {
        dialogs.push_back(kind);
        path = chosenPath;
        // An empty path stands for a cancelled dialog and returns 0.
        return chosenPath.IsEmpty() ? 0 : 1;
    });
    MakeDevice(DEVICE_TYPE_KEYBOARD);
}

void ProfilePageWindow::MakeDevice(int deviceType)
{
    CPaintManagerUI& manager = window->GetPaintManager();
    auto* pages = static_cast<CTabLayoutUI*>(manager.FindControl(L"device_switch"));
    ASSERT_NE(pages, nullptr);
    // A test may call this again for another kind, so the device shown before is hidden first.
    if (device != nullptr) {
        HideDevice();
    }

    // The page count is part of the name, so a device made after a page was added gets a folder of
    // its own; with 2 pages it is "profiles2".
    folder = root.File(L"profiles" + std::to_wstring(pages->GetCount()) + L"\\");
    CreateDirectoryW(folder.c_str(), nullptr);
    Json::Value list;
    for (int index = 0; index < 3; ++index) {
        // Index 0 gives "A" and "id0", index 2 gives "C" and "id2".
        const std::string name(1, static_cast<char>('A' + index));
        const std::string id = "id" + std::to_string(index);
        Json::Value entry;
        entry["profilename"] = name;
        entry["profileUUID"] = id;
        list["profilelist"].append(entry);
        Json::Value document;
        document["profilename"] = name;
        document["profileUUID"] = id;
        // One empty object is enough to give the document a device part.
        document["Device"].append(Json::Value(Json::objectValue));
        CJsonFileHelper().WriteJsonFile((folder + std::wstring(id.begin(), id.end()) + L".Json").c_str(), document);
    }
    // Entry 1 is the selected one, so B with id1 is current at the start.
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
    // A bare control with this name is all that the visibility checks need.
    auto* keyset = new CControlUI;
    keyset->SetName(L"keyset_layout");
    device->Add(keyset);
    device->SetProfilePanel(panel);
    panel->SetDeviceType(deviceType);
    // The paths must be set before LoadProfiles reads them, and the current id can be taken only
    // after that.
    panel->SetPaths(folder.c_str(), (CPaintManagerUI::GetInstancePath() + L"DefaultData\\keyboard.Json").GetData());
    panel->LoadProfiles();
    device->SetProfileName(panel->GetCurrentProfileId());

    panelRoot = device;
    ShowAsCurrentDevice(device, deviceType);
}

void ProfilePageWindow::TearDown()
{
    DevicePageWindow::TearDown();
    SetDataFolderRoots(L"", L"");
}

CControlUI* ProfilePageWindow::Find(const wchar_t* name)
{
    // The search starts at the device, so controls of the same name elsewhere in the window are
    // not found.
    return window->GetPaintManager().FindSubControlByName(device, name);
}

void ProfilePageWindow::HideDevice()
{
    const int entries =
        static_cast<CContainerUI*>(window->GetPaintManager().FindControl(L"device_select_layout"))->GetCount();
    // The newest device is taken to be the last entry of the selector.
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
