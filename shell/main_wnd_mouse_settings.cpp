// The main window's rows of the mouse's settings page: each reads the
// control through the mouse, stores the value in the mouse's settings or DPI
// stages and its profile, saves the profile and, for what the mouse itself
// holds (DPI stages, report rate), writes its settings record. Pointer
// speed and precision, scrolling and double-click speed are only stored.

#include <algorithm>

#include "device_link/device_identity.h"
#include "device_link/json_file_helper.h"
#include "device_link/text_utils.h"
#include "devices/data_folders.h"
#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "shell/main_wnd.h"

namespace {

constexpr int SETTINGS_PROFILE = 0;
constexpr int SETTINGS_VALUE = 0;
constexpr int SETTINGS_FLAG = 1;
// The settings record holds five stages; the page shows as many.
constexpr int DPI_STAGE_COUNT = 5;
const wchar_t LED_BUTTON_PREFIX[] = L"light_";

bool IsMouse(const CHalvornUSBDevice& device)
{
    const DeviceKind* kind = FindDeviceKindOfSlot(device.GetDeviceType());
    return kind != nullptr && kind->DeviceType == DEVICE_TYPE_MOUSE;
}

// The stage, the list first grown to hold it; an index the page does not
// have gives none.
DpiStageRecord* StageOf(std::vector<DpiStageRecord>& stages, int index)
{
    if (index < 0 || index >= DPI_STAGE_COUNT) {
        return nullptr;
    }
    if (stages.size() <= static_cast<size_t>(index)) {
        stages.resize(static_cast<size_t>(index) + 1, DpiStageRecord{});
    }
    return &stages[static_cast<size_t>(index)];
}

void SetDpiX(DpiStageRecord& stage, int steps)
{
    stage.dpiXLow = static_cast<uint8_t>(steps);
    stage.dpiXHigh = static_cast<uint8_t>(steps >> 8);
}

// The LED a button of the mouse picture stands for, by its name or its
// user data; -1 for none.
int LedOfButton(CControlUI& button, int ledCount)
{
    for (const CDuiString& text : {button.GetName(), button.GetUserData()}) {
        CDuiString prefix;
        int index = 0;
        if (SplitNameIndex(text, prefix, index) && prefix.CompareNoCase(LED_BUTTON_PREFIX) == 0 && index >= 0 &&
            index < ledCount) {
            return index;
        }
    }
    return -1;
}

}  // namespace

CHalvornUSBDevice* CMainWnd::GetCurrentMouse() const
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    return device != nullptr && IsMouse(*device) ? device : nullptr;
}

void CMainWnd::StoreMouseSettings(CHalvornUSBDevice& mouse, std::initializer_list<MouseSettingValueRow> values,
                                  bool writeToDevice)
{
    SystemWords words = mouse.GetSystemSettings();
    for (const MouseSettingValueRow& row : values) {
        words = WithMouseSetting(words, row.setting, row.value);
    }
    mouse.SetSystemSettings(words);
    mouse.SaveProfile();
    if (writeToDevice) {
        mouse.WriteProfileSettings(SETTINGS_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
    }
}

void CMainWnd::StoreDpiStage(CHalvornUSBDevice& mouse, int index, void (*change)(DpiStageRecord&, int), int value)
{
    std::vector<DpiStageRecord> stages = mouse.GetDpiStages();
    DpiStageRecord* stage = StageOf(stages, index);
    if (stage == nullptr) {
        return;
    }
    change(*stage, value);
    mouse.SetDpiStages(stages);
    mouse.SaveProfile();
    mouse.WriteProfileSettings(SETTINGS_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
}

void CMainWnd::OnDpiEnableCheck(int index)
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        const bool enabled = mouse->GetDpiStageEnables(index);
        mouse->SetDpiStageEnables(index, enabled ? 1 : 0);
        StoreDpiStage(*mouse, index, [](DpiStageRecord& stage, int flag) { stage.enabled = static_cast<uint8_t>(flag); },
                      enabled ? 1 : 0);
    }
}

void CMainWnd::OnDpiSlider(int index)
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        const int steps = mouse->GetDpiSliders(index);
        mouse->SetDpiSliders(index, steps);
        StoreDpiStage(*mouse, index, SetDpiX, steps);
    }
}

void CMainWnd::OnDpiSliderMove(int index)
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        mouse->SetDpiSliders(index, mouse->GetDpiSliders(index));
    }
}

// A typed DPI beyond the slider's range stops at its end, so the 16-bit
// field never wraps.
void CMainWnd::OnDpiEdit(int index)
{
    CHalvornUSBDevice* mouse = GetCurrentMouse();
    if (mouse == nullptr) {
        return;
    }
    const DeviceInfo& info = mouse->GetDeviceInfo();
    if (info.DpiPerStep() == 0) {
        return;
    }
    const int steps = std::min(mouse->GetDpiEdits(index) / info.DpiPerStep(), static_cast<int>(info.DpiSteps()));
    mouse->SetDpiSliders(index, steps);
    StoreDpiStage(*mouse, index, SetDpiX, steps);
}

void CMainWnd::OnMousePollingRate(CHalvornUSBDevice& mouse, int index)
{
    mouse.SetPollingRate(index);
    StoreMouseSettings(mouse, {{MouseSetting::PollingRate, index}}, true);
}

void CMainWnd::OnPointerPrecisionCheck()
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        StoreMouseSettings(*mouse, {{MouseSetting::PointerPrecision, mouse->GetPointerPrecision() ? 1 : 0}}, false);
    }
}

void CMainWnd::OnScrollsPageCheck()
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        const int lines = mouse->GetScrollSpeed();
        const int scrollsPage = mouse->GetScrollsPage() ? 1 : 0;
        mouse->SetScrollSettings(scrollsPage, lines);
        StoreMouseSettings(*mouse, {{MouseSetting::ScrollSpeed, lines}, {MouseSetting::ScrollsPage, scrollsPage}},
                           false);
    }
}

void CMainWnd::OnPointerSpeedSlider()
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        StoreMouseSettings(*mouse, {{MouseSetting::PointerSpeed, mouse->GetPointerSpeed()}}, false);
    }
}

// Choosing lines per notch ends scrolling by the page.
void CMainWnd::OnScrollSpeedSlider()
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        const int lines = mouse->GetScrollSpeed();
        mouse->SetScrollSettings(0, lines);
        StoreMouseSettings(*mouse, {{MouseSetting::ScrollsPage, 0}, {MouseSetting::ScrollSpeed, lines}}, false);
    }
}

void CMainWnd::OnDoubleClickSlider()
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        StoreMouseSettings(*mouse, {{MouseSetting::DoubleClick, mouse->GetDoubleClickSpeed()}}, false);
    }
}

void CMainWnd::OnMouseSettingOption(int tab)
{
    if (CHalvornUSBDevice* mouse = GetCurrentMouse()) {
        mouse->BuildSettingTabs(tab);
    }
}

// A band over every LED of the mouse picture (hidden LEDs count as covered)
// reloads the profile from the user data folder's ".json" when there is one.
void CMainWnd::OnMouseKeyLightSelect(TNotifyUI& msg)
{
    CHalvornUSBDevice* mouse = GetCurrentMouse();
    auto* panel = msg.pSender != nullptr ? static_cast<CSelectPanelUI*>(msg.pSender->GetInterface(L"SelectPanel"))
                                         : nullptr;
    if (mouse == nullptr || panel == nullptr || !IsWholeMouseBanded(*panel, mouse->GetLedCount())) {
        return;
    }
    const CDuiString path = UserDataFolder() + L".json";
    if (CJsonFileHelper().ReadJsonFile(path.GetData()).isNull()) {
        return;
    }
    mouse->LoadProfile();
    mouse->UpdatePage();
    mouse->WriteProfileSettings(SETTINGS_PROFILE, SETTINGS_VALUE, SETTINGS_FLAG, m_screenWidth, m_screenHeight);
    mouse->ApplyLightSettings();
}

bool CMainWnd::IsWholeMouseBanded(CSelectPanelUI& panel, int ledCount)
{
    std::vector<bool> covered(static_cast<size_t>(std::max(ledCount, 0)), false);
    bool anyBanded = false;
    for (int child = 0; child < panel.GetCount(); ++child) {
        CControlUI* control = panel.GetItemAt(child);
        auto* button = control != nullptr ? static_cast<CDeviceKeyButtonUI*>(control->GetInterface(L"DeviceKeyButton"))
                                          : nullptr;
        const int led = button != nullptr ? LedOfButton(*button, ledCount) : -1;
        if (led < 0) {
            continue;
        }
        const bool banded = button->GetSelectFlag() != 0;
        anyBanded = anyBanded || banded;
        covered[static_cast<size_t>(led)] = covered[static_cast<size_t>(led)] || banded || !button->IsVisible();
    }
    return anyBanded && std::all_of(covered.begin(), covered.end(), [](bool flag) { return flag; });
}
