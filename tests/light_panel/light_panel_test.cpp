/*
 * Drives the lighting panel through its public calls and reads the result back from its getters,
 * its named controls and the notifications it raises. The fixture tests use the full layout, while
 * the LightPanelWithoutChildren tests build small layouts from XML text to see which missing child
 * stops which operation. EchoRecorder listens on the manager and tags each notification by whether
 * a record was being shown at that moment.
 */
#include <string>
#include <vector>

#include "tests/light_panel/light_panel_fixture.h"

namespace {

// Each notification as "type:sender", with whether the sender's panel was
// showing a record when it arrived.
class EchoRecorder : public INotifyUI {
public:
    // Registers itself for its whole lifetime, so where a test creates the recorder decides which
    // notifications it sees. The manager must outlive it, because the destructor unregisters
    // through the stored reference.
    explicit EchoRecorder(CPaintManagerUI& manager) : m_manager(manager) { manager.AddNotifier(this); }
    ~EchoRecorder() { m_manager.RemoveNotifier(this); }
    // The manager is given this object's address, so a copy would not be registered yet would
    // still unregister itself when destroyed.
    EchoRecorder(const EchoRecorder&) = delete;
    EchoRecorder& operator=(const EchoRecorder&) = delete;

    void Notify(TNotifyUI& msg) override
    {
        // The mark has to be read while the notification is being delivered; once the record has
        // been shown it is cleared again.
        const bool echo = CLightControlUI::IsShowingRecordAround(msg.pSender);
        m_seen.push_back(msg.sType.Str() + L":" + msg.pSender->GetName().Str() +
                         (echo ? L":shown" : L":user"));
    }
    const std::vector<std::wstring>& Seen() const { return m_seen; }

private:
    CPaintManagerUI& m_manager;
    std::vector<std::wstring> m_seen;
};

// The fields mostly hold different values, so a control filled from the wrong field tends to show.
// The colour 255, 0, 16 becomes 0xFFFF0010 once the opaque alpha is put in front.
LightInfoRecord RecordOf(uint8_t mode, uint8_t colorful)
{
    LightInfoRecord record = {};
    record.mode = mode;
    record.brightness = 2;
    record.speed = 1;
    record.direction = 1;
    record.colorful = colorful;
    record.red = 255;
    record.green = 0;
    record.blue = 16;
    record.quvaMode = 2;
    record.customGroup = 3;
    return record;
}

}  // namespace

TEST_F(LightPanelTest, ShowingARecordFillsEveryControl)
{
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);
    EchoRecorder recorder(manager);

    panel->ShowLightRecord(RecordOf(3, 1));

    EXPECT_EQ(panel->GetRedText(), L"255");
    EXPECT_EQ(panel->GetGreenText(), L"0");
    EXPECT_EQ(panel->GetBlueText(), L"16");
    EXPECT_EQ(panel->GetPaletteColor(), 0xFFFF0010u);
    EXPECT_EQ(Control(L"deng_colordp_btn")->GetBkColor(), 0xFFFF0010u);
    EXPECT_EQ(panel->GetMode(), 3);
    EXPECT_EQ(panel->GetBrightness(), 2);
    EXPECT_EQ(panel->GetSpeed(), 1);
    EXPECT_TRUE(panel->IsMultiColor());
    EXPECT_EQ(panel->GetQuvaMode(), 2);
    EXPECT_EQ(panel->GetCustomMode(), 3);
    // Direction 1 selects the left option; SetDirection(0) in a later test selects the right one.
    EXPECT_TRUE(Option(L"deng_FXL_check")->IsSelected());
    EXPECT_FALSE(Option(L"deng_FXR_check")->IsSelected());
    // The caption comes from the mode: under the keyboard rule mode 3 is a clockwise mode.
    EXPECT_EQ(Control(L"deng_FXL_check")->GetRawText(), L"light_set_clockwise_text");
    // The whole list is compared, so a notification from a combo, a slider or a direction option
    // would fail the test as well.
    EXPECT_EQ(recorder.Seen(), std::vector<std::wstring>{L"selectchanged:deng_7color_check:shown"});
    EXPECT_EQ(manager.GetFocus(), nullptr);
}

TEST_F(LightPanelTest, OnlyTheColourfulCheckSpeaksAndOnlyWhileShownItIsMarked)
{
    EchoRecorder recorder(manager);
    panel->ShowLightRecord(RecordOf(1, 1));
    // The same record again changes no state and raises nothing.
    panel->ShowLightRecord(RecordOf(1, 1));
    // The mark must not outlast the call, or a later change by the user would be taken for an echo
    // of the record.
    EXPECT_FALSE(panel->IsShowingRecord());

    // The check was on from the record, so this is a real change; made outside ShowLightRecord, it
    // arrives marked as user.
    panel->SetMultiColor(0);

    EXPECT_EQ(recorder.Seen(), (std::vector<std::wstring>{L"selectchanged:deng_7color_check:shown",
                                                          L"selectchanged:deng_7color_check:user"}));
}

TEST_F(LightPanelTest, SelectionsByCodeRaiseNothingAndTakeNoFocus)
{
    // Shown before the recorder exists, so nothing it raises is counted. It also sets direction 1,
    // mode 1, group 3 and QUVA mode 2, which makes each selection below an actual change.
    panel->ShowLightRecord(RecordOf(1, 0));
    EchoRecorder recorder(manager);

    panel->SetDirection(0);
    panel->SelectMode(5);
    panel->SelectCustomMode(1);
    panel->SelectQuvaMode(3);

    EXPECT_FALSE(Option(L"deng_FXL_check")->IsSelected());
    EXPECT_TRUE(Option(L"deng_FXR_check")->IsSelected());
    EXPECT_EQ(panel->GetMode(), 5);
    EXPECT_EQ(panel->GetCustomMode(), 1);
    EXPECT_EQ(panel->GetQuvaMode(), 3);
    EXPECT_TRUE(recorder.Seen().empty());
    EXPECT_EQ(manager.GetFocus(), nullptr);
}

TEST_F(LightPanelTest, HiddenModesKeepTheirIndices)
{
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);
    const std::vector<CDuiString> names = {L"keyboard_light_mode_0", L"keyboard_light_mode_1",
                                           L"keyboard_light_mode_2"};
    // Three names but two flags: index 0 is hidden by its 0, index 1 is offered, and index 2 has
    // no flag.
    panel->SetModeList(names, {0, 1}, 4, 3);

    CComboUI* combo = Combo(L"light_combo_modeSelect");
    ASSERT_EQ(combo->GetCount(), 3);
    EXPECT_FALSE(combo->GetItemAt(0)->IsVisible());
    EXPECT_TRUE(combo->GetItemAt(1)->IsVisible());
    // A name without a flag is not offered.
    EXPECT_FALSE(combo->GetItemAt(2)->IsVisible());
    CControlUI* item = combo->GetItemAt(1);
    EXPECT_EQ(item->GetRawText(), L"keyboard_light_mode_1");
    EXPECT_EQ(item->GetUserData(), L"keyboard_light_mode_1");
    EXPECT_TRUE(item->IsResourceText());
    EXPECT_EQ(item->GetFixedHeight(), 30);
    // Hiding affects what is offered, not what code can select. The item keeps its place, so mode
    // 2 is still index 2 and a stored mode needs no translation.
    panel->SelectMode(2);
    EXPECT_EQ(panel->GetMode(), 2);
    EXPECT_EQ(combo->GetText(), L"keyboard_light_mode_2");

    panel->SetModeList(names, {1, 1, 1}, 4, 3);
    // A second call replaces the items; appending would give 6.
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_TRUE(combo->GetItemAt(0)->IsVisible());
}

TEST_F(LightPanelTest, ModeListSetsTheSliderMaxima)
{
    // The third argument goes to the brightness slider and the fourth to the speed slider;
    // different values reveal a swap.
    panel->SetModeList({L"keyboard_light_mode_0"}, {1}, 3, 2);
    CControlUI* brightness = Control(L"deng_light_slider");
    CControlUI* speed = Control(L"deng_speed_slider");
    EXPECT_EQ(static_cast<CSliderUI*>(brightness->GetInterface(L"Slider"))->GetMaxValue(), 3);
    EXPECT_EQ(static_cast<CSliderUI*>(speed->GetInterface(L"Slider"))->GetMaxValue(), 2);
}

TEST_F(LightPanelTest, PresetColoursAreReadFromTheOptionsEachTime)
{
    Control(L"color_option_3")->SetBkColor(0xFF123456);
    EXPECT_EQ(panel->GetPresetColor(3), 0xFF123456u);
    // The second colour would be missed if the panel kept the first one it read.
    Control(L"color_option_3")->SetBkColor(0xFF654321);
    EXPECT_EQ(panel->GetPresetColor(3), 0xFF654321u);
    // An index with no matching option gives 0, which differs from opaque black by its alpha.
    EXPECT_EQ(panel->GetPresetColor(99), 0u);
}

TEST_F(LightPanelTest, PaletteColourMovesTheColourButton)
{
    panel->SetPaletteColor(0xFF00FF80);
    EXPECT_EQ(panel->GetPaletteColor(), 0xFF00FF80u);
    EXPECT_EQ(Control(L"deng_colordp_btn")->GetBkColor(), 0xFF00FF80u);
}

// Panels whose layouts lack children: the operations that need them do
// nothing and the getters give their defaults.
TEST(LightPanelWithoutChildren, GettersGiveDefaultsAndSelectingAModeLaysOutNothing)
{
    CPaintManagerUI manager;
    CLightControlUI* panel =
        BuildLightPanel(manager, L"<CLightControlUI><VerticalLayout name=\"lighteffect_layout\" "
                                 L"enabled=\"false\"/></CLightControlUI>");
    ASSERT_NE(panel, nullptr);
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);

    // Without the mode combo, selecting a mode does not reach the layout step, so the group keeps
    // the enabled="false" from the XML.
    panel->SelectMode(3);
    panel->SetModeList({L"keyboard_light_mode_0"}, {1}, 4, 4);
    // This stops before the layout step too: the QUVA combo is missing here, and the last test
    // shows the layout happening once it is present.
    panel->ShowLightRecord(RecordOf(3, 1));

    EXPECT_FALSE(manager.FindControl(L"lighteffect_layout")->IsOwnEnabled());
    // The combo getters report -1 for no selection, as 0 is a valid mode; the sliders fall back to
    // 0.
    EXPECT_EQ(panel->GetMode(), -1);
    EXPECT_EQ(panel->GetCustomMode(), -1);
    EXPECT_EQ(panel->GetQuvaMode(), -1);
    EXPECT_EQ(panel->GetBrightness(), 0);
    EXPECT_EQ(panel->GetSpeed(), 0);
    EXPECT_EQ(panel->GetRedText(), L"");
    EXPECT_EQ(panel->GetPaletteColor(), 0xFF000000u);
    EXPECT_FALSE(panel->IsMultiColor());

    // Called directly, the layout step needs no combo and tolerates the other groups being absent,
    // so the one group that exists is enabled.
    panel->UpdateLayout(LightLayoutRuleId::Keyboard, 3);
    EXPECT_TRUE(manager.FindControl(L"lighteffect_layout")->IsOwnEnabled());
}

TEST(LightPanelWithoutChildren, SpeedMaximumWaitsForTheBrightnessSlider)
{
    CPaintManagerUI manager;
    CLightControlUI* panel = BuildLightPanel(
        manager, L"<CLightControlUI><Combo name=\"light_combo_modeSelect\"/>"
                 L"<Slider name=\"deng_speed_slider\" max=\"9\"/></CLightControlUI>");
    ASSERT_NE(panel, nullptr);

    panel->SetModeList({L"keyboard_light_mode_0"}, {1}, 4, 4);

    auto* speed = static_cast<CSliderUI*>(manager.FindControl(L"deng_speed_slider")->GetInterface(L"Slider"));
    // The speed slider exists, yet it keeps the 9 from its XML instead of taking 4: without a
    // brightness slider SetModeList sets neither maximum.
    EXPECT_EQ(speed->GetMaxValue(), 9);
}

TEST(LightPanelWithoutChildren, WithoutTheQuvaComboTheDirectionAndGroupStayAsTheyWere)
{
    CPaintManagerUI manager;
    CLightControlUI* panel = BuildLightPanel(
        manager, L"<CLightControlUI><Option name=\"deng_FXL_check\"/><Option name=\"deng_FXR_check\" "
                 L"selected=\"true\"/><Combo name=\"light_combo_custommodeSelect\"><ListLabelElement/>"
                 L"<ListLabelElement/><ListLabelElement/><ListLabelElement/></Combo></CLightControlUI>");
    ASSERT_NE(panel, nullptr);

    // The record asks for direction 1, the left option, and group 3, the last of the four items.
    // Both could be applied with the children present, so their staying unchanged comes from the
    // missing QUVA combo.
    panel->ShowLightRecord(RecordOf(3, 0));

    auto* right = static_cast<COptionUI*>(manager.FindControl(L"deng_FXR_check")->GetInterface(L"Option"));
    EXPECT_TRUE(right->IsSelected());
    EXPECT_EQ(panel->GetCustomMode(), -1);
}

TEST(LightPanelWithoutChildren, ARecordLaysOutTheModeEvenWithoutTheModeCombo)
{
    CPaintManagerUI manager;
    CLightControlUI* panel = BuildLightPanel(
        manager, L"<CLightControlUI><VerticalLayout name=\"lighteffect_layout\" enabled=\"false\"/>"
                 L"<Combo name=\"light_combo_QUVAmodeSelect\"/></CLightControlUI>");
    ASSERT_NE(panel, nullptr);
    // The rule is set before the record, because the layout step follows the current rule and rule
    // None changes no group.
    panel->SetLayoutRule(LightLayoutRuleId::Keyboard);

    // The mode is taken from the record for the layout step, so it works although no combo can
    // hold the selection.
    panel->ShowLightRecord(RecordOf(3, 0));

    EXPECT_TRUE(manager.FindControl(L"lighteffect_layout")->IsOwnEnabled());
}
