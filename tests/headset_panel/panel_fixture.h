#pragma once
// The headset panels and the power indicator built from their shipped
// layouts (or from layout text), attached to a paint manager without a
// window, so that notifications reach a recorder.

#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"

constexpr wchar_t VOICE_PANEL_LAYOUT[] = L"XML\\CustomControlXML\\Voice6533Control.xml";
constexpr wchar_t MAGIC_PANEL_LAYOUT[] = L"XML\\CustomControlXML\\MagicControl.xml";
constexpr wchar_t POWER_LAYOUT[] = L"XML\\CustomControlXML\\MpDevicePower.xml";

class ShippedPanelTest : public ::testing::Test {
protected:
    ShippedPanelTest();
    ~ShippedPanelTest() override;

    // The root of the layout (a file of the skin or XML text) as the panel
    // class asked for by its interface name; null when it does not build.
    template <class Panel>
    Panel* Build(LPCTSTR layout, LPCTSTR interfaceName)
    {
        CControlUI* root = BuildRoot(layout);
        return root != nullptr ? static_cast<Panel*>(root->GetInterface(interfaceName)) : nullptr;
    }
    CControlUI* Control(LPCTSTR name) const { return manager.FindControl(name); }
    COptionUI* Option(LPCTSTR name) const;
    bool IsSelected(LPCTSTR name) const;

    CPaintManagerUI manager;
    RecordingNotifier recorder{manager};

private:
    CControlUI* BuildRoot(LPCTSTR layout);
    CDuiString m_previousResources;
};
