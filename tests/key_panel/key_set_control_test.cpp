// The key assignment panel on the shipped layout, attached to a paint
// manager without a window: what it shows for a key, what it builds from
// its controls, and that nothing it does from code reaches the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels/key_set_control.h"
#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"

namespace {

// The path is relative to the resource folder, which SetUp points at the skin directory before the
// builder opens the layout.
constexpr wchar_t LAYOUT[] = L"XML\\CustomControlXML\\KeySetControl.xml";
// Plain A: type 0x20, no modifier bits, usage 0x04. The tests use it as the default function and,
// passed as both halves, as the neutral key that puts the panel back in its default group.
constexpr KeyCode KEY_A = {0x20, 0x00, 0x04};

// Fills both halves of an assignment. The two 7s stay the same throughout and no test here reads
// them back, so a test varies nothing but the two codes. Whether those codes are equal matters:
// equal halves show the default group, whatever the type.
KeyAssignment Assignment(const KeyCode& current, const KeyCode& defaultCode)
{
    return {7, current, 7, defaultCode};
}

// Each test gets its own manager and a freshly built panel, since gtest constructs a new fixture
// per test. The resource path is the exception: it is static in the manager class, so SetUp saves
// it and TearDown puts it back.
class KeySetPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousResources = CPaintManagerUI::GetResourcePath();
        CPaintManagerUI::SetResourcePath((CPaintManagerUI::GetInstancePath() + L"skin\\").GetData());
        // Must come before Create: the builder asks the factory for custom classes by name while
        // it parses the layout.
        CControlFactory::GetInstance()->RegistControl(L"CKeySetControlUI", CreateKeySetControlUI);
        CControlUI* root = CDialogBuilder().Create(LAYOUT, nullptr, nullptr, &manager);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use panel
        // without checking it for null.
        ASSERT_NE(root, nullptr);
        // The helpers below find controls by name through the manager, so the tree has to be
        // attached before any of them is called.
        ASSERT_TRUE(manager.AttachDialog(root));
        panel = static_cast<CKeySetControlUI*>(root->GetInterface(L"KeySetControl"));
        ASSERT_NE(panel, nullptr);
        panel->InitControls();
        // Three macros give the rows 0 to 2. Later tests count on this: a macro added next lands
        // on row 3, and a stored macro index of 5 has no row.
        panel->SetMacroList({L"first", L"second", L"third"});
    }
    // gtest also calls this when an assertion in SetUp failed, so the shared path is restored in
    // that case too.
    void TearDown() override { CPaintManagerUI::SetResourcePath(m_previousResources); }

    CControlUI* Control(const wchar_t* name) const { return manager.FindControl(name); }
    // Gives null both for a name that is not in the layout and for a control that is not a combo,
    // because GetInterface does the type check before the cast.
    CComboUI* Combo(const wchar_t* name) const
    {
        CControlUI* control = Control(name);
        return control != nullptr ? static_cast<CComboUI*>(control->GetInterface(L"Combo")) : nullptr;
    }
    COptionUI* Option(const std::wstring& name) const
    {
        CControlUI* control = Control(name.c_str());
        return control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
    }
    // Goes from the selected row to the tag stored on it, so the tests compare groups and not list
    // positions. With no row selected it gives -1 without asking for a tag.
    int ShownGroup()
    {
        const int item = Combo(L"keyset_function_combo")->GetCurSel();
        return item < 0 ? -1 : panel->GetFunctionItemTag(item);
    }
    // The index of the open tab. It can be compared with a group tag because the pages stand in
    // tag order, which the first test checks.
    int ShownPage() const
    {
        return static_cast<CTabLayoutUI*>(Control(L"function_switch_tablayout"))->GetCurSel();
    }
    // The user's choice of a group, as the function combo's item.
    void ChooseGroup(int tag) { Combo(L"keyset_function_combo")->SelectItem(panel->FindFunctionItem(tag)); }
    // Rebuilds the function from the controls as they stand now, so it must be called before
    // another SetKey changes them. The default half of the result is dropped.
    KeyCode Built() { return panel->GetKeyFunction().current; }

    CPaintManagerUI manager;
    // Points into the control tree attached to manager; the fixture does not delete it.
    CKeySetControlUI* panel = nullptr;

private:
    CDuiString m_previousResources;
};

// Compares field by field with EXPECT, so one failure reports all the fields that differ, and the
// label tells which table case was running.
void ExpectCode(const KeyCode& actual, const KeyCode& expected, const std::string& what)
{
    EXPECT_EQ(actual.type, expected.type) << what;
    EXPECT_EQ(actual.parameter, expected.parameter) << what;
    EXPECT_EQ(actual.code, expected.code) << what;
}

TEST_F(KeySetPanel, TheFunctionItemsCarryTheTwelveTagsAndTheirPagesFollowTheTags)
{
    for (int tag = 0; tag < KeyFunctionGroupCount; ++tag) {
        EXPECT_GE(panel->FindFunctionItem(tag), 0) << tag;
        panel->ShowFunctionPage(tag);
        EXPECT_EQ(ShownPage(), tag);
    }
    // Holds the number of groups at twelve: with a thirteenth, the loop above would need tag 12 to
    // be found while this line needs it to be missing.
    EXPECT_EQ(panel->FindFunctionItem(12), -1);
}

TEST_F(KeySetPanel, AKeyWhoseFunctionIsItsDefaultShowsTheDefaultGroupEvenForAMediaKey)
{
    // Type 0x30 would normally open the media group. Because current and default are equal, that
    // comparison has to win, and the media combo must be left without a selection.
    const KeyCode play = {0x30, 0xCD, 0x00};
    panel->SetKey(Assignment(play, play));
    EXPECT_TRUE(Control(L"keyset_layout")->IsVisible());
    EXPECT_EQ(ShownGroup(), KeyGroupDefault);
    EXPECT_EQ(ShownPage(), KeyGroupDefault);
    EXPECT_EQ(Combo(L"keyset_media_combo")->GetCurSel(), -1);
}

TEST_F(KeySetPanel, TheDevicesOwnKeysHideTheEditingArea)
{
    for (const KeyCode& deviceKey : {KeyCode{0xA0, 0x01, 0x00}, KeyCode{0xD0, 0x02, 0x00}}) {
        // Shows an ordinary key first, so that the area is visible again and the hiding below is
        // caused by this device key and not left over from the previous round.
        panel->SetKey(Assignment(KEY_A, KEY_A));
        ASSERT_TRUE(Control(L"keyset_layout")->IsVisible());
        panel->SetKey(Assignment(deviceKey, KEY_A));
        EXPECT_FALSE(Control(L"keyset_layout")->IsVisible()) << int(deviceKey.type);
    }
}

TEST_F(KeySetPanel, NothingTheCodeSelectsRaisesANotification)
{
    // Created after SetUp has finished, so what building and filling the panel raises is not part
    // of the record.
    RecordingNotifier recorder(manager);
    // Device type 1 hides the DPI and gun items, so the 0x13 and 0x72 codes below also cover
    // selecting a hidden item.
    panel->SetDeviceType(1);
    const KeyCode shown[] = {
        {0x10, 0x02, 0}, {0x11, 0x23, 0xFF}, {0x12, 0x12, 0xFB}, {0x13, 2, 0},    {0x14, 20, 44},
        {0x20, 0x20, 5}, {0x30, 0xCD, 0},    {0x40, 2, 0},       {0x70, 1, 2},    {0x71, 2, 44},
        {0x72, 2, 0},    {0x20, 0x00, 0xF0}, {0xA0, 1, 0},       {0x10, 0x01, 0},
    };
    // None of these codes equals KEY_A, so each goes through the display for its own type and not
    // through the default group.
    for (const KeyCode& half : shown) {
        panel->SetKey(Assignment(half, KEY_A));
    }
    panel->ShowDefaultAssignment();
    panel->SetModifierCheck(3);
    panel->SetModifierCheck(-1);
    panel->SetKeyboardKeyText(L"keyboard_key_A");
    panel->EnableSaveButtons(true);
    // The new macro becomes row 3 after the three from SetUp, which is why the rename and the
    // removal below use index 3.
    panel->AddMacroItem(L"fourth");
    panel->RenameMacroItem(3, L"4th");
    panel->RemoveMacroItem(3);
    EXPECT_EQ(recorder.Seen(), std::vector<std::wstring>{});
    // The recorder does hear what the user's own choice raises.
    Combo(L"keyset_media_combo")->SelectItem(2, false, true);
    // Proves that the recorder is connected; without this, the empty record above could also mean
    // that nobody was listening. Exactly one entry is expected, so a late notification from the
    // earlier calls would fail here too.
    EXPECT_EQ(recorder.Seen(), std::vector<std::wstring>{L"itemselect:keyset_media_combo"});
}

TEST_F(KeySetPanel, AKeyboardHidesTheDpiAndGunItemsYetAStoredDpiFunctionSelectsItsItem)
{
    panel->SetKey(Assignment(KEY_A, KEY_A));
    // Hiding changes visibility and leaves the items in the list, so FindFunctionItem still
    // returns their rows and code can still select them.
    panel->SetDeviceType(1);
    CComboUI* functions = Combo(L"keyset_function_combo");
    EXPECT_FALSE(functions->GetItemAt(panel->FindFunctionItem(KeyGroupDpi))->IsVisible());
    EXPECT_FALSE(functions->GetItemAt(panel->FindFunctionItem(KeyGroupGunKey))->IsVisible());
    EXPECT_TRUE(functions->GetItemAt(panel->FindFunctionItem(KeyGroupMedia))->IsVisible());
    // DPI parameters count from 1 and combo rows from 0, so parameter 3 must select row 2.
    panel->SetKey(Assignment({0x13, 3, 0}, KEY_A));
    EXPECT_EQ(ShownGroup(), KeyGroupDpi);
    EXPECT_EQ(Combo(L"keyset_mousedpi_combo")->GetCurSel(), 2);
}

// One round trip: the group and control values the user sets, the code they must build, and the
// group that code opens when shown again. The edits and combos are used twice, first as input and
// then as the expected display.
struct ControlsCase {
    const char* what;
    int group;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> edits;
    std::vector<std::pair<const wchar_t*, int>> combos;
    KeyCode built;
    int shownGroup;
};

// The wheel case packs delay 1 and speed 2 into the nibbles of 0x12, and 5 down into 0xFB, which
// is -5 as a signed byte. The swing case packs 0 and 15 into 0x0F, but 127 right becomes 0xFF,
// that is 0x7F with the top bit set, so the two directions are not encoded alike. Ctrl+S becomes
// modifier bit 0x01 with usage 0x16.
TEST_F(KeySetPanel, TheUsersChoiceBuildsTheFunctionAndIsShownAgainAsChosen)
{
    const ControlsCase cases[] = {
        {"wheel 5 down",
         KeyGroupWheel,
         {{L"keyset_mousewheel_num_edit", L"5"}, {L"keyset_mousewheel_delay_edit", L"1"},
          {L"keyset_mousewheel_speed_edit", L"2"}},
         {{L"keyset_mousewheel_combo", 1}},
         {0x12, 0x12, 0xFB},
         KeyGroupWheel},
        {"swing 127 right",
         KeyGroupSwing,
         {{L"keyset_mouseswing_num_edit", L"127"}, {L"keyset_mouseswing_delay_edit", L"0"},
          {L"keyset_mouseswing_speed_edit", L"15"}},
         {{L"keyset_mouseswing_combo", 1}},
         {0x11, 0x0F, 0xFF},
         KeyGroupSwing},
        {"fire", KeyGroupFire, {{L"keyset_mousefire_interval_edit", L"30"}, {L"keyset_mousefire_num_edit", L"3"}}, {},
         {0x14, 30, 3}, KeyGroupFire},
        {"media next", KeyGroupMedia, {}, {{L"keyset_media_combo", 4}}, {0x30, 0xB5, 0x00}, KeyGroupMedia},
        {"system power", KeyGroupSystem, {}, {{L"keyset_system_combo", 0}}, {0x40, 0x01, 0}, KeyGroupSystem},
        // A shortcut is a key with Ctrl: shown in the key group.
        {"shortcut Ctrl+S", KeyGroupShortcut, {}, {{L"keyset_combokey_combo", 3}}, {0x20, 0x01, 0x16}, KeyGroupKey},
        {"mouse forward", KeyGroupMouseButton, {}, {{L"keyset_mousekey_combo", 3}}, {0x10, 0x10, 0}, KeyGroupMouseButton},
        {"macro third, mode 3", KeyGroupMacro, {}, {{L"keyset_macro_combo", 2}, {L"keyset_macro_over_combo", 3}},
         {0x70, 2, 3}, KeyGroupMacro},
        {"gun 4", KeyGroupGunKey, {}, {{L"keyset_gunkey_combo", 3}}, {0x72, 3, 0}, KeyGroupGunKey},
    };
    for (const ControlsCase& c : cases) {
        // Starts each case from the same neutral key, so that the group and rows of the previous
        // case do not carry over.
        panel->SetKey(Assignment(KEY_A, KEY_A));
        ChooseGroup(c.group);
        for (const auto& edit : c.edits) {
            Control(edit.first)->SetText(edit.second);
        }
        for (const auto& combo : c.combos) {
            Combo(combo.first)->SelectItem(combo.second);
        }
        // Taken before the panel is cleared, since the result depends on what the controls hold at
        // this moment.
        const KeyCode built = Built();
        ExpectCode(built, c.built, c.what);
        // Shown afresh on a cleared panel, the same controls come back.
        panel->SetKey(Assignment(KEY_A, KEY_A));
        // Empties the edits, so that text found in them later must have been decoded from the
        // built code and cannot be the user's old input.
        for (const auto& edit : c.edits) {
            Control(edit.first)->SetText(L"");
        }
        panel->SetKey(Assignment(built, KEY_A));
        EXPECT_EQ(ShownGroup(), c.shownGroup) << c.what;
        for (const auto& edit : c.edits) {
            EXPECT_EQ(Control(edit.first)->GetText(), edit.second) << c.what;
        }
        // In the shortcut case the shortcut combo must stand on row 3 even though the key group is
        // the one shown.
        for (const auto& combo : c.combos) {
            EXPECT_EQ(Combo(combo.first)->GetCurSel(), combo.second) << c.what;
        }
    }
}

TEST_F(KeySetPanel, ACountedMacroShowsItsRepeatCountAndTheCountKeepsEightBits)
{
    panel->SetKey(Assignment(KEY_A, KEY_A));
    ChooseGroup(KeyGroupMacro);
    Combo(L"keyset_macro_combo")->SelectItem(1);
    Combo(L"keyset_macro_over_combo")->SelectItem(4);
    // The count travels in one byte: 300 is 0x12C, so 0x2C is kept and the panel later shows 44.
    // Row 4 of the mode combo is what turns type 0x70 into 0x71, whose last byte is a count and
    // not a mode.
    Control(L"keyset_macro_cycle_edit")->SetText(L"300");
    const KeyCode built = Built();
    ExpectCode(built, {0x71, 1, 44}, "counted");
    panel->SetKey(Assignment(built, KEY_A));
    EXPECT_TRUE(Control(L"keyset_macro_cycle_layout")->IsVisible());
    EXPECT_EQ(Control(L"keyset_macro_cycle_edit")->GetText(), L"44");
    // Macro 5 is beyond the three loaded. Mode 1 alone would be a valid row, yet both combos must
    // be cleared, and the repeat field left visible by the counted macro must be hidden again.
    panel->SetKey(Assignment({0x70, 5, 1}, KEY_A));
    EXPECT_EQ(Combo(L"keyset_macro_combo")->GetCurSel(), -1);
    EXPECT_EQ(Combo(L"keyset_macro_over_combo")->GetCurSel(), -1);
    EXPECT_FALSE(Control(L"keyset_macro_cycle_layout")->IsVisible());
}

TEST_F(KeySetPanel, AKeyShowsItsNameAndModifierAndRightShiftComesBackAsLeftShift)
{
    panel->SetKey(Assignment({0x20, 0x20, 0x05}, KEY_A));
    EXPECT_EQ(ShownGroup(), KeyGroupKey);
    // Parameter 0x20 is the right Shift bit and maps to check 2, the same check as left Shift. The
    // check does not keep the side, so building from it gives the left bit, 0x02.
    EXPECT_EQ(panel->GetModifierCheck(), 2);
    EXPECT_FALSE(panel->GetKeyboardKeyText().IsEmpty());
    ExpectCode(Built(), {0x20, 0x02, 0x05}, "right Shift saved as left");
    // 0x03 holds the bits of Ctrl and Shift together. No single check stands for that, and the
    // result is 0, not the -1 of a panel without a check.
    panel->SetKey(Assignment({0x20, 0x03, 0x05}, KEY_A));
    EXPECT_EQ(panel->GetModifierCheck(), 0);
}

TEST_F(KeySetPanel, AnUnknownPlainKeyShowsNoKeyAndTheShownFunctionLosesItsCode)
{
    // Usage 0xF0 has no row in the key tables, so there is no name to show.
    panel->SetKey(Assignment({0x20, 0x00, 0xF0}, KEY_A));
    EXPECT_EQ(panel->GetModifierCheck(), -1);
    EXPECT_TRUE(panel->GetKeyboardKeyText().IsEmpty());
    // The panel changes its own copy of the assignment here: the code byte drops to 0, so
    // GetShownAssignment no longer returns what was passed to SetKey.
    ExpectCode(panel->GetShownAssignment().current, {0x20, 0x00, 0x00}, "cleared");
}

TEST_F(KeySetPanel, NoFunctionItemOrNoListRowKeepsTheCurrentFunction)
{
    const KeyCode current = {0x30, 0xCD, 0x00};
    panel->SetKey(Assignment(current, KEY_A));
    // Without a group there is nothing to build from, and the current code must come back
    // unchanged. A chosen group whose list has no row behaves the same below; only the default
    // group returns the other half, KEY_A.
    Combo(L"keyset_function_combo")->SelectItem(-1);
    ExpectCode(Built(), current, "no function item");
    ChooseGroup(KeyGroupSystem);
    Combo(L"keyset_system_combo")->SelectItem(-1);
    ExpectCode(Built(), current, "system without a row");
    ChooseGroup(KeyGroupDefault);
    ExpectCode(Built(), KEY_A, "default");
}

TEST_F(KeySetPanel, OneModifierCheckAtATimeAndTheHighestWinsWhenSeveralAreSelected)
{
    panel->SetModifierCheck(2);
    EXPECT_EQ(panel->GetModifierCheck(), 2);
    panel->SetModifierCheck(4);
    EXPECT_FALSE(Option(L"key_ComBox_check_2")->IsSelected());
    // Selects the option directly and not through SetModifierCheck, so check 4 stays selected as
    // well. With 1 and 4 both on, 4 must be reported.
    Option(L"key_ComBox_check_1")->Selected(true);
    EXPECT_EQ(panel->GetModifierCheck(), 4);
    // Has to clear both options, including the one the panel did not select itself.
    panel->SetModifierCheck(-1);
    EXPECT_EQ(panel->GetModifierCheck(), -1);
}

TEST_F(KeySetPanel, TheSaveButtonsGoTogetherAndTheDefaultButtonStays)
{
    panel->EnableSaveButtons(true);
    for (const wchar_t* name : {L"key_butt_keysave", L"key_butt_keycancel", L"key_butt_prosave"}) {
        EXPECT_TRUE(Control(name)->IsEnabled()) << name;
    }
    panel->EnableSaveButtons(false);
    for (const wchar_t* name : {L"key_butt_keysave", L"key_butt_keycancel", L"key_butt_prosave"}) {
        EXPECT_FALSE(Control(name)->IsEnabled()) << name;
    }
    // Tested after the others were disabled, because that is the call that could wrongly take this
    // button with them.
    EXPECT_TRUE(Control(L"key_butt_keydefalut")->IsEnabled());
}

TEST_F(KeySetPanel, TheMacroListFollowsAddRenameAndRemove)
{
    CComboUI* macros = Combo(L"keyset_macro_combo");
    EXPECT_EQ(macros->GetCount(), 3);
    EXPECT_EQ(macros->GetCurSel(), -1);
    panel->AddMacroItem(L"fourth");
    panel->RenameMacroItem(1, L"renamed");
    // An empty name must leave the old text in place; that is why "third" is still expected below.
    panel->RenameMacroItem(2, L"");
    panel->RemoveMacroItem(-1);
    // Four rows become three and the later ones move up: "renamed" goes from 1 to 0, "third" to 1
    // and "fourth" to 2. The call with -1 before it must remove nothing.
    panel->RemoveMacroItem(0);
    // Fatal on purpose: with fewer rows, the GetItemAt calls below would have no item to read.
    ASSERT_EQ(macros->GetCount(), 3);
    EXPECT_EQ(macros->GetItemAt(0)->GetText(), L"renamed");
    EXPECT_EQ(macros->GetItemAt(1)->GetText(), L"third");
    EXPECT_EQ(macros->GetItemAt(2)->GetText(), L"fourth");
}

}  // namespace
