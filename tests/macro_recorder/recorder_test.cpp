// The recording handlers of the macro panel, fed hook records made here on
// a clock the test moves: which events become rows, where they go, and the
// delays the rows hold.

#include "tests/macro_recorder/recorder_panel.h"

namespace {

// Set 1 scan codes and the HID usages the rows hold for them.
constexpr DWORD SCAN_A = 0x1E, SCAN_B = 0x30, SCAN_C = 0x2E, SCAN_D = 0x20, SCAN_E = 0x12;
constexpr int USAGE_A = 4, USAGE_B = 5, USAGE_C = 6, USAGE_D = 7, USAGE_E = 8;
constexpr int KEY_TYPE = 10;
constexpr int MOUSE_TYPE = 1;

// Pointers to the handlers under test, so that Key, Tap and Mouse can send the same record to
// whichever way of recording a test is about.
const auto APPEND = &CMacroControlUI::OnRecordKey;
const auto BEFORE = &CMacroControlUI::OnRecordKeyBefore;
const auto AFTER = &CMacroControlUI::OnRecordKeyAfter;
const auto REPLACE = &CMacroControlUI::OnRecordKeyReplace;
const auto MOUSE_APPEND = &CMacroControlUI::OnRecordMouse;

std::vector<std::pair<std::string, int>> Steps(const std::vector<ShownRow>& rows)
{
    std::vector<std::pair<std::string, int>> steps;
    for (const ShownRow& row : rows) {
        steps.emplace_back(row.action, row.button);
    }
    return steps;
}

std::vector<std::wstring> DelaysShown(const std::vector<ShownRow>& rows)
{
    std::vector<std::wstring> shown;
    for (const ShownRow& row : rows) {
        shown.push_back(row.delayShown);
    }
    return shown;
}

// A delay that is not a string comes back as a marker text, so comparing the result checks the
// JSON type along with the value.
std::vector<std::string> DelaysStored(const std::vector<ShownRow>& rows)
{
    std::vector<std::string> stored;
    for (const ShownRow& row : rows) {
        stored.push_back(row.delay.isString() ? row.delay.asString() : "not a string");
    }
    return stored;
}

using Steps_t = std::vector<std::pair<std::string, int>>;

}  // namespace

// A press is dropped while its key counts as held, and only that key's release ends this. Three
// presses of A give one row, and releasing A while B is down frees A alone. The system-key
// messages sent while Alt is held count as ordinary presses and releases.
TEST_F(RecorderPanel, AHeldKeyCountsOnceAndEachReleaseLetsItsKeyBeRecordedAgain)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Key(APPEND, WM_KEYDOWN, SCAN_A);
    }
    Key(APPEND, WM_KEYUP, SCAN_A);
    Key(APPEND, WM_KEYDOWN, SCAN_A);
    Key(APPEND, WM_SYSKEYDOWN, SCAN_B);
    Key(APPEND, WM_KEYUP, SCAN_A);
    Key(APPEND, WM_SYSKEYUP, SCAN_B);
    Key(APPEND, WM_KEYDOWN, SCAN_B);
    Key(APPEND, WM_KEYDOWN, SCAN_A);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", USAGE_A}, {"up", USAGE_A}, {"down", USAGE_A}, {"down", USAGE_B},
                                      {"up", USAGE_A}, {"up", USAGE_B}, {"down", USAGE_B}, {"down", USAGE_A}}));
    for (const ShownRow& row : Rows()) {
        EXPECT_EQ(row.type, KEY_TYPE);
    }
    EXPECT_EQ(Selected(), 7);
}

// The filter is not cleared between recordings. The second press of C is taken as a repeat of the
// one before EndRecord, so the first recording supplies the press and the second one just the
// release.
TEST_F(RecorderPanel, AKeyStillHeldWhenARecordingEndsIsNotRecordedByTheNext)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, SCAN_C);
    panel->EndRecord();
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, SCAN_C);
    Key(APPEND, WM_KEYUP, SCAN_C);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", USAGE_C}, {"up", USAGE_C}}));
}

TEST_F(RecorderPanel, KeysWithoutATableRowAreNotRecorded)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, 0x7F);
    // The extended flag is part of the lookup: the scan code of A with that flag set finds no key.
    Key(APPEND, WM_KEYDOWN, SCAN_A, LLKHF_EXTENDED);
    EXPECT_EQ(actions->GetCount(), 0);
}

// The time before an event is the delay after the previous row, so a new row closes the one before
// it. The first gap of 100 has no earlier row and is lost, 250 goes to row 0, the two minutes
// (120000) are cut to 65535, and the last row stays at 0.
TEST_F(RecorderPanel, RealDelaysGoToTheEarlierRowAndStopAt65535)
{
    panel->BeginRecord(MACRO_TIME_REAL);
    const DWORD gaps[] = {100, 250, 2 * 60 * 1000, 65534, 10};
    const DWORD scans[] = {SCAN_A, SCAN_B, SCAN_C, SCAN_D, SCAN_E};
    for (size_t i = 0; i < 5; ++i) {
        now += gaps[i];
        Key(APPEND, WM_KEYDOWN, scans[i]);
        if (i == 0) {
            // Into an empty list the first row goes in with the number 0; the next event replaces
            // it with the string "250".
            ASSERT_TRUE(Rows()[0].delay.isInt());
            EXPECT_EQ(Rows()[0].delay.asInt(), 0);
        }
    }
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"250", "65535", "65534", "10", "0"}));
    EXPECT_EQ(DelaysShown(Rows()), (std::vector<std::wstring>{L"250", L"65535", L"65534", L"10", L"0"}));
}

TEST_F(RecorderPanel, FixedDelaysGiveEveryRowTheFixedTimeAndNoDelaysGiveNone)
{
    panel->BeginRecord(MACRO_TIME_FIXED);
    now += 700;
    Tap(APPEND, SCAN_A);
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50"}));
    now += 900;
    Key(APPEND, WM_KEYDOWN, SCAN_B);
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50", "50"}));
    EXPECT_EQ(DelaysShown(Rows()), (std::vector<std::wstring>{L"50", L"50", L"50"}));
    panel->EndRecord();

    panel->BeginRecord(MACRO_TIME_NONE);
    now += 700;
    Key(APPEND, WM_KEYDOWN, SCAN_C);
    // The third row had "50" from the first recording. Appending in the mode without delays writes
    // "0" to the earlier row as well, even though that row belongs to a finished recording.
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50", "0", "0"}));
}

// Inserting before pushes the selected row down and keeps it selected, so B goes from index 1 to 3
// and D and E come out in the order typed. Inserting after selects the new row instead, so the
// next one follows it and the selection ends at 2.
TEST_F(RecorderPanel, BeforeKeepsTheSelectedRowSelectedAndAfterFollowsItsOwnRows)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, SCAN_A);
    Key(APPEND, WM_KEYDOWN, SCAN_B);
    Key(APPEND, WM_KEYDOWN, SCAN_C);
    actions->SelectItem(1);
    Key(BEFORE, WM_KEYDOWN, SCAN_D);
    Key(BEFORE, WM_KEYDOWN, SCAN_E);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", USAGE_A}, {"down", USAGE_D}, {"down", USAGE_E}, {"down", USAGE_B},
                                      {"down", USAGE_C}}));
    EXPECT_EQ(Selected(), 3);

    actions->SelectItem(0);
    Key(AFTER, WM_KEYUP, SCAN_D);
    Key(AFTER, WM_KEYUP, SCAN_E);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", USAGE_A}, {"up", USAGE_D}, {"up", USAGE_E}, {"down", USAGE_D},
                                      {"down", USAGE_E}, {"down", USAGE_B}, {"down", USAGE_C}}));
    EXPECT_EQ(Selected(), 2);
}

// The filter runs before the check for a selection. The first press of B adds nothing but marks
// the key as held, so the second press counts as a repeat even though a row is now selected.
TEST_F(RecorderPanel, BeforeAndAfterWithoutASelectedRowAddNothingButTheirFilterLearnsTheKey)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, SCAN_A);
    actions->SelectItem(-1);
    Key(AFTER, WM_KEYDOWN, SCAN_B);
    EXPECT_EQ(actions->GetCount(), 1);
    actions->SelectItem(0);
    Key(AFTER, WM_KEYDOWN, SCAN_B);
    EXPECT_EQ(actions->GetCount(), 1);
}

// The recording without delays must not reset the 300 already stored, and the release of B must
// neither add a row nor turn the "down" into "up".
TEST_F(RecorderPanel, ReplacingKeepsThePressAndTheDelayAndChangesOnlyTheKey)
{
    panel->BeginRecord(MACRO_TIME_REAL);
    now += 10;
    Key(APPEND, WM_KEYDOWN, SCAN_A);
    now += 300;
    Key(APPEND, WM_KEYUP, SCAN_A);
    panel->EndRecord();
    panel->BeginRecord(MACRO_TIME_NONE);
    actions->SelectItem(0);
    Tap(REPLACE, SCAN_B);
    const std::vector<ShownRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].action, "down");
    EXPECT_EQ(rows[0].button, USAGE_B);
    EXPECT_EQ(rows[0].delay.asString(), "300");
    EXPECT_EQ(rows[0].delayShown, L"300");
    EXPECT_EQ(rows[1].button, USAGE_A);
}

TEST_F(RecorderPanel, TheClickOnTheStopButtonIsNotRecordedAndAClickElsewhereIs)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    const POINT stop = StopButtonCentre();
    Mouse(MOUSE_APPEND, WM_LBUTTONDOWN, stop);
    Mouse(MOUSE_APPEND, WM_LBUTTONUP, stop);
    EXPECT_EQ(actions->GetCount(), 0);
    // The button is 80 wide, so 120 left of its centre is well outside it while still on the same
    // line.
    const POINT elsewhere = {stop.x - 120, stop.y};
    Mouse(MOUSE_APPEND, WM_LBUTTONDOWN, elsewhere);
    Mouse(MOUSE_APPEND, WM_LBUTTONUP, elsewhere);
    Mouse(MOUSE_APPEND, WM_MOUSEMOVE, elsewhere);
    Mouse(MOUSE_APPEND, WM_MOUSEWHEEL, elsewhere);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", 0x01}, {"up", 0x01}}));
    for (const ShownRow& row : Rows()) {
        EXPECT_EQ(row.type, MOUSE_TYPE);
    }
}

// XBUTTON2 is forward (0x10) and XBUTTON1 is back (0x08). The back press straight after the
// forward press is dropped, yet its release is recorded, and after that release a back press is
// taken again.
TEST_F(RecorderPanel, TheXButtonsAreToldByTheirNumberAndABackPressRightAfterAForwardPressIsNotTaken)
{
    panel->BeginRecord(MACRO_TIME_NONE);
    const POINT point = {10, 10};
    Mouse(MOUSE_APPEND, WM_XBUTTONDOWN, point, XBUTTON2);
    Mouse(MOUSE_APPEND, WM_XBUTTONDOWN, point, XBUTTON1);
    Mouse(MOUSE_APPEND, WM_XBUTTONUP, point, XBUTTON1);
    Mouse(MOUSE_APPEND, WM_XBUTTONDOWN, point, XBUTTON1);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", 0x10}, {"up", 0x08}, {"down", 0x08}}));
}

TEST_F(RecorderPanel, At4000RowsRecordingAddsNothingWhileReplacingStillWorks)
{
    Json::Value step;
    step["Action"] = "down";
    step["Button"] = USAGE_A;
    step["Type"] = KEY_TYPE;
    step["Delay"] = "0";
    for (int row = 0; row < MACRO_RECORD_ROW_LIMIT; ++row) {
        // Rows are added straight to the list, so the limit is reached without going through the
        // handlers being tested.
        actions->Add(CreateMacroActionRow(step, &manager));
    }
    panel->BeginRecord(MACRO_TIME_NONE);
    Key(APPEND, WM_KEYDOWN, SCAN_B);
    // Inserting before or after does nothing without a selection, so a row is selected to make the
    // limit the reason that nothing is added.
    actions->SelectItem(5);
    Key(BEFORE, WM_KEYDOWN, SCAN_B);
    Key(AFTER, WM_KEYDOWN, SCAN_B);
    Mouse(MOUSE_APPEND, WM_RBUTTONDOWN, POINT{1, 1});
    EXPECT_EQ(actions->GetCount(), MACRO_RECORD_ROW_LIMIT);
    // Replacing does not make the list longer, so the limit does not apply to it.
    Key(REPLACE, WM_KEYDOWN, SCAN_C);
    EXPECT_EQ(Rows()[5].button, USAGE_C);
}
