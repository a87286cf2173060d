// The recording handlers of the macro panel, fed hook records made here on
// a clock the test moves: which events become rows, where they go, and the
// delays the rows hold.

#include "tests/macro_recorder/recorder_panel.h"

namespace {

// Set 1 scan codes and the HID usages the rows hold for them.
constexpr DWORD kScanA = 0x1E, kScanB = 0x30, kScanC = 0x2E, kScanD = 0x20, kScanE = 0x12;
constexpr int kUsageA = 4, kUsageB = 5, kUsageC = 6, kUsageD = 7, kUsageE = 8;
constexpr int kKeyType = 10;
constexpr int kMouseType = 1;

const auto kAppend = &CMacroControlUI::OnRecordKey;
const auto kBefore = &CMacroControlUI::OnRecordKeyBefore;
const auto kAfter = &CMacroControlUI::OnRecordKeyAfter;
const auto kReplace = &CMacroControlUI::OnRecordKeyReplace;
const auto kMouseAppend = &CMacroControlUI::OnRecordMouse;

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

TEST_F(RecorderPanel, AHeldKeyCountsOnceAndEachReleaseLetsItsKeyBeRecordedAgain)
{
    panel->BeginRecord(kMacroTimeNone);
    for (int repeat = 0; repeat < 3; ++repeat) {
        Key(kAppend, WM_KEYDOWN, kScanA);
    }
    Key(kAppend, WM_KEYUP, kScanA);
    Key(kAppend, WM_KEYDOWN, kScanA);
    Key(kAppend, WM_SYSKEYDOWN, kScanB);
    Key(kAppend, WM_KEYUP, kScanA);
    Key(kAppend, WM_SYSKEYUP, kScanB);
    Key(kAppend, WM_KEYDOWN, kScanB);
    Key(kAppend, WM_KEYDOWN, kScanA);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", kUsageA}, {"up", kUsageA}, {"down", kUsageA}, {"down", kUsageB},
                                      {"up", kUsageA}, {"up", kUsageB}, {"down", kUsageB}, {"down", kUsageA}}));
    for (const ShownRow& row : Rows()) {
        EXPECT_EQ(row.type, kKeyType);
    }
    EXPECT_EQ(Selected(), 7);
}

TEST_F(RecorderPanel, AKeyStillHeldWhenARecordingEndsIsNotRecordedByTheNext)
{
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, kScanC);
    panel->EndRecord();
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, kScanC);
    Key(kAppend, WM_KEYUP, kScanC);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", kUsageC}, {"up", kUsageC}}));
}

TEST_F(RecorderPanel, KeysWithoutATableRowAreNotRecorded)
{
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, 0x7F);
    Key(kAppend, WM_KEYDOWN, kScanA, LLKHF_EXTENDED);
    EXPECT_EQ(actions->GetCount(), 0);
}

TEST_F(RecorderPanel, RealDelaysGoToTheEarlierRowAndStopAt65535)
{
    panel->BeginRecord(kMacroTimeReal);
    const DWORD gaps[] = {100, 250, 2 * 60 * 1000, 65534, 10};
    const DWORD scans[] = {kScanA, kScanB, kScanC, kScanD, kScanE};
    for (size_t i = 0; i < 5; ++i) {
        now += gaps[i];
        Key(kAppend, WM_KEYDOWN, scans[i]);
        if (i == 0) {
            ASSERT_TRUE(Rows()[0].delay.isInt());
            EXPECT_EQ(Rows()[0].delay.asInt(), 0);
        }
    }
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"250", "65535", "65534", "10", "0"}));
    EXPECT_EQ(DelaysShown(Rows()), (std::vector<std::wstring>{L"250", L"65535", L"65534", L"10", L"0"}));
}

TEST_F(RecorderPanel, FixedDelaysGiveEveryRowTheFixedTimeAndNoDelaysGiveNone)
{
    panel->BeginRecord(kMacroTimeFixed);
    now += 700;
    Tap(kAppend, kScanA);
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50"}));
    now += 900;
    Key(kAppend, WM_KEYDOWN, kScanB);
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50", "50"}));
    EXPECT_EQ(DelaysShown(Rows()), (std::vector<std::wstring>{L"50", L"50", L"50"}));
    panel->EndRecord();

    panel->BeginRecord(kMacroTimeNone);
    now += 700;
    Key(kAppend, WM_KEYDOWN, kScanC);
    EXPECT_EQ(DelaysStored(Rows()), (std::vector<std::string>{"50", "50", "0", "0"}));
}

TEST_F(RecorderPanel, BeforeKeepsTheSelectedRowSelectedAndAfterFollowsItsOwnRows)
{
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, kScanA);
    Key(kAppend, WM_KEYDOWN, kScanB);
    Key(kAppend, WM_KEYDOWN, kScanC);
    actions->SelectItem(1);
    Key(kBefore, WM_KEYDOWN, kScanD);
    Key(kBefore, WM_KEYDOWN, kScanE);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", kUsageA}, {"down", kUsageD}, {"down", kUsageE}, {"down", kUsageB},
                                      {"down", kUsageC}}));
    EXPECT_EQ(Selected(), 3);

    actions->SelectItem(0);
    Key(kAfter, WM_KEYUP, kScanD);
    Key(kAfter, WM_KEYUP, kScanE);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", kUsageA}, {"up", kUsageD}, {"up", kUsageE}, {"down", kUsageD},
                                      {"down", kUsageE}, {"down", kUsageB}, {"down", kUsageC}}));
    EXPECT_EQ(Selected(), 2);
}

TEST_F(RecorderPanel, BeforeAndAfterWithoutASelectedRowAddNothingButTheirFilterLearnsTheKey)
{
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, kScanA);
    actions->SelectItem(-1);
    Key(kAfter, WM_KEYDOWN, kScanB);
    EXPECT_EQ(actions->GetCount(), 1);
    actions->SelectItem(0);
    Key(kAfter, WM_KEYDOWN, kScanB);
    EXPECT_EQ(actions->GetCount(), 1);
}

TEST_F(RecorderPanel, ReplacingKeepsThePressAndTheDelayAndChangesOnlyTheKey)
{
    panel->BeginRecord(kMacroTimeReal);
    now += 10;
    Key(kAppend, WM_KEYDOWN, kScanA);
    now += 300;
    Key(kAppend, WM_KEYUP, kScanA);
    panel->EndRecord();
    panel->BeginRecord(kMacroTimeNone);
    actions->SelectItem(0);
    Tap(kReplace, kScanB);
    const std::vector<ShownRow> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].action, "down");
    EXPECT_EQ(rows[0].button, kUsageB);
    EXPECT_EQ(rows[0].delay.asString(), "300");
    EXPECT_EQ(rows[0].delayShown, L"300");
    EXPECT_EQ(rows[1].button, kUsageA);
}

TEST_F(RecorderPanel, TheClickOnTheStopButtonIsNotRecordedAndAClickElsewhereIs)
{
    panel->BeginRecord(kMacroTimeNone);
    const POINT stop = StopButtonCentre();
    Mouse(kMouseAppend, WM_LBUTTONDOWN, stop);
    Mouse(kMouseAppend, WM_LBUTTONUP, stop);
    EXPECT_EQ(actions->GetCount(), 0);
    const POINT elsewhere = {stop.x - 120, stop.y};
    Mouse(kMouseAppend, WM_LBUTTONDOWN, elsewhere);
    Mouse(kMouseAppend, WM_LBUTTONUP, elsewhere);
    Mouse(kMouseAppend, WM_MOUSEMOVE, elsewhere);
    Mouse(kMouseAppend, WM_MOUSEWHEEL, elsewhere);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", 0x01}, {"up", 0x01}}));
    for (const ShownRow& row : Rows()) {
        EXPECT_EQ(row.type, kMouseType);
    }
}

TEST_F(RecorderPanel, TheXButtonsAreToldByTheirNumberAndBothPressesAreRecorded)
{
    panel->BeginRecord(kMacroTimeNone);
    const POINT point = {10, 10};
    Mouse(kMouseAppend, WM_XBUTTONDOWN, point, XBUTTON2);
    Mouse(kMouseAppend, WM_XBUTTONDOWN, point, XBUTTON1);
    Mouse(kMouseAppend, WM_XBUTTONUP, point, XBUTTON1);
    Mouse(kMouseAppend, WM_XBUTTONUP, point, 3);
    EXPECT_EQ(Steps(Rows()), (Steps_t{{"down", 0x10}, {"down", 0x08}, {"up", 0x08}}));
}

TEST_F(RecorderPanel, At4000RowsRecordingAddsNothingWhileReplacingStillWorks)
{
    Json::Value step;
    step["Action"] = "down";
    step["Button"] = kUsageA;
    step["Type"] = kKeyType;
    step["Delay"] = "0";
    for (int row = 0; row < kMacroRecordRowLimit; ++row) {
        actions->Add(CreateMacroActionRow(step, &manager));
    }
    panel->BeginRecord(kMacroTimeNone);
    Key(kAppend, WM_KEYDOWN, kScanB);
    actions->SelectItem(5);
    Key(kBefore, WM_KEYDOWN, kScanB);
    Key(kAfter, WM_KEYDOWN, kScanB);
    Mouse(kMouseAppend, WM_RBUTTONDOWN, POINT{1, 1});
    EXPECT_EQ(actions->GetCount(), kMacroRecordRowLimit);
    Key(kReplace, WM_KEYDOWN, kScanC);
    EXPECT_EQ(Rows()[5].button, kUsageC);
}
