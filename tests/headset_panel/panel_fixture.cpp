/*
 * Prepares the shared duilib state that the panels need and builds them without a window. The
 * constructor points the resource path at the skin folder and registers the panel classes, which
 * must happen before any layout is built. The destructor undoes both, since the path and the
 * factory outlive a single test.
 */
#include "tests/headset_panel/panel_fixture.h"

#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"
#include "panels/power/mp_device_power.h"

ShippedPanelTest::ShippedPanelTest() : m_previousResources(CPaintManagerUI::GetResourcePath())
{
    CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
    CControlFactory* factory = CControlFactory::GetInstance();
    factory->RegistControl(L"CVoice6533ControlUI", CreateVoice6533ControlUI);
    factory->RegistControl(L"CMagicControlUI", CreateMagicControlUI);
    factory->RegistControl(L"CMpDevicePowerUI", CreateMpDevicePowerUI);
}

ShippedPanelTest::~ShippedPanelTest()
{
    CControlFactory::GetInstance()->UnregistAll();
    CPaintManagerUI::SetResourcePath(m_previousResources);
}

CControlUI* ShippedPanelTest::BuildRoot(LPCTSTR layout)
{
    CControlUI* root = CDialogBuilder().Create(layout, nullptr, nullptr, &manager);
    // Until AttachDialog succeeds the root belongs to this function, so it is deleted on failure;
    // deleting null does nothing.
    if (root == nullptr || !manager.AttachDialog(root)) {
        delete root;
        return nullptr;
    }
    return root;
}

COptionUI* ShippedPanelTest::Option(LPCTSTR name) const
{
    CControlUI* control = Control(name);
    return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
}

bool ShippedPanelTest::IsSelected(LPCTSTR name) const
{
    COptionUI* option = Option(name);
    // EXPECT only records the missing option and goes on, hence the null check below.
    EXPECT_NE(option, nullptr) << name;
    return option != nullptr && option->IsSelected();
}
