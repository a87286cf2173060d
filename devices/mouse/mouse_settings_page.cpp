/*
 * Moves mouse settings between plain numbers and the controls of the bound page, which it looks up
 * by name at each call. Bind supplies the page and the profile data, and SetDeviceInfo the DPI
 * step figures; both belong before SetDpiRanges and SetDpiSliders. Sliders count in DPI steps and
 * edits in DPI, with DpiPerStep converting between them. The DPI controls of a stage share its
 * number as a name suffix. No setting is cached here: the getters read what the controls show.
 */
#include "devices/mouse/mouse_settings_page.h"

#include <algorithm>
#include <climits>

#include "devices/page_controls.h"
#include "platform/duilib/container.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/layouts.h"
#include "platform/duilib/option.h"
#include "platform/duilib/progress.h"

namespace {

const wchar_t DPI_LAYOUT[] = L"DPI_layout_";
const wchar_t DPI_ENABLE_CHECK[] = L"DPI_enable_check_";
const wchar_t DPI_SLIDER[] = L"DPI_slider_";
const wchar_t DPI_EDIT[] = L"DPI_edit_";
const wchar_t POLLING_RATE_OPTION[] = L"polling_rate_option_";
const wchar_t POINTER_SPEED_SLIDER[] = L"pointer_speed_slider";
const wchar_t POINTER_PRECISION_CHECK[] = L"pointer_precision_check";
const wchar_t SCROLLS_PAGE_CHECK[] = L"scrolls_page_check";
const wchar_t SCROLL_SPEED_SLIDER[] = L"scroll_speed_slider";
const wchar_t DOUBLE_CLICK_SLIDER[] = L"double_click_slider";
const wchar_t SETTING_TABS[] = L"mouse_device_seting_layout";
const wchar_t SETTING_TAB_OPTIONS[] = L"mouse_option_layout";
const wchar_t SETTING_TAB_OPTION[] = L"mouse_device_seting_option_";
const wchar_t SLIDER_BAR_IMAGE[] = L"Control/SliderBar_BK1.png";
const wchar_t ACTIVE_THUMB_IMAGE[] = L"Control/SliderBar1_Thumb.png";
const wchar_t OTHER_THUMB_IMAGE[] = L"Control/SliderBar2_Thumb.png";
constexpr int POLLING_RATE_COUNT = 5;

COptionUI* StageCheck(CControlUI* page, int stage)
{
    return FindNumberedControlAs<COptionUI>(page, DPI_ENABLE_CHECK, stage, L"Option");
}

CSliderUI* StageSlider(CControlUI* page, int stage)
{
    return FindNumberedControlAs<CSliderUI>(page, DPI_SLIDER, stage, L"Slider");
}

}  // namespace

int LeadingDecimal(const CDuiString& text)
{
    // Text that starts with a space or a minus sign stops at once and gives 0.
    int value = 0;
    for (const wchar_t* digit = text.GetData(); *digit >= L'0' && *digit <= L'9'; ++digit) {
        const int next = *digit - L'0';
        // Tests before multiplying, since signed overflow is undefined. After 214748364 a further
        // 7 still fits and gives INT_MAX exactly; a further 8 lowers the limit to 214748363 and
        // returns INT_MAX early.
        if (value > (INT_MAX - next) / 10) {
            return INT_MAX;
        }
        value = value * 10 + next;
    }
    return value;
}

void CMouseSettingsPage::Bind(CControlUI* page, CMouseProfiledata* profile)
{
    m_page = page;
    m_profile = profile;
}

void CMouseSettingsPage::SetDpiStageEnables(int stage, int flag)
{
    CControlUI* layout = FindNumberedControl(m_page, DPI_LAYOUT, stage);
    if (layout == nullptr) {
        return;
    }
    layout->SetEnabled(flag != 0);
    COptionUI* check = StageCheck(m_page, stage);
    if (check == nullptr) {
        return;
    }
    // The new state has to be set before the loop, which counts the checks as they now stand.
    check->Selected(flag != 0, false);
    COptionUI* lastSelected = nullptr;
    int selected = 0;
    // With stages 0 and 2 in use, switching 0 off leaves a count of 1, so stage 2's check is
    // disabled. Switching 0 on again enables every check that was disabled.
    for (int other = 0; other < MOUSE_DPI_STAGE_COUNT; ++other) {
        COptionUI* otherCheck = StageCheck(m_page, other);
        if (otherCheck == nullptr) {
            continue;
        }
        if (flag != 0 && !otherCheck->IsOwnEnabled()) {
            otherCheck->SetEnabled(true);
        }
        if (otherCheck->IsSelected()) {
            lastSelected = otherCheck;
            ++selected;
        }
    }
    // A count of 1 also means lastSelected is not null. With no stage selected, nothing is
    // disabled.
    if (flag == 0 && selected == 1) {
        lastSelected->SetEnabled(false);
    }
}

void CMouseSettingsPage::SetDpiRanges()
{
    // Taken from the stored device information, so this must run again after SetDeviceInfo for a
    // new range to reach the controls.
    const int steps = m_deviceInfo.DpiSteps();
    for (int stage = 0; stage < MOUSE_DPI_STAGE_COUNT; ++stage) {
        if (CSliderUI* slider = StageSlider(m_page, stage)) {
            slider->SetMinValue(0);
            slider->SetMaxValue(steps);
        }
        if (auto* edit = FindNumberedControlAs<CEditUI>(m_page, DPI_EDIT, stage, L"Edit")) {
            // The edit accepts values from 0, below the device's minimum; GetDpiEdits raises them
            // when it reads.
            edit->SetMinValue(0);
            edit->SetMaxValue(steps * m_deviceInfo.DpiPerStep());
        }
    }
}

bool CMouseSettingsPage::GetDpiStageEnables(int stage)
{
    COptionUI* check = StageCheck(m_page, stage);
    return check != nullptr && check->IsSelected();
}

void CMouseSettingsPage::SetDpiSliders(int stage, int steps)
{
    CSliderUI* slider = StageSlider(m_page, stage);
    if (slider == nullptr) {
        return;
    }
    // The slider takes the step count as given, while the edit shows the product: 8 steps at 100
    // DPI per step read 800.
    slider->SetValue(steps);
    CControlUI* edit = FindNumberedControl(m_page, DPI_EDIT, stage);
    if (edit == nullptr) {
        return;
    }
    CDuiString dpi;
    dpi.Format(L"%d", steps * m_deviceInfo.DpiPerStep());
    edit->SetText(dpi);
    // The thumb images are refreshed nowhere else, so after the active stage changes, both the old
    // and the new stage need another SetDpiSliders call.
    ShowStageImages(stage, slider);
}

void CMouseSettingsPage::ShowStageImages(int stage, CControlUI* slider)
{
    // An unchecked cast: the control passed in must be a slider, as SetDpiSliders ensures.
    auto* bar = static_cast<CSliderUI*>(slider);
    // Without profile data no stage counts as active.
    const bool active = m_profile != nullptr && m_profile->GetActiveStage() == stage;
    const wchar_t* thumb = active ? ACTIVE_THUMB_IMAGE : OTHER_THUMB_IMAGE;
    bar->SetForeImage(SLIDER_BAR_IMAGE);
    // The same image serves the normal, hot and pushed states, so hovering or dragging does not
    // hide which stage is active.
    bar->SetThumbImage(thumb);
    bar->SetThumbHotImage(thumb);
    bar->SetThumbPushedImage(thumb);
}

int CMouseSettingsPage::GetDpiSliders(int stage)
{
    CSliderUI* slider = StageSlider(m_page, stage);
    return slider != nullptr ? slider->GetValue() : 0;
}

int CMouseSettingsPage::GetDpiEdits(int stage)
{
    CControlUI* edit = FindNumberedControl(m_page, DPI_EDIT, stage);
    if (edit == nullptr) {
        return 0;
    }
    const int minimum = m_deviceInfo.MinimumDpi();
    // Keeps the upper bound from falling below the lower one, for example when the step count is
    // 0.
    const int maximum = std::max(minimum, m_deviceInfo.DpiSteps() * m_deviceInfo.DpiPerStep());
    // With a minimum of 100 and a maximum of 6400, an empty edit gives 100, "850dpi" gives 850 and
    // "99999" gives 6400.
    return std::min(std::max(LeadingDecimal(edit->GetText()), minimum), maximum);
}

void CMouseSettingsPage::SetPollingRate(int index)
{
    SelectOneOption(m_page, POLLING_RATE_OPTION, POLLING_RATE_COUNT,
                    index >= 0 && index < POLLING_RATE_COUNT ? index : 0);
}

void CMouseSettingsPage::SetPointerSpeed(int value)
{
    SetSliderValue(m_page, POINTER_SPEED_SLIDER, value);
}

int CMouseSettingsPage::GetPointerSpeed()
{
    return GetSliderValue(m_page, POINTER_SPEED_SLIDER);
}

void CMouseSettingsPage::SetPointerPrecision(int value)
{
    SetOptionState(m_page, POINTER_PRECISION_CHECK, value != 0);
}

bool CMouseSettingsPage::GetPointerPrecision()
{
    return GetOptionState(m_page, POINTER_PRECISION_CHECK);
}

void CMouseSettingsPage::SetScrollSettings(int scrollsPage, int lines)
{
    // Both controls are checked before either is set, so the pair is never half applied.
    if (FindPageControl(m_page, SCROLLS_PAGE_CHECK) == nullptr ||
        FindPageControl(m_page, SCROLL_SPEED_SLIDER) == nullptr) {
        return;
    }
    SetOptionState(m_page, SCROLLS_PAGE_CHECK, scrollsPage != 0);
    SetSliderValue(m_page, SCROLL_SPEED_SLIDER, lines);
}

bool CMouseSettingsPage::GetScrollsPage()
{
    return GetOptionState(m_page, SCROLLS_PAGE_CHECK);
}

int CMouseSettingsPage::GetScrollSpeed()
{
    return GetSliderValue(m_page, SCROLL_SPEED_SLIDER);
}

void CMouseSettingsPage::SetDoubleClickSpeed(int value)
{
    SetSliderValue(m_page, DOUBLE_CLICK_SLIDER, value);
}

int CMouseSettingsPage::GetDoubleClickSpeed()
{
    return GetSliderValue(m_page, DOUBLE_CLICK_SLIDER);
}

int CMouseSettingsPage::GetDoubleClickMax()
{
    auto* slider = FindPageControlAs<CSliderUI>(m_page, DOUBLE_CLICK_SLIDER, L"Slider");
    // 0 means the slider is missing, so a caller must not divide by the result unchecked.
    return slider != nullptr ? slider->GetMaxValue() : 0;
}

void CMouseSettingsPage::BuildSettingTabs(int tab)
{
    auto* tabs = FindPageControlAs<CTabLayoutUI>(m_page, SETTING_TABS, L"TabLayout");
    if (tabs == nullptr) {
        return;
    }
    // A negative or too large tab falls back to 0, and the option buttons below follow this
    // corrected number.
    const int shown = tab >= 0 && tab < tabs->GetCount() ? tab : 0;
    tabs->SelectItem(shown);
    auto* options = FindPageControlAs<CContainerUI>(m_page, SETTING_TAB_OPTIONS, L"Container");
    if (options == nullptr) {
        return;
    }
    CDuiString selectedName;
    // Options are matched by name, not by place in the container, so their order and other
    // controls among them do not matter.
    selectedName.Format(L"%s%d", SETTING_TAB_OPTION, shown);
    for (int index = 0; index < options->GetCount(); ++index) {
        auto* option = static_cast<COptionUI*>(options->GetItemAt(index)->GetInterface(L"Option"));
        if (option != nullptr) {
            // Sets the matching option and clears the others in one pass; the false argument keeps
            // this from raising notifications.
            option->Selected(option->GetName().CompareNoCase(selectedName) == 0, false);
        }
    }
}
