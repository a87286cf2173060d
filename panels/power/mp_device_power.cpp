/*
 * Turns each status report into what the child controls show, with small tables that pick an image
 * from the charge state and link or from the phone type. The report is decoded first, then the
 * controls are looked up, and only when all are found does any of them change. The device type
 * decides which extra control a report may touch: the wireless logo for a mouse, the phone image
 * for a mouse pad. SetDeviceType therefore has to come before the first report.
 */
#include "panels/power/mp_device_power.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "device_link/device_identity.h"
#include "panels/panel_child.h"
#include "panels/power/power_status_report.h"
#include "platform/duilib/progress.h"

namespace {

const wchar_t POWER_CONTROL_CLASS[] = L"MpDevicePower";
const wchar_t POWER_LAYOUT[] = L"device_power_Layout";
const wchar_t VALUE_LABEL[] = L"device_power_value";
const wchar_t PROGRESS[] = L"device_Power_progress";
const wchar_t STATUS_IMAGE[] = L"device_power_status";
const wchar_t WIRELESS_LOGO[] = L"device_wuxian_logo";
const wchar_t PHONE_IMAGE[] = L"device_phone_type";
const wchar_t PROGRESS_INTERFACE[] = L"Progress";

constexpr int FULL_LEVEL = 100;

enum class LinkMatch { Any, Wireless, Cable };

struct ChargeRow {
    uint8_t charge;
    LinkMatch link;
    bool progressShown;
    const wchar_t* image;
};

// A device charging on its wireless link shows its own image and no bar.
const ChargeRow CHARGE_ROWS[] = {
    {POWER_CHARGED, LinkMatch::Any, true, L"file='power/powered.png'"},
    {POWER_CHARGING, LinkMatch::Wireless, false, L"file='power/wuxian_powering.png'"},
    {POWER_CHARGING, LinkMatch::Cable, true, L"file='power/powering.png'"},
    {POWER_ON_BATTERY, LinkMatch::Any, true, L"file='power/power.png'"},
};

struct PhoneRow {
    uint8_t phoneType;
    const wchar_t* toolTipKey;
    const wchar_t* image;
};

const PhoneRow PHONE_ROWS[] = {
    {PHONE_IPHONE, L"Phone_type_iphone", L"file='power/Phone_type_iphone.png'"},
    {PHONE_SAMSUNG, L"Phone_type_samsung", L"file='power/Phone_type_samsung.png'"},
    {PHONE_OTHER, L"Phone_type_other", L"file='power/Phone_type_other.png'"},
};
// The fallback for every phone type without a row above, so 0 and an unknown 9 both end here; its
// own phoneType is not compared with anything.
const PhoneRow NO_PHONE = {0, L"Phone_type_no_device", L"file='power/Phone_type_no_device.png'"};

// For the two specific links both sides are reduced to "is it wireless" and compared: Cable with
// wireless false is false == false and matches, Cable with wireless true does not.
bool LinkMatches(LinkMatch match, bool wireless)
{
    return match == LinkMatch::Any || (match == LinkMatch::Wireless) == wireless;
}

// Null for a charge state the indicator does not know: the charge display
// then stays as it was.
const ChargeRow* FindChargeRow(uint8_t charge, bool wireless)
{
    for (const ChargeRow& row : CHARGE_ROWS) {
        if (row.charge == charge && LinkMatches(row.link, wireless)) {
            return &row;
        }
    }
    return nullptr;
}

const PhoneRow& FindPhoneRow(uint8_t phoneType)
{
    for (const PhoneRow& row : PHONE_ROWS) {
        if (row.phoneType == phoneType) {
            return row;
        }
    }
    return NO_PHONE;
}

}  // namespace

CControlUI* CreateMpDevicePowerUI()
{
    return new (std::nothrow) CMpDevicePowerUI;
}

LPCTSTR CMpDevicePowerUI::GetClass() const
{
    return POWER_CONTROL_CLASS;
}

LPVOID CMpDevicePowerUI::GetInterface(LPCTSTR name)
{
    // The pointer leaves as void* to the whole indicator, so a caller must cast it back to
    // CMpDevicePowerUI*. Casting it straight to IDevicePowerView* would give a wrong address,
    // since that is the second base.
    return CDuiString(name) == POWER_CONTROL_CLASS ? this : CHorizontalLayoutUI::GetInterface(name);
}

bool CMpDevicePowerUI::Activate()
{
    // An activation the base class refuses is not announced to the window.
    if (!CHorizontalLayoutUI::Activate()) {
        return false;
    }
    Notify(DUI_MSGTYPE_SELECTCHANGED);
    return true;
}

void CMpDevicePowerUI::SetDeviceType(int type, int)
{
    m_deviceType = type;
}

void CMpDevicePowerUI::SetPowerVisible(bool visible)
{
    if (CControlUI* layout = FindPanelChild(*this, m_powerLayout, POWER_LAYOUT, DUI_CTR_CONTROL)) {
        layout->SetVisible(visible);
    }
}

bool CMpDevicePowerUI::FindDisplay()
{
    // The results are dropped because each lookup fills its cache member by reference. All five
    // run before the test, so one missing control does not keep the others from being cached.
    FindPanelChild(*this, m_display.value, VALUE_LABEL, DUI_CTR_CONTROL);
    FindPanelChild(*this, m_display.progress, PROGRESS, PROGRESS_INTERFACE);
    FindPanelChild(*this, m_display.status, STATUS_IMAGE, DUI_CTR_CONTROL);
    FindPanelChild(*this, m_display.wirelessLogo, WIRELESS_LOGO, DUI_CTR_CONTROL);
    FindPanelChild(*this, m_display.phone, PHONE_IMAGE, DUI_CTR_CONTROL);
    return m_display.value != nullptr && m_display.progress != nullptr && m_display.status != nullptr &&
           m_display.wirelessLogo != nullptr && m_display.phone != nullptr;
}

void CMpDevicePowerUI::ShowPowerReport(const uint8_t* bytes, int length)
{
    const PowerStatusReport report = ReadPowerStatusReport(bytes, length);
    if (!FindDisplay()) {
        return;
    }
    // A device's glitch can report more than full; the bar and the text
    // never go past it.
    const int level = std::min<int>(report.level, FULL_LEVEL);
    // The bar is given the empty part, not the charge: level 30 sets 70, and a reported 130, cut
    // to 100, sets 0.
    m_display.progress->SetValue(FULL_LEVEL - level);
    wchar_t text[16];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%d%ls", level, L"%");
    m_display.value->SetText(text);
    if (m_deviceType == DEVICE_TYPE_MOUSE) {
        m_display.wirelessLogo->SetVisible(report.wireless);
    }
    if (const ChargeRow* charge = FindChargeRow(report.charge, report.wireless)) {
        // Each row states the bar's visibility outright, so a mouse that moves from wireless
        // charging (bar hidden) to cable charging gets its bar back with the next report.
        m_display.progress->SetVisible(charge->progressShown);
        m_display.status->SetBkImage(charge->image);
    }
    if (m_deviceType == DEVICE_TYPE_MOUSE_PAD) {
        const PhoneRow& phone = FindPhoneRow(report.phoneType);
        // The tool tip is a language key, whatever the skin says of the control.
        m_display.phone->SetResourceText(true);
        m_display.phone->SetToolTip(phone.toolTipKey);
        m_display.phone->SetBkImage(phone.image);
    }
}
