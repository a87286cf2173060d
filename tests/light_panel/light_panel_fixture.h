#pragma once
// The lighting panel built from the shipped layout, attached to a paint
// manager without a window, so notifications reach a recorder.

#include <gtest/gtest.h>

#include "panels/light_control.h"
#include "platform/duilib/duilib.h"

constexpr wchar_t LIGHT_PANEL_LAYOUT[] = L"XML\\CustomControlXML\\LightControl.xml";

// Builds a lighting panel from a layout file or XML text, owned by the manager.
CLightControlUI* BuildLightPanel(CPaintManagerUI& manager, LPCTSTR layout);

class LightPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The keyboard's 29 modes, all offered.
    void FillKeyboardModes();
    CControlUI* Control(LPCTSTR name) const;
    COptionUI* Option(LPCTSTR name) const;
    CComboUI* Combo(LPCTSTR name) const;

    CPaintManagerUI manager;
    CLightControlUI* panel = nullptr;

private:
    CDuiString m_previousResources;
};
