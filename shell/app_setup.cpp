/*
 * Prepares the window layer before the first window is made. It routes the layer's log to the
 * debug log, points it at the skin folder, loads the resource list and then registers each control
 * class under its name, so that the factory can create controls from the names in the layouts. The
 * order matters: the resource type and path must be set before the list is loaded from there.
 */
#include "shell/app_setup.h"

#include "device_link/debug_log.h"
#include "devices/device_option.h"
#include "devices/halvorn_usb_device.h"
#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "panels/profile/device_profile.h"
#include "panels/controls/chart_view.h"
#include "panels/controls/circle_progress.h"
#include "panels/controls/cloud_share_list_item.h"
#include "panels/controls/combo_edit_container_element.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/hand_img_button.h"
#include "panels/controls/hand_img_select_button.h"
#include "panels/controls/redio_macro_button.h"
#include "panels/macro/macro_control.h"
#include "panels/power/mp_device_power.h"
#include "panels/controls/select_panel.h"
#include "panels/controls/update_info_list_item.h"
#include "panels/shoot/shoot_control.h"
#include "panels/controls/wnd_ui.h"
#include "platform/duilib/control_factory.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"
#include "platform/duilib/ui_log.h"

namespace {

// Stands in for a hand-written create function where a class has none; the class must derive from
// CControlUI and have a default constructor. The new object belongs to whoever called the
// function.
template <class Control>
CControlUI* CreateNew()
{
    return new Control;
}

// In registration order; the classes still to come (the shooting editor,
// mouse pad and headset) join as they are written.
struct RegisteredControl {
    const wchar_t* name;
    CreateClass create;
};

// Nothing checks a name against its function at compile time, so a mismatched pair would show only
// when the control is created.
const RegisteredControl REGISTERED_CONTROLS[] = {
    {L"CChartViewUI", CreateChartViewUI},
    {L"CCircleProgressUI", CreateCircleProgressUI},
    {L"CCloudShareListItemUI", CreateCloudShareListItemUI},
    {L"CComboEditContainerElementUI", CreateComboEditContainerElementUI},
    {L"CWndUI", CreateWndUI},
    {L"CUpdateInfoListItemUI", CreateUpdateInfoListItemUI},
    {L"CSelectPanelUI", CreateSelectPanelUI},
    {L"CDeviceKeyButtonUI", CreateDeviceKeyButtonUI},
    {L"CDeviceOptionUI", CreateNew<CDeviceOptionUI>},
    {L"CHandImgButtonUI", CreateHandImgButtonUI},
    {L"CHandImgSelectButtonUI", CreateHandImgSelectButtonUI},
    {L"CRedioMacroButtonUI", CreateRedioMacroButtonUI},
    {L"CLightControlUI", CreateLightControlUI},
    {L"CKeySetControlUI", CreateKeySetControlUI},
    {L"CDeviceProfileUI", CreateDeviceProfileUI},
    {L"CShootControlUI", CreateShootControlUI},
    {L"CMacroControlUI", CreateMacroControlUI},
    {L"CVoice6533ControlUI", CreateVoice6533ControlUI},
    {L"CMagicControlUI", CreateMagicControlUI},
    {L"CMpDevicePowerUI", CreateMpDevicePowerUI},
    {L"CHalvornUSBDevice", CreateNew<CHalvornUSBDevice>},
};

}  // namespace

// A const at namespace scope is normally private to its source file; the extern declarations in
// the header are what make these two visible elsewhere.
const wchar_t* const RESOURCE_LIST = L"res.xml";
const wchar_t* const MAIN_LAYOUT = L"XML_MAIN";

bool SetupResourcesAndControls()
{
    // Comes first so that whatever the following steps log already reaches the debug log.
    SetUiLogSink(DebugLog);
    CPaintManagerUI::SetResourceType(UILIB_FILE);
    // The folder name is appended without a separator, so this counts on the instance path ending
    // in a backslash.
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath() + L"skin\\");
    // A failed load does not stop the setup: the controls are registered anyway and the caller
    // learns of the failure from the result.
    const bool loaded = CResourceManager::GetInstance()->LoadResource(RESOURCE_LIST);
    for (const RegisteredControl& control : REGISTERED_CONTROLS) {
        CControlFactory::GetInstance()->RegistControl(control.name, control.create);
    }
    return loaded;
}
