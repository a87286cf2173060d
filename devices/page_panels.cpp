// The panels a device page holds beside its picture, wired the same way on
// every page that has them.

#include "devices/device_kind.h"
#include "devices/function_type.h"
#include "devices/halvorn_usb_device.h"
#include "devices/page_controls.h"
#include "panels/key_set_control.h"
#include "panels/light_control.h"
#include "panels/macro/macro_control.h"
#include "panels/profile/device_profile.h"

namespace {

// Each panel has two strings: the control name searched for on the page and the interface that
// control must answer to. If either fails, the panel counts as absent.
const wchar_t PROFILE_PANEL_NAME[] = L"DeviceProfileItem";
const wchar_t PROFILE_PANEL_INTERFACE[] = L"DeviceProfile";
const wchar_t LIGHT_PANEL_NAME[] = L"LightControlItem";
const wchar_t LIGHT_PANEL_INTERFACE[] = L"LightControl";
const wchar_t MACRO_PANEL_NAME[] = L"MacroControlItem";
const wchar_t MACRO_PANEL_INTERFACE[] = L"MacroControl";
const wchar_t KEY_PANEL_NAME[] = L"KeySetControlItem";
const wchar_t KEY_PANEL_INTERFACE[] = L"KeySetControl";
// Both sliders of the light panel run over the five levels 0-4.
constexpr int LIGHT_SLIDER_MAXIMUM = 4;

}  // namespace

void CHalvornUSBDevice::WireProfilePanel(int panelType)
{
    auto* panel = FindPageControlAs<CDeviceProfileUI>(this, PROFILE_PANEL_NAME, PROFILE_PANEL_INTERFACE);
    // Stored before the null test, so a page without the panel records null and no earlier pointer
    // stays behind.
    SetProfilePanel(panel);
    if (panel == nullptr) {
        return;
    }
    panel->SetDeviceType(panelType);
    panel->SetPaths(GetUserDataFolder(), GetDefaultProfilePath());
    // Takes no arguments, so the device type and both paths are set first. The current profile id
    // is read only after this load.
    panel->LoadProfiles();
    panel->SelectTab(FUNCTION_LIGHTING);
    SetProfileName(panel->GetCurrentProfileId());
}

void CHalvornUSBDevice::WireLightPanel(int panelType)
{
    auto* panel = FindPageControlAs<CLightControlUI>(this, LIGHT_PANEL_NAME, LIGHT_PANEL_INTERFACE);
    SetLightPanel(panel);
    if (panel == nullptr) {
        // Leaves before LoadNameLists, so a page without a light panel loads no name lists here.
        return;
    }
    panel->SetLayoutRule(DeviceKindOrDefault(panelType).LightLayout);
    // Refreshes the mode names and visibility that the next call hands to the panel; in the other
    // order the panel would get the previous lists.
    LoadNameLists();
    panel->SetModeList(GetLightModeNames(), GetLightModeVisible(), LIGHT_SLIDER_MAXIMUM,
                       LIGHT_SLIDER_MAXIMUM);
}

// Has to run before WireKeyPanel, which takes its macro names from this panel.
void CHalvornUSBDevice::WireMacroPanel()
{
    auto* panel = FindPageControlAs<CMacroControlUI>(this, MACRO_PANEL_NAME, MACRO_PANEL_INTERFACE);
    SetMacroPanel(panel);
    if (panel != nullptr) {
        panel->SetMacroFolder(GetUserDataFolder());
        panel->LoadMacroList();
    }
}

void CHalvornUSBDevice::WireKeyPanel(int panelType)
{
    auto* panel = FindPageControlAs<CKeySetControlUI>(this, KEY_PANEL_NAME, KEY_PANEL_INTERFACE);
    SetKeyPanel(panel);
    if (panel == nullptr) {
        return;
    }
    panel->InitControls();
    panel->SetDeviceType(panelType);
    panel->ShowKeysetLayout(false);
    panel->SetNotifyWindow(GetMainWindow());
    // Without a macro panel, or with one wired later, the key panel gets no macro names here.
    if (GetMacroPanel() != nullptr) {
        panel->SetMacroList(GetMacroPanel()->GetMacroNames());
    }
}
