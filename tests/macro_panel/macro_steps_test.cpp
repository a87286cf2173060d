// The steps of a macro: how rows show a step, delays loaded and saved,
// moves, deletes, a damaged row, the fixed delay, the recording lock and
// inserted mouse steps.

#include <gmock/gmock.h>

#include "device_link/json_read.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/label.h"
#include "platform/duilib/option.h"
#include "tests/macro_panel/macro_panel_fixture.h"

using ::testing::ElementsAre;

namespace {

std::wstring LabelText(CLabelUI* label)
{
    return label != nullptr ? label->GetRawText().Str() : L"<none>";
}

}  // namespace

// The same button number means different things by type: 0x10 is right Ctrl under type 9 but the
// forward button under type 1. For types 4 and 5 the button is an amount, and the down flag picks
// the direction instead. A button or type without a name still gets a style, with an empty key.
TEST(MacroStepName, NamesFromTheKeyAndMouseTables)
{
    const struct {
        int type;
        int button;
        bool down;
        const wchar_t* style;
        const wchar_t* key;
    } cases[] = {
        {10, 0x04, true, L"macro_label_keyboard_style", L"keyboard_key_A"},
        {9, 0x10, false, L"macro_label_keyboard_style", L"keyboard_key_RCtrl"},
        {10, 0xEE, true, L"macro_label_keyboard_style", L""},
        {1, 0x01, true, L"macro_label_mouse_style", L"mouse_key_left"},
        {1, 0x10, false, L"macro_label_mouse_style", L"mouse_key_forward"},
        {1, 0x08, true, L"macro_label_mouse_style", L"mouse_key_back"},
        {4, 30, true, L"macro_label_mouse_style", L"mouse_move_to_left_text"},
        {5, 30, false, L"macro_label_mouse_style", L"mouse_move_to_down_text"},
        {2, 1, true, L"macro_label_mouse_style", L""},
    };
    for (const auto& row : cases) {
        const MacroStepName name = FindMacroStepName(row.type, row.button, row.down);
        EXPECT_STREQ(name.style, row.style) << row.type << " " << row.button;
        // EXPECT_STREQ tells a null pointer from an empty string, so an unknown button has to
        // yield L"" and not null.
        EXPECT_STREQ(name.languageKey, row.key) << row.type << " " << row.button;
    }
}

TEST_F(MacroPanelTest, ARowShowsItsStep)
{
    Json::Value steps(Json::arrayValue);
    steps.append(KeyStep(4, "down", "5"));
    // A move step uses the fields differently from a key step: "up" with type 4 means to the
    // right, and Button is the distance. Its name label therefore shows the direction and its
    // action label shows 30.
    Json::Value move;
    move["Action"] = "up";
    move["Button"] = 30;
    move["Type"] = 4;
    move["Delay"] = "0";
    steps.append(move);
    WriteList({"m"});
    WriteMacro("id0", steps);
    Load();
    SelectMacro(0);
    ASSERT_EQ(ActionList()->GetCount(), 2);
    CControlUI* key = ActionList()->GetItemAt(0);
    EXPECT_EQ(key->GetName(), L"macro_action");
    EXPECT_EQ(key->GetFixedHeight(), 30);
    EXPECT_EQ(LabelText(MacroRowNameLabel(key)), L"keyboard_key_A");
    EXPECT_EQ(LabelText(MacroRowActionLabel(key)), L"macro_menu_down_text");
    EXPECT_EQ(MacroRowDelayEdit(key)->GetName(), L"macro_delay");
    EXPECT_EQ(MacroRowDelayEdit(key)->GetMaxValue(), 65535);
    EXPECT_EQ(LabelText(MacroRowNameLabel(ActionList()->GetItemAt(1))), L"mouse_move_to_right_text");
    EXPECT_EQ(LabelText(MacroRowActionLabel(ActionList()->GetItemAt(1))), L"30");
}

// A number and a string load alike. A delay outside 0 to 65535 shows as 65535 on either side, so
// "-5" does not become 0.
TEST_F(MacroPanelTest, DelaysLoadAsStringsOrNumbersWithinTheRange)
{
    Json::Value steps(Json::arrayValue);
    for (const Json::Value& delay : {Json::Value(20), Json::Value("20"), Json::Value("-5"), Json::Value("70000")}) {
        steps.append(KeyStep(4, "down", delay));
    }
    WriteList({"m"});
    WriteMacro("id0", steps);
    Load();
    SelectMacro(0);
    std::vector<std::wstring> shown;
    for (int index = 0; index < ActionList()->GetCount(); ++index) {
        shown.push_back(MacroRowDelayEdit(ActionList()->GetItemAt(index))->GetText().Str());
    }
    EXPECT_THAT(shown, ElementsAre(L"20", L"20", L"65535", L"65535"));
}

// The saved value and the text in the edit can differ. An empty edit saves "0" and is filled with
// 0, and 999999 is cut to 65535 in both places, but "007" saves as "7" while the edit keeps its
// zeros.
TEST_F(MacroPanelTest, SavingWritesEachDelayAsADecimalString)
{
    ShowSteps(3);
    const struct {
        const wchar_t* typed;
        const char* saved;
        const wchar_t* shown;
    } cases[] = {{L"", "0", L"0"}, {L"007", "7", L"007"}, {L"999999", "65535", L"65535"}};
    for (int index = 0; index < 3; ++index) {
        MacroRowDelayEdit(ActionList()->GetItemAt(index))->SetText(cases[index].typed);
    }
    panel->SaveMacro();
    const Json::Value file = ReadMacro("id0");
    EXPECT_EQ(file["Version"].asInt(), 64);
    // WriteMacro stored "id0" as the name, so "m" here shows that saving took the name from the
    // list.
    EXPECT_EQ(file["MacroName"].asString(), "m");
    EXPECT_EQ(file["Guid"].asString(), "id0");
    for (int index = 0; index < 3; ++index) {
        // Compared as a Json::Value, so the number 7 would fail where the string "7" is expected.
        EXPECT_EQ(file["Events"][index]["Delay"], Json::Value(cases[index].saved)) << index;
        EXPECT_EQ(MacroRowDelayEdit(ActionList()->GetItemAt(index))->GetText(), cases[index].shown) << index;
    }
}

// A row whose stored step cannot be read is left out of the file and the rows after it close up.
// Rows 3 and 6 held usages 7 and 10, so those two are missing from the result.
TEST_F(MacroPanelTest, ABadRowLosesOnlyItself)
{
    ShowSteps(10);
    ActionList()->GetItemAt(3)->SetUserData(L"{ not json");
    ActionList()->GetItemAt(6)->SetUserData(L"");
    panel->SaveMacro();
    const Json::Value steps = ReadMacro("id0")["Events"];
    ASSERT_EQ(steps.size(), 8u);
    std::vector<int> buttons;
    for (const Json::Value& step : steps) {
        // A skipped row must not leave a null in the array, which the size check alone would not
        // explain.
        ASSERT_TRUE(step.isObject());
        buttons.push_back(step["Button"].asInt());
    }
    EXPECT_THAT(buttons, ElementsAre(4, 5, 6, 8, 9, 11, 12, 13));
}

// Since row n starts with usage 4 + n, the moved row can be found by its button: moving row 2 of
// 20 to the bottom must put usage 6 at index 19. Moves past either end leave the row and the
// selection where they are.
TEST_F(MacroPanelTest, MovesKeepTheSelectionOnTheMovedRow)
{
    const struct {
        void (CMacroControlUI::*move)();
        int count;
        int selected;
        int selectedAfter;
        int movedTo;
    } cases[] = {
        {&CMacroControlUI::MoveActionUp, 20, 2, 1, 1},
        {&CMacroControlUI::MoveActionDown, 20, 2, 3, 3},
        {&CMacroControlUI::MoveActionToTop, 20, 2, 0, 0},
        {&CMacroControlUI::MoveActionToBottom, 20, 2, 19, 19},
        {&CMacroControlUI::MoveActionUp, 5, 0, 0, 0},
        {&CMacroControlUI::MoveActionToTop, 5, 0, 0, 0},
        {&CMacroControlUI::MoveActionDown, 5, 4, 4, 4},
        {&CMacroControlUI::MoveActionToBottom, 5, 4, 4, 4},
        {&CMacroControlUI::MoveActionDown, 5, -1, -1, -1},
    };
    for (const auto& row : cases) {
        // Builds a new panel for each case, so an earlier move cannot shift the rows of the next
        // one.
        ShowSteps(row.count);
        ActionList()->SelectItem(row.selected, false, false);
        (panel->*row.move)();
        EXPECT_EQ(ActionList()->GetCurSel(), row.selectedAfter) << row.count << " " << row.selected;
        // The case without a selection has no moved row, and -1 must not be used as an index.
        if (row.movedTo >= 0) {
            EXPECT_EQ(RowButtons()[row.movedTo], 4 + row.selected) << row.count << " " << row.selected;
        }
        EXPECT_EQ(ActionList()->GetCount(), row.count);
    }
}

// A move takes the row from its stored step, not from the edit. The typed 99 was never saved into
// the step, so the moved row shows 10 again.
TEST_F(MacroPanelTest, AMovedRowShowsTheDelayOfItsStep)
{
    ShowSteps(3);
    MacroRowDelayEdit(ActionList()->GetItemAt(1))->SetText(L"99");
    ActionList()->SelectItem(1, false, false);
    panel->MoveActionUp();
    EXPECT_EQ(MacroRowDelayEdit(ActionList()->GetItemAt(0))->GetText(), L"10");
}

// Deletes touch the rows and not the file, which is why cancelling can bring back all four steps,
// including the one removed before the list was cleared.
TEST_F(MacroPanelTest, DeletesRemoveRowsAndCancelBringsTheSavedOnesBack)
{
    ShowSteps(4);
    ActionList()->SelectItem(1, false, false);
    panel->DeleteSelectedAction();
    EXPECT_THAT(RowButtons(), ElementsAre(4, 6, 7));
    panel->DeleteAllActions();
    EXPECT_EQ(ActionList()->GetCount(), 0);
    // With no rows left the selection must be -1, or a later insert or move would work from a row
    // that is gone.
    EXPECT_EQ(ActionList()->GetCurSel(), -1);
    panel->CancelEdit();
    EXPECT_THAT(RowButtons(), ElementsAre(4, 5, 6, 7));
}

// Reading stops at the first character that is not a digit, so "120ms" gives 120 and no digits at
// all gives 0. The edit is rewritten where its text was not a plain number in range, but "0050"
// keeps its zeros although 50 is stored.
TEST_F(MacroPanelTest, FixedTimeTakesTheLeadingDigits)
{
    const struct {
        const wchar_t* typed;
        int stored;
        const wchar_t* shown;
    } cases[] = {{L"abc", 0, L"0"}, {L"70000", 65535, L"65535"}, {L"0050", 50, L"0050"}, {L"120ms", 120, L"120"}};
    for (const auto& row : cases) {
        Load();
        auto* edit = Child<CEditUI>(L"macro_fixed_time_edit");
        edit->SetText(row.typed);
        panel->ReadFixedTime();
        EXPECT_EQ(panel->GetFixedDelay(), row.stored) << row.typed;
        EXPECT_EQ(edit->GetText(), row.shown) << row.typed;
    }
}

TEST_F(MacroPanelTest, RecordingLocksTheEditor)
{
    Load();
    std::vector<DWORD> ticks = {1000};
    panel->SetTickSource([&] { return ticks.back(); });
    Child<COptionUI>(L"macro_check_time")->Selected(true, false);
    // Nothing calls ReadFixedTime after this, so the 75 expected below shows that BeginRecord
    // itself reads the edit.
    Child<CEditUI>(L"macro_fixed_time_edit")->SetText(L"75");
    EXPECT_TRUE(panel->IsFixedTime());
    panel->BeginRecord(MACRO_TIME_FIXED);
    EXPECT_EQ(panel->GetTimeMode(), MACRO_TIME_FIXED);
    EXPECT_EQ(panel->GetFixedDelay(), 75);
    // The name tab and the action list lose only mouse input, while the two edit tabs are disabled
    // outright. The checks on the tabs and buttons ask for the control's own flag, so the state of
    // a parent cannot decide the result.
    EXPECT_FALSE(Child<CControlUI>(L"macro_name_tab")->IsMouseEnabled());
    EXPECT_FALSE(Child<CControlUI>(L"macro_action_list")->IsMouseEnabled());
    EXPECT_FALSE(Child<CControlUI>(L"macro_tab_macroaction_edit")->IsOwnEnabled());
    EXPECT_FALSE(Child<CControlUI>(L"macro_tab_macrodelay_edit")->IsOwnEnabled());
    EXPECT_FALSE(Child<CControlUI>(L"macro_btn_starredio")->IsOwnVisible());
    EXPECT_TRUE(Child<CControlUI>(L"macro_btn_stopredio")->IsOwnVisible());
    // Ending must undo the lock and swap the start and stop buttons back, or the editor would stay
    // unusable after a recording.
    panel->EndRecord();
    EXPECT_TRUE(Child<CControlUI>(L"macro_name_tab")->IsMouseEnabled());
    EXPECT_TRUE(Child<CControlUI>(L"macro_tab_macroaction_edit")->IsOwnEnabled());
    EXPECT_TRUE(Child<CControlUI>(L"macro_btn_starredio")->IsOwnVisible());
    EXPECT_FALSE(Child<CControlUI>(L"macro_btn_stopredio")->IsOwnVisible());
}

// The press goes to index 2, right after selected row 1, and the release to index 3. The second
// insert therefore has to follow the first one; if it went after row 1 again, the release would
// come before its press.
TEST_F(MacroPanelTest, AClickGoesAfterTheSelectedRowWithTheFixedDelay)
{
    ShowSteps(3);
    ActionList()->SelectItem(1, false, false);
    panel->InsertLeftButtonDown();
    panel->InsertLeftButtonUp();
    ASSERT_EQ(ActionList()->GetCount(), 5);
    Json::Value down;
    Json::Value up;
    ReadMacroRowStep(ActionList()->GetItemAt(2), down);
    ReadMacroRowStep(ActionList()->GetItemAt(3), up);
    EXPECT_EQ(down["Action"].asString(), "down");
    EXPECT_EQ(up["Action"].asString(), "up");
    EXPECT_EQ(down["Button"].asInt(), 1);
    EXPECT_EQ(down["Type"].asInt(), 1);
    // Inserted steps hold the delay as a string, the same form that saving writes.
    EXPECT_EQ(down["Delay"], Json::Value("50"));
    EXPECT_EQ(MacroRowDelayEdit(ActionList()->GetItemAt(3))->GetText(), L"50");
}

TEST_F(MacroPanelTest, InsertedStepsGoFirstIntoAnEmptyListAndAfterTheFirstRowWithoutSelection)
{
    ShowSteps(0);
    panel->InsertBackButtonDown();
    EXPECT_EQ(RowButtons(), std::vector<int>{0x08});
    // Clears whatever selection the first insert left, so the next insert has to choose its place
    // without one.
    ActionList()->SelectItem(-1, false, false);
    panel->InsertForwardButtonUp();
    panel->InsertRightButtonDown();
    // The right button lands behind the forward one, so the insert without a selection must have
    // left its new row selected. Otherwise 0x02 would have gone in at index 1.
    EXPECT_THAT(RowButtons(), ElementsAre(0x08, 0x10, 0x02));
}

// The bool picks both the edit that is read and the action stored: true is left or up and stores
// "down", false is right or down and stores "up". Amounts are held to 0 to 255, so 300 becomes 255
// and -1 becomes 0, unlike a negative delay, which loads as the maximum.
TEST_F(MacroPanelTest, MoveAmountsStayWithinAByte)
{
    const struct {
        const wchar_t* edit;
        const wchar_t* typed;
        void (CMacroControlUI::*insert)(bool);
        bool first;
        int type;
        const char* action;
        int amount;
    } cases[] = {
        {L"mouse_x_left_edit", L"300", &CMacroControlUI::InsertMouseMoveX, true, 4, "down", 255},
        {L"mouse_x_right_edit", L"-1", &CMacroControlUI::InsertMouseMoveX, false, 4, "up", 0},
        {L"mouse_y_up_edit", L"25", &CMacroControlUI::InsertMouseMoveY, true, 5, "down", 25},
        {L"mouse_y_down_edit", L"255", &CMacroControlUI::InsertMouseMoveY, false, 5, "up", 255},
    };
    for (const auto& row : cases) {
        ShowSteps(0);
        Child<CEditUI>(row.edit)->SetText(row.typed);
        (panel->*row.insert)(row.first);
        Json::Value step;
        // Stops here if no row was added or its step cannot be read, as the checks below would
        // only compare empty values.
        ASSERT_TRUE(ReadMacroRowStep(ActionList()->GetItemAt(0), step));
        EXPECT_EQ(step["Type"].asInt(), row.type) << row.edit;
        EXPECT_EQ(step["Action"].asString(), row.action) << row.edit;
        EXPECT_EQ(step["Button"].asInt(), row.amount) << row.edit;
    }
}
