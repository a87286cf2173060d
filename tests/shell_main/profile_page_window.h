#pragma once
// A main window (hidden, never activated) whose current device records the
// calls that reach it and carries the shipped profile bar, its profiles in a
// temporary folder. Message boxes and file dialogs are scripted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/halvorn_usb_device.h"
#include "panels/profile/device_profile.h"
#include "platform/duilib/duilib.h"
#include "shell/main_wnd.h"
#include "tests/shell_main/device_page_window.h"
#include "tests/support/temp_folder.h"

class RecordingDevice : public CHalvornUSBDevice {
public:
    int LoadProfile() override;
    void UpdatePage() override { calls.push_back(L"UpdatePage"); }
    void ValidateMacroKeys() override { calls.push_back(L"ValidateMacroKeys"); }
    void ResetProfile() override { calls.push_back(L"ResetProfile"); }
    int WriteCurrentKeyAssignments(int profile) override;
    int UploadMacros() override;
    int WriteProfileSettings(int profile, int value, int flag, int screenWidth, int screenHeight) override;
    void SetFunctionType(int type) override;

    std::vector<std::wstring> calls;
    int uploadResult = 0;
    int keyWriteResult = 1;
    // Whether "keyset_layout" was shown when the macros went up.
    bool keysetShownAtUpload = false;
};


class ProfilePageWindow : public DevicePageWindow {
protected:
    void SetUp() override;
    void TearDown() override;

    // The current device becomes one of this type with profiles A, B, C
    // (ids "id0".."id2", B selected); Send then names its page's controls.
    void MakeDevice(int deviceType);
    CControlUI* Find(const wchar_t* name);
    void HideDevice();
    std::vector<std::wstring> ComboTexts();

    TempFolder root;
    std::wstring folder;
    RecordingDevice* device = nullptr;  // owned by the page switch
    CDeviceProfileUI* panel = nullptr;  // owned by the device's page
    std::vector<ShownMessage> messages;
    int confirm = 1;                    // what every box answers
    std::vector<FileDialogKind> dialogs;
    CDuiString chosenPath;              // empty: the dialog is cancelled
};
