/*
 * Supplies the panel that the fixture's tests work on. SetUp redirects the resource path to the
 * skin folder, builds the panel from its layout and fills the mode list; TearDown puts the path
 * back, since it is static and outlives the test. The lookup helpers find controls by name through
 * the manager.
 */
#include "tests/light_panel/light_panel_fixture.h"

#include <string>
#include <vector>

CLightControlUI* BuildLightPanel(CPaintManagerUI& manager, LPCTSTR layout)
{
    // The class has to be registered before Create runs, so that the builder can make the layout's
    // CLightControlUI element.
    CControlFactory::GetInstance()->RegistControl(L"CLightControlUI", CreateLightControlUI);
    CControlUI* root = CDialogBuilder().Create(layout, nullptr, nullptr, &manager);
    if (root == nullptr || !manager.AttachDialog(root)) {
        return nullptr;
    }
    return static_cast<CLightControlUI*>(root->GetInterface(L"LightControl"));
}

void LightPanelTest::SetUp()
{
    m_previousResources = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    panel = BuildLightPanel(manager, LIGHT_PANEL_LAYOUT);
    // A failure returns from SetUp here, before FillKeyboardModes would use the null panel.
    ASSERT_NE(panel, nullptr);
    FillKeyboardModes();
}

void LightPanelTest::TearDown()
{
    CPaintManagerUI::SetResourcePath(m_previousResources);
}

void LightPanelTest::FillKeyboardModes()
{
    std::vector<CDuiString> names;
    for (int mode = 0; mode < 29; ++mode) {
        names.push_back(CDuiString(L"keyboard_light_mode_") + std::to_wstring(mode).c_str());
    }
    // One flag of 1 per name offers every mode; the two 4s are the brightness and speed maxima.
    panel->SetModeList(names, std::vector<int>(names.size(), 1), 4, 4);
}

CControlUI* LightPanelTest::Control(LPCTSTR name) const
{
    return manager.FindControl(name);
}

COptionUI* LightPanelTest::Option(LPCTSTR name) const
{
    CControlUI* control = Control(name);
    return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

CComboUI* LightPanelTest::Combo(LPCTSTR name) const
{
    CControlUI* control = Control(name);
    return control != nullptr ? static_cast<CComboUI*>(control->GetInterface(L"Combo")) : nullptr;
}
