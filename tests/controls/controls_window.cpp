/*
 * Prepares the UI library for control tests without a real window. The constructor points the
 * resource path at the test's skin folder and registers the controls, Build() turns layout XML
 * into a laid-out control tree, and the destructor undoes the global changes. Path and factory are
 * shared by the whole process, so two of these fixtures must not be alive at once.
 */
#include "tests/controls/controls_window.h"

#include "panels/controls/chart_view.h"
#include "panels/controls/circle_progress.h"
#include "panels/controls/cloud_share_list_item.h"
#include "panels/controls/combo_edit_container_element.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/hand_img_button.h"
#include "panels/controls/hand_img_select_button.h"
#include "panels/controls/redio_macro_button.h"
#include "panels/controls/select_panel.h"
#include "panels/controls/update_info_list_item.h"
#include "panels/controls/wnd_ui.h"

// The old path is read in the initialiser list, before the body replaces it, so that the
// destructor can put it back.
ControlsWindow::ControlsWindow() : m_previousResourcePath(CPaintManagerUI::GetResourcePath())
{
    CPaintManagerUI::SetResourcePath(m_skin.Path().c_str());
    CControlFactory* factory = CControlFactory::GetInstance();
    // The builder finds controls by these names, so registration has to come before any Build()
    // whose XML uses them.
    factory->RegistControl(L"CDeviceKeyButtonUI", CreateDeviceKeyButtonUI);
    factory->RegistControl(L"CSelectPanelUI", CreateSelectPanelUI);
    factory->RegistControl(L"CCircleProgressUI", CreateCircleProgressUI);
    factory->RegistControl(L"CHandImgButtonUI", CreateHandImgButtonUI);
    factory->RegistControl(L"CHandImgSelectButtonUI", CreateHandImgSelectButtonUI);
    factory->RegistControl(L"CRedioMacroButtonUI", CreateRedioMacroButtonUI);
    factory->RegistControl(L"CWndUI", CreateWndUI);
    factory->RegistControl(L"CUpdateInfoListItemUI", CreateUpdateInfoListItemUI);
    factory->RegistControl(L"CChartViewUI", CreateChartViewUI);
    factory->RegistControl(L"CCloudShareListItemUI", CreateCloudShareListItemUI);
    factory->RegistControl(L"CComboEditContainerElementUI", CreateComboEditContainerElementUI);
}

ControlsWindow::~ControlsWindow()
{
    // Clears the whole factory, including names registered elsewhere; the next fixture registers
    // its own again.
    CControlFactory::GetInstance()->UnregistAll();
    CPaintManagerUI::SetResourcePath(m_previousResourcePath);
}

void ControlsWindow::Build(LPCTSTR xml, RECT client)
{
    CDialogBuilder builder;
    // A failure here marks the test as failed but returns from Build() alone, so the caller runs
    // on and should check what it finds.
    ASSERT_TRUE(m_manager.AttachDialog(builder.Create(xml, nullptr, nullptr, &m_manager)));
    // Gives the controls their positions inside client; painting and pixel checks depend on them.
    m_manager.UpdateLayout(client);
}
