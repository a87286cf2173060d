/*
 * Drives one update row through its setters and checks the child controls that the row finds in
 * its layout: status text, progress, done mark, tick box and version labels. SetUp builds a list
 * holding the row and starts the children with placeholder looks, so that a look the row applied
 * can be told from one it left alone. Most checks read the children by name instead of asking the
 * row, and the last two tests use the inherited recorder to count notifications.
 */
#include <string>

#include "panels/controls/update_info_list_item.h"
#include "tests/controls/controls_window.h"

namespace {

constexpr DWORD WHITE = 0xFFFFFFFF;
constexpr DWORD GREY = 0xFF666666;
constexpr DWORD BLUE = 0xFF0099FF;
constexpr DWORD DARK_BLUE = 0xFF0078C8;

// A row as the settings window's layout builds it, every child starting in
// a look no state gives.
class UpdateInfoListItemTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        Build(L"<List name=\"list\"><CUpdateInfoListItemUI name=\"row\" height=\"50\">"
              L"<Option name=\"check_name_select\" text=\"layout\" textcolor=\"#FF123456\"/>"
              L"<Label name=\"OldRev\"/><Label name=\"updateRev\"/>"
              L"<Label name=\"update_status_text\" text=\"layout\"/>"
              L"<Control name=\"update_status_ok\"/><Control name=\"update_status_ing\"/>"
              L"<Label name=\"update_progress_value\" text=\"layout\"/>"
              L"</CUpdateInfoListItemUI></List>",
              RECT{0, 0, 600, 200});
        row = Find<CUpdateInfoListItemUI>(L"row");
        ASSERT_NE(row, nullptr);
        check = Find<COptionUI>(L"check_name_select");
    }

    // The control found is used without a null check, so the name passed to Text or Shown must
    // exist in the layout above.
    CDuiString Text(LPCTSTR name) { return m_manager.FindControl(name)->GetText(); }
    bool Shown(LPCTSTR name) { return m_manager.FindControl(name)->IsVisible(); }

    CUpdateInfoListItemUI* row = nullptr;
    COptionUI* check = nullptr;
};

TEST_F(UpdateInfoListItemTest, EachStateSetsItsLook)
{
    // The table starts at state 1 because a new row is already in state 0, and setting the same
    // state again applies nothing. Coming from state 1, the second entry makes 0 a real change.
    // States 0 and 7 share the white and grey name colours; the others use the blues.
    const struct {
        int state;
        const wchar_t* status;
        bool progress;
        bool done;
        bool checkEnabled;
        DWORD name;
        DWORD disabled;
    } cases[] = {
        {1, L"NeedUpdateText", false, false, true, BLUE, DARK_BLUE},
        {0, L"LessUpdateText", false, false, false, WHITE, GREY},
        {2, L"NeedUpdateText", false, false, true, BLUE, DARK_BLUE},
        {3, L"DownloadWaitText", false, false, false, BLUE, DARK_BLUE},
        {4, L"DownloadIngText", true, false, false, BLUE, DARK_BLUE},
        {5, L"DownloadOkText", false, true, false, BLUE, DARK_BLUE},
        {6, L"UpdateIngText", true, false, false, BLUE, DARK_BLUE},
        {7, L"UpdateOkText", false, false, false, WHITE, GREY},
        {8, L"UpdateFailText", false, false, true, BLUE, DARK_BLUE},
    };
    for (const auto& c : cases) {
        row->SetState(c.state);
        EXPECT_EQ(row->GetState(), c.state);
        EXPECT_EQ(Text(L"update_status_text"), c.status) << c.state;
        EXPECT_EQ(Shown(L"update_status_ing"), c.progress) << c.state;
        EXPECT_EQ(Shown(L"update_progress_value"), c.progress) << c.state;
        // The text is expected to be 0% in every state, including those that hide it, so the
        // placeholder is already gone after the first change.
        EXPECT_EQ(Text(L"update_progress_value"), L"0%") << c.state;
        EXPECT_EQ(Shown(L"update_status_ok"), c.done) << c.state;
        EXPECT_EQ(check->IsOwnEnabled(), c.checkEnabled) << c.state;
        EXPECT_EQ(check->GetTextColor(), c.name) << c.state;
        EXPECT_EQ(check->GetSelectedTextColor(), c.name) << c.state;
        EXPECT_EQ(check->GetDisabledTextColor(), c.disabled) << c.state;
    }
}

TEST_F(UpdateInfoListItemTest, ANewRowIsInStateZeroWithNothingApplied)
{
    // The row already holds state 0, so the call is no change and the layout's text and colour
    // survive. Going through 7 and back makes 0 a change; as both states colour the name white,
    // the status text is what tells them apart.
    row->SetState(0);
    EXPECT_EQ(Text(L"update_status_text"), L"layout");
    EXPECT_EQ(check->GetTextColor(), 0xFF123456u);
    row->SetState(7);
    row->SetState(0);
    EXPECT_EQ(Text(L"update_status_text"), L"LessUpdateText");
    EXPECT_EQ(check->GetTextColor(), WHITE);
}

TEST_F(UpdateInfoListItemTest, TheSameStateAgainRepeatsNoStep)
{
    row->SetState(4);
    row->SetProgress(42);
    // Applying state 4 a second time would put the progress back to 0%, so the 42% that remains
    // proves the repeat was skipped.
    row->SetState(4);
    EXPECT_EQ(Text(L"update_progress_value"), L"42%");
    EXPECT_EQ(row->GetProgress(), 42);
    // Another state with progress resets it on the way.
    row->SetState(6);
    EXPECT_EQ(Text(L"update_progress_value"), L"0%");
    row->SetProgress(100);
    EXPECT_EQ(Text(L"update_progress_value"), L"100%");
}

TEST_F(UpdateInfoListItemTest, AStateOutsideTheTableIsKeptAndChangesNothingElse)
{
    row->SetState(8);
    // The table ends at 8. State 9 is stored and returned by GetState, while the failed text and
    // the enabled tick box of state 8 stay on show.
    row->SetState(9);
    EXPECT_EQ(row->GetState(), 9);
    EXPECT_EQ(Text(L"update_status_text"), L"UpdateFailText");
    EXPECT_TRUE(check->IsOwnEnabled());
}

TEST_F(UpdateInfoListItemTest, TextsAndTheTick)
{
    row->SetItemName(L"QK75");
    row->SetOldVersionText(L"V0102");
    row->SetNewVersionText(L"V0103");
    EXPECT_EQ(Text(L"check_name_select"), L"QK75");
    EXPECT_EQ(Text(L"OldRev"), L"V0102");
    EXPECT_EQ(row->GetNewVersionText(), L"V0103");
    EXPECT_TRUE(Shown(L"updateRev"));
    // An empty new version hides its label instead of leaving it shown without text.
    row->SetNewVersionText(L"");
    EXPECT_FALSE(Shown(L"updateRev"));
    m_recorder.Clear();
    row->SetChecked(true);
    EXPECT_TRUE(row->IsChecked());
    // The box is already ticked, so this second call must raise nothing: two calls, one
    // selectchanged entry.
    row->SetChecked(true);
    EXPECT_EQ(m_recorder.Seen(), std::vector<std::wstring>{L"selectchanged:check_name_select"});
}

TEST_F(UpdateInfoListItemTest, ActivationRaisesOneItemActivate)
{
    m_recorder.Clear();
    row->Activate();
    // The whole list is compared, so a second notification from the row, its list or a child would
    // fail the test too.
    EXPECT_EQ(m_recorder.Seen(), std::vector<std::wstring>{L"itemactivate:row"});
}

}  // namespace
