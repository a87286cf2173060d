// The main window's own work on the settings page's DPI fields and on a
// display change: a typed DPI value kept in the device's range and shown on
// its slider, a dragged slider shown in its field.

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/duilib/progress.h"
#include "shell/main_wnd.h"
#include "shell/main_wnd_dispatch.h"

namespace {

constexpr int LOWEST_DPI = 200;
constexpr int HIGHEST_DPI = 6500;
const wchar_t DPI_EDIT_PREFIX[] = L"vomel_DPI_edit_";
const wchar_t DPI_SLIDER_PREFIX[] = L"vomel_DPI_slider_";

std::wstring NumberedName(const wchar_t* prefix, int index)
{
    return prefix + std::to_wstring(index);
}

}  // namespace

// Text that is not a number reads as 0, so it becomes the lowest value.
int ClampedDpiText(const CDuiString& text)
{
    const long typed = std::wcstol(text.GetData(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(typed, LOWEST_DPI, HIGHEST_DPI));
}

void CMainWnd::OnVomelDpiEdit(int index)
{
    CControlUI* edit = m_pm.FindControl(NumberedName(DPI_EDIT_PREFIX, index).c_str());
    if (edit == nullptr) {
        return;
    }
    const int dpi = ClampedDpiText(edit->GetText());
    edit->SetText(std::to_wstring(dpi).c_str());
    CControlUI* found = m_pm.FindControl(NumberedName(DPI_SLIDER_PREFIX, index).c_str());
    if (auto* slider = found != nullptr ? static_cast<CSliderUI*>(found->GetInterface(L"Slider")) : nullptr) {
        slider->SetValue(dpi);
    }
}

void CMainWnd::OnVomelDpiSlider(int index)
{
    CControlUI* found = m_pm.FindControl(NumberedName(DPI_SLIDER_PREFIX, index).c_str());
    auto* slider = found != nullptr ? static_cast<CSliderUI*>(found->GetInterface(L"Slider")) : nullptr;
    CControlUI* edit = m_pm.FindControl(NumberedName(DPI_EDIT_PREFIX, index).c_str());
    if (slider != nullptr && edit != nullptr) {
        edit->SetText(std::to_wstring(slider->GetValue()).c_str());
    }
}

void CMainWnd::OnWindowSize(TNotifyUI& msg)
{
    if (SenderName(msg) == L"root" && m_displayChanged) {
        m_displayChanged = false;
        ApplyMonitorDpi();
    }
}
