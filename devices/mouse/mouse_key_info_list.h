#pragma once
// The mouse's key captions: each key button's tool tip (the key position's
// name and its function), the page's key-information list "device_setkeyinfo_list"
// with one row per key the picture shows, and the logo button's tool tip
// with the current light mode. The mouse device owns one, bound to its page.

#include <vector>

#include "device_link/key_code.h"
#include "platform/duilib/control.h"

class CDeviceKeyButtonUI;

// The light mode and the names it is shown by: modes 0-8 by the mode-name
// list, modes from 9 on by the custom light-name list.
struct MouseLightNames {
    int mode;
    const std::vector<CDuiString>& modeNames;
    const std::vector<CDuiString>& customLightNames;
};

class CMouseKeyInfoList {
public:
    // keyButtons are the device's, by key position; logo may be null.
    void Bind(CControlUI* page, const std::vector<CDeviceKeyButtonUI*>* keyButtons, CControlUI* logo);

    // Rebuilds every row and tool tip from the assignments.
    void FillKeyInfoList(const std::vector<KeyAssignment>& keys, const std::vector<CDuiString>& macroNames,
                         const MouseLightNames& light);
    void AddKeyInfoRow(int keyIndex, const CDuiString& functionText);
    void UpdateLightInfoText(const MouseLightNames& light);

private:
    CDuiString LanguageTextOf(const wchar_t* key) const;
    CDeviceKeyButtonUI* KeyButton(int keyIndex) const;

    CControlUI* m_page = nullptr;
    const std::vector<CDeviceKeyButtonUI*>* m_keyButtons = nullptr;
    CControlUI* m_logo = nullptr;
};
