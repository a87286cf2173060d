#pragma once
// The shipped mouse page, built as the program builds a device page, with
// the mouse's page functions bound to it, in the stub language.

#include <gtest/gtest.h>

#include <vector>

#include "device_link/command_report.h"
#include "device_link/mouse_profile_data.h"
#include "devices/mouse/mouse_key_info_list.h"
#include "devices/mouse/mouse_settings_page.h"
#include "panels/controls/device_key_button.h"
#include "platform/duilib/duilib.h"
#include "tests/support/stub_language.h"

class MousePageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Control>
    Control* Find(const wchar_t* name, const wchar_t* interfaceName)
    {
        CControlUI* found = manager.FindControl(name);
        return found != nullptr ? static_cast<Control*>(found->GetInterface(interfaceName)) : nullptr;
    }
    COptionUI* Option(const wchar_t* name) { return Find<COptionUI>(name, L"Option"); }
    CListUI* KeyInfoList() { return Find<CListUI>(L"device_setkeyinfo_list", L"List"); }
    // DPI per step 100, 160 steps, the given minimum DPI.
    static DeviceInfo MouseInfo(int minimumDpi);

    StubLanguage language;
    CPaintManagerUI manager;
    CControlUI* page = nullptr;
    std::vector<CDeviceKeyButtonUI*> keyButtons;
    CControlUI* logo = nullptr;
    CMouseProfiledata profile;
    CMouseSettingsPage settings;
    CMouseKeyInfoList keyInfo;
    CDuiString previousResources;
};
