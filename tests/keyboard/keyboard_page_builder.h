#pragma once
// Builds the keyboard page's tags as the main window does, with the device
// under test standing for the page's own tag.

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "devices/data_folders.h"
#include "platform/duilib/duilib.h"

class KeyboardPageBuilder : public IDialogBuilderCallback {
public:
    explicit KeyboardPageBuilder(CHalvornKeyboardDevice* device) : m_device(device) {}
    CControlUI* CreateControl(LPCTSTR tag) override
    {
        const CDuiString name(tag);
        if (name.CompareNoCase(L"HalvornKeyboardDevice") == 0) {
            return m_device;
        }
        if (name.CompareNoCase(L"DeviceKeyButton") == 0) {
            return CreateDeviceKeyButtonUI();
        }
        if (name.CompareNoCase(L"SelectPanel") == 0) {
            return CreateSelectPanelUI();
        }
        return nullptr;
    }

private:
    CHalvornKeyboardDevice* m_device;
};

// The shipped skin and a user data folder for the length of a test; both are
// given back when it ends.
class KeyboardSkinScope {
public:
    explicit KeyboardSkinScope(const std::wstring& userRoot) : m_previousResources(CPaintManagerUI::GetResourcePath())
    {
        CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
        SetDataFolderRoots(userRoot.c_str(), L"");
    }
    ~KeyboardSkinScope()
    {
        CPaintManagerUI::SetResourcePath(m_previousResources);
        SetDataFolderRoots(L"", L"");
    }
    KeyboardSkinScope(const KeyboardSkinScope&) = delete;
    KeyboardSkinScope& operator=(const KeyboardSkinScope&) = delete;

private:
    CDuiString m_previousResources;
};

inline const wchar_t* const KEYBOARD_PAGE_LAYOUT = L"XML\\DeviceXml\\keyboarddevice.xml";

// The shipped page around the device, set up, built and wired as the main
// window does it; the manager then owns the device. The profile name is the
// caller's.
inline bool BuildKeyboardPage(CHalvornKeyboardDevice* device, CPaintManagerUI& manager)
{
    device->SetKeyCount(126);
    device->SetLedCount(126);
    device->SetModelFolder(L"keyboard");
    device->SetConfigName(L"vomel_light");
    device->SetPageLayout(KEYBOARD_PAGE_LAYOUT);
    KeyboardPageBuilder builder(device);
    if (CDialogBuilder().Create(KEYBOARD_PAGE_LAYOUT, nullptr, &builder, &manager) != device) {
        return false;
    }
    manager.AttachDialog(device);
    device->InitDevicePage();
    return true;
}
