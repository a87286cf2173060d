/*
 * Feeds power reports to the indicator and compares all it displays with the expected state. The
 * table test builds a new Indicator for each row and reads its controls into one Shown value;
 * other tests send two reports to the same indicator or build it through the fixture.
 * ShippedPanelTest is needed even where Indicator has its own manager, because it sets the skin
 * path and registers the control classes that the layout uses.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panels/power/mp_device_power.h"
#include "tests/headset_panel/panel_fixture.h"
#include "tests/support/stub_language.h"

namespace {

// These are compared as whole strings with what GetBkImage returns, so the quoting and the path
// must match exactly.
const wchar_t POWERED[] = L"file='power/powered.png'";
const wchar_t CHARGING[] = L"file='power/powering.png'";
const wchar_t CHARGING_WIRELESS[] = L"file='power/wuxian_powering.png'";
const wchar_t ON_BATTERY[] = L"file='power/power.png'";

// What the indicator shows, read from its controls.
struct Shown {
    int progress;
    bool progressVisible;
    std::wstring label;
    std::wstring statusImage;
    bool logoVisible;
    std::wstring phoneTip;
    std::wstring phoneImage;

    // Compares every field, so a row also fails when a report changes something it should have
    // left alone.
    bool operator==(const Shown& other) const
    {
        return progress == other.progress && progressVisible == other.progressVisible && label == other.label &&
               statusImage == other.statusImage && logoVisible == other.logoVisible &&
               phoneTip == other.phoneTip && phoneImage == other.phoneImage;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown)
{
    // PrintToString turns the wide strings into text that a narrow stream can show in a failure
    // message.
    return out << "{" << shown.progress << ", " << shown.progressVisible << ", "
               << ::testing::PrintToString(shown.label) << ", " << ::testing::PrintToString(shown.statusImage)
               << ", " << shown.logoVisible << ", " << ::testing::PrintToString(shown.phoneTip) << ", "
               << ::testing::PrintToString(shown.phoneImage) << "}";
}

// One indicator from the shipped layout in a manager of its own.
class Indicator {
public:
    // Power() stays null when the layout does not build or its root is not the indicator, so tests
    // check it before anything else. The device type is set ahead of any report because it decides
    // which parts of a report are shown.
    explicit Indicator(int deviceType)
    {
        CControlUI* root = CDialogBuilder().Create(POWER_LAYOUT, nullptr, nullptr, &m_manager);
        if (root != nullptr && m_manager.AttachDialog(root)) {
            m_power = static_cast<CMpDevicePowerUI*>(root->GetInterface(L"MpDevicePower"));
        }
        if (m_power != nullptr) {
            m_power->SetDeviceType(deviceType, 0);
        }
    }
    CMpDevicePowerUI* Power() const { return m_power; }

    Shown Read() const
    {
        // The controls found are used without a null check, so Read may be called only after
        // Power() has proved non-null. Own visibility is read because the indicator as a whole
        // starts hidden.
        auto* progress = static_cast<CProgressUI*>(Find(L"device_Power_progress")->GetInterface(L"Progress"));
        return Shown{progress->GetValue(),
                     progress->IsOwnVisible(),
                     Find(L"device_power_value")->GetText().Str(),
                     Find(L"device_power_status")->GetBkImage().Str(),
                     Find(L"device_wuxian_logo")->IsOwnVisible(),
                     Find(L"device_phone_type")->GetToolTip().Str(),
                     Find(L"device_phone_type")->GetBkImage().Str()};
    }

private:
    CControlUI* Find(const wchar_t* name) const { return m_manager.FindControl(name); }

    CPaintManagerUI m_manager;
    // Points into the control tree attached to m_manager and is valid only as long as that
    // manager.
    CMpDevicePowerUI* m_power = nullptr;
};

}  // namespace

TEST_F(ShippedPanelTest, EachReportShowsItsLevelChargeLinkAndPhoneAsTheDeviceTypeAllows)
{
    // Must live through the whole table: it supplies the bracketed texts, such as
    // "[Phone_type_iphone]", that the phone tips are compared with.
    StubLanguage language;
    const struct {
        int type;
        // Byte 0 is the level, byte 1 the charge state (0 powered, 1 charging, 2 on battery), byte
        // 3 the wireless link and byte 5 the phone. The rows with 9 in bytes 2 and 4 show that
        // those two have no effect.
        std::vector<uint8_t> bytes;
        // The length passed with the bytes, which may be shorter than the buffer. With 3, the link
        // and phone bytes count as 0: {50, 1, 0, 1, 0, 1} on a pad shows the wired charging image
        // and no phone.
        int length;
        // The bar's value is 100 less the level capped at 100, so level 85 gives 15 and level 255
        // gives 0, while the label shows the capped level itself.
        Shown shown;
    } cases[] = {
        // Level: the bar holds what is used; a level past full shows full.
        {1, {0, 0, 0, 0, 0, 0}, 6, {100, true, L"0%", POWERED, false, L"", L""}},
        {1, {100, 2, 0, 0, 0, 0}, 6, {0, true, L"100%", ON_BATTERY, false, L"", L""}},
        {2, {255, 0, 0, 0, 0, 0}, 6, {0, true, L"100%", POWERED, false, L"", L""}},
        {2, {101, 2, 0, 0, 0, 0}, 6, {0, true, L"100%", ON_BATTERY, false, L"", L""}},
        // A mouse: its logo follows the link, and charging on it hides the bar.
        {2, {85, 1, 9, 1, 9, 0}, 6, {15, false, L"85%", CHARGING_WIRELESS, true, L"", L""}},
        {2, {85, 1, 9, 0, 9, 0}, 6, {15, true, L"85%", CHARGING, false, L"", L""}},
        {2, {85, 0, 0, 1, 0, 0}, 6, {15, true, L"85%", POWERED, true, L"", L""}},
        // A pad: the link counts for the charge image only; the phone shows.
        {3, {40, 1, 0, 1, 0, 1}, 6,
         {60, false, L"40%", CHARGING_WIRELESS, false, L"[Phone_type_iphone]", L"file='power/Phone_type_iphone.png'"}},
        {3, {40, 2, 0, 0, 0, 2}, 6,
         {60, true, L"40%", ON_BATTERY, false, L"[Phone_type_samsung]", L"file='power/Phone_type_samsung.png'"}},
        {3, {40, 2, 0, 0, 0, 3}, 6,
         {60, true, L"40%", ON_BATTERY, false, L"[Phone_type_other]", L"file='power/Phone_type_other.png'"}},
        {3, {40, 2, 0, 0, 0, 4}, 6,
         {60, true, L"40%", ON_BATTERY, false, L"[Phone_type_no_device]", L"file='power/Phone_type_no_device.png'"}},
        {3, {40, 2, 0, 0, 0, 0}, 6,
         {60, true, L"40%", ON_BATTERY, false, L"[Phone_type_no_device]", L"file='power/Phone_type_no_device.png'"}},
        // A keyboard or headset: phone byte and logo are left alone.
        {1, {40, 2, 0, 1, 0, 1}, 6, {60, true, L"40%", ON_BATTERY, false, L"", L""}},
        {7, {40, 1, 0, 1, 0, 1}, 6, {60, false, L"40%", CHARGING_WIRELESS, false, L"", L""}},
        // Three bytes: what follows them in the buffer is not read.
        {3, {50, 1, 0, 1, 0, 1}, 3,
         {50, true, L"50%", CHARGING, false, L"[Phone_type_no_device]", L"file='power/Phone_type_no_device.png'"}},
        {2, {50, 1, 0, 1, 0, 1}, 3, {50, true, L"50%", CHARGING, false, L"", L""}},
    };
    for (const auto& c : cases) {
        // A new indicator for each row keeps earlier reports out of the result, since some reports
        // leave controls as they were.
        Indicator indicator(c.type);
        ASSERT_NE(indicator.Power(), nullptr);
        indicator.Power()->ShowPowerReport(c.bytes.data(), c.length);
        EXPECT_EQ(indicator.Read(), c.shown) << "type " << c.type << ", level " << int{c.bytes[0]} << ", charge "
                                             << int{c.bytes[1]} << ", length " << c.length;
    }
}

TEST_F(ShippedPanelTest, AnUnknownChargeStateChangesOnlyTheLevelAndTheLogo)
{
    Indicator indicator(2);
    ASSERT_NE(indicator.Power(), nullptr);
    // Charging over the link hides the bar, sets the wireless image and shows the logo, which
    // gives the second report something to keep or change.
    const uint8_t charging[] = {30, 1, 0, 1, 0, 0};
    indicator.Power()->ShowPowerReport(charging, 6);
    // State 7 is none of the known ones, so the image and the hidden bar stay from the first
    // report. The level still moves to 64, which puts the bar at 36, and the link byte of 0 hides
    // the logo.
    const uint8_t unknown[] = {64, 7, 0, 0, 0, 0};
    indicator.Power()->ShowPowerReport(unknown, 6);
    EXPECT_EQ(indicator.Read(), (Shown{36, false, L"64%", CHARGING_WIRELESS, false, L"", L""}));
}

TEST_F(ShippedPanelTest, AReportOfNoBytesReadsAsZerosAndALongOneAsItsFirstBytes)
{
    Indicator indicator(2);
    ASSERT_NE(indicator.Power(), nullptr);
    // A null pointer with a length of 6 must not be read; it shows the same as six zero bytes.
    indicator.Power()->ShowPowerReport(nullptr, 6);
    EXPECT_EQ(indicator.Read(), (Shown{100, true, L"0%", POWERED, false, L"", L""}));
    // Far longer than the six bytes a full report uses; level 70 and state 2 at its start give a
    // bar of 30 on battery.
    std::vector<uint8_t> longReport(100, 0);
    longReport[0] = 70;
    longReport[1] = 2;
    indicator.Power()->ShowPowerReport(longReport.data(), static_cast<int>(longReport.size()));
    EXPECT_EQ(indicator.Read(), (Shown{30, true, L"70%", ON_BATTERY, false, L"", L""}));
}

TEST_F(ShippedPanelTest, AnIndicatorMissingADisplayControlShowsNothing)
{
    // This layout leaves out device_phone_type. A mouse does not show a phone, yet the one missing
    // control is enough for the whole report to be dropped.
    CMpDevicePowerUI* power = Build<CMpDevicePowerUI>(LR"(<CMpDevicePowerUI>
        <Label name="device_power_value"/>
        <Progress name="device_Power_progress" min="0" max="100"/>
        <Control name="device_power_status"/>
        <Control name="device_wuxian_logo" visible="false"/>
      </CMpDevicePowerUI>)",
                                                      L"MpDevicePower");
    ASSERT_NE(power, nullptr);
    power->SetDeviceType(2, 0);
    // On a complete layout this report would show 85%, the wireless charging image and the logo,
    // so the empty values below prove that nothing was applied.
    const uint8_t report[] = {85, 1, 0, 1, 0, 0};
    power->ShowPowerReport(report, 6);
    EXPECT_EQ(Control(L"device_power_value")->GetText(), L"");
    EXPECT_EQ(Control(L"device_power_status")->GetBkImage(), L"");
    EXPECT_FALSE(Control(L"device_wuxian_logo")->IsOwnVisible());
}

TEST_F(ShippedPanelTest, TheIndicatorStartsHiddenShowsOnAskingAndTellsItsActivation)
{
    CMpDevicePowerUI* power = Build<CMpDevicePowerUI>(POWER_LAYOUT, L"MpDevicePower");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->GetClass(), CDuiString(L"MpDevicePower"));
    CControlUI* layout = Control(L"device_power_Layout");
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->IsVisible());
    power->SetPowerVisible(true);
    EXPECT_TRUE(layout->IsVisible());
    power->SetPowerVisible(false);
    EXPECT_FALSE(layout->IsVisible());

    EXPECT_TRUE(power->Activate());
    // The whole list is compared, so this also proves that showing and hiding the indicator sent
    // no notification; only Activate did.
    EXPECT_EQ(recorder.Seen(), std::vector<std::wstring>{L"selectchanged:device_power"});
}
