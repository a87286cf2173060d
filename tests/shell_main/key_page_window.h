#pragma once
// A main window whose current device has the shipped key assignment panel
// on its page. The devices answer the macro upload and the key-table write as a row says and
// record what reaches them; message boxes go to a recorder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/key_set_control.h"
#include "platform/duilib/duilib.h"
#include "shell/main_wnd.h"
#include "tests/shell_main/device_page_window.h"
#include "tests/support/temp_folder.h"

// What a device answers and what reached it.
struct DeviceScript {
    int uploadResult = 0;
    int keyWriteResult = 1;
    std::vector<std::wstring> calls;
    std::vector<int> selectedKeys;
    std::wstring profilePath;
};

class ScriptedKeyboard : public CHalvornKeyboardDevice {
public:
    explicit ScriptedKeyboard(DeviceScript& script) : m_script(script) {}
    int UploadMacros() override;
    int WriteCurrentKeyAssignments(int profile) override;
    bool SaveProfile() override;
    CDuiString GetProfilePath() override { return m_script.profilePath.c_str(); }
    void SelectKey(int index) override;

private:
    DeviceScript& m_script;
};

// A mouse as the key handlers see it: its type and its key list.
class ScriptedMouse : public CHalvornUSBDevice {
public:
    ScriptedMouse(DeviceScript& script, std::vector<KeyAssignment> keys);
    std::vector<KeyAssignment> GetKeyAssignments() const override { return m_keys; }
    CDuiString GetProfilePath() override { return m_script.profilePath.c_str(); }
    void SelectKey(int index) override;

private:
    DeviceScript& m_script;
    std::vector<KeyAssignment> m_keys;
};

class KeyPageWindow : public DevicePageWindow {
protected:
    void SetUp() override;

    // Puts the device on a page with its own key panel and makes it current.
    CKeySetControlUI* AddCurrentDevice(CHalvornUSBDevice* device, int type);
    ScriptedKeyboard* AddKeyboard();
    bool SaveButtonsEnabled() { return Child<CControlUI>(L"key_butt_prosave")->IsEnabled(); }

    DeviceScript script;
    std::vector<ShownMessage> messages;
    CKeySetControlUI* panel = nullptr;  // owned by the device's page
    TempFolder folder;
};
