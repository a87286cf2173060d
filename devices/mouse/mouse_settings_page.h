#pragma once
// The mouse's settings page: DPI stages (in use, slider in DPI steps, edit in
// DPI), report rate, pointer speed and precision, scrolling, double-click
// speed and the page's tabs. The mouse device owns one, bound to its page;
// each operation moves one value between the device and its control. A
// missing control makes a setter do nothing and a getter answer 0 or false;
// setting an option raises no notification.

#include "device_link/command_report.h"
#include "device_link/mouse_profile_data.h"
#include "platform/duilib/control.h"

constexpr int MOUSE_DPI_STAGE_COUNT = 5;

class CMouseSettingsPage {
public:
    // The profile data's active stage picks the thumb images; the device
    // information gives the DPI of a step and the DPI range.
    void Bind(CControlUI* page, CMouseProfiledata* profile);
    void SetDeviceInfo(const DeviceInfo& info) { m_deviceInfo = info; }
    // Every stage's slider runs over the device's DPI steps and its edit up
    // to the DPI they reach.
    void SetDpiRanges();

    // The last stage still in use cannot be switched off: its check is
    // disabled until another stage is switched on.
    void SetDpiStageEnables(int stage, int flag);
    bool GetDpiStageEnables(int stage);
    // Slider in steps, edit in DPI (steps x DPI per step).
    void SetDpiSliders(int stage, int steps);
    int GetDpiSliders(int stage);
    // The edit's leading digits as DPI, held within the minimum DPI and the
    // highest the slider reaches (steps x DPI per step); 0 without the edit.
    int GetDpiEdits(int stage);

    // Report rates 0-4; any other index shows 0.
    void SetPollingRate(int index);
    void SetPointerSpeed(int value);
    int GetPointerSpeed();
    void SetPointerPrecision(int value);
    bool GetPointerPrecision();
    // Only on a page with both the page-scroll check and the speed slider.
    void SetScrollSettings(int scrollsPage, int lines);
    bool GetScrollsPage();
    int GetScrollSpeed();
    void SetDoubleClickSpeed(int value);
    int GetDoubleClickSpeed();
    int GetDoubleClickMax();

    // Shows tab n (tab 0 when the page has no tab n) and selects its option.
    void BuildSettingTabs(int tab);

private:
    void ShowStageImages(int stage, CControlUI* slider);

    CControlUI* m_page = nullptr;
    CMouseProfiledata* m_profile = nullptr;
    DeviceInfo m_deviceInfo;
};

// The decimal number the text starts with: an empty text is 0, the first
// non-digit ends the number, and a number too long for an int reads as the
// largest int.
int LeadingDecimal(const CDuiString& text);
