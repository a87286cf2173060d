/*
 * Builds a main window whose current device is a scripted keyboard or mouse with the real key
 * panel on its page. The devices write what reaches them into the fixture's shared DeviceScript
 * and take their answers from it, so a test sets results before acting and reads the calls
 * afterwards. SetUp has to run before a device is added, because it creates the window and the
 * profile path the devices report.
 */
#include "tests/shell_main/key_page_window.h"

#include <fstream>

#include "device_link/device_identity.h"

int ScriptedKeyboard::UploadMacros()
{
    // The base upload is not called; the log keeps the order of uploads, key writes and saves.
    m_script.calls.push_back(L"UploadMacros");
    return m_script.uploadResult;
}

int ScriptedKeyboard::WriteCurrentKeyAssignments(int profile)
{
    // The profile number is part of the entry, so profile 0 reads "WriteCurrentKeyAssignments 0".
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
    // Unlike the overrides above, the real selection still runs after it is recorded.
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
    DevicePageWindow::SetUp();
    // No box opens: the text and its arguments are recorded, with whether this window owned it,
    // and 1 is the answer.
    window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
        messages.push_back({text.Str(), isKey, mode, owner == window->GetHWND()});
        return 1;
    });
    script.profilePath = folder.Path() + L"\\profile.Json";
    std::ofstream(script.profilePath.c_str()) << "{\"profilename\": \"profile1\"}\n";
}

// Takes over the device: if the panel cannot be built, both it and the device are deleted and null
// is returned.
CKeySetControlUI* KeyPageWindow::AddCurrentDevice(CHalvornUSBDevice* device, int type)
{
    CControlUI* built = CDialogBuilder().Create(L"XML\\CustomControlXML\\KeySetControl.xml", nullptr, window.get(),
                                                &window->GetPaintManager());
    auto* keyPanel = built != nullptr ? static_cast<CKeySetControlUI*>(built->GetInterface(L"KeySetControl")) : nullptr;
    if (keyPanel == nullptr) {
        ADD_FAILURE() << "the key panel cannot be built";
        delete built;
        delete device;
        return nullptr;
    }
    // The panel is attached and initialised before the device is shown, so the page is complete
    // when it becomes current.
    device->Add(built);
    device->SetKeyPanel(keyPanel);
    keyPanel->InitControls();
    keyPanel->SetDeviceType(type);
    panel = keyPanel;
    panelRoot = keyPanel;
    ShowAsCurrentDevice(device, type);
    return window->GetCurrentDevice() == device ? keyPanel : nullptr;
}

ScriptedKeyboard* KeyPageWindow::AddKeyboard()
{
    auto* keyboard = new ScriptedKeyboard(script);
    const KeyCode a = {0x20, 0x00, 0x04};
    const KeyCode b = {0x20, 0x00, 0x05};
    // Keys 0 and 1 each start with the same code in both code fields.
    keyboard->SetKeyAssignments({{0, a, 0, a}, {1, b, 1, b}});
    keyboard->SetFunctionType(2);
    return AddCurrentDevice(keyboard, DEVICE_TYPE_KEYBOARD) != nullptr ? keyboard : nullptr;
}
