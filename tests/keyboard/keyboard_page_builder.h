#pragma once
// Builds the keyboard page's tags as the main window does, with the device
// under test standing for the page's own tag.

#include "devices/keyboard/halvorn_keyboard_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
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
