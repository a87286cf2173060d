/*
 * Checks selection, scrolling and wheel handling in lists and combos, above all that indexes stay
 * right as rows come and go. The parameterised fixture plays short sequences of steps on a
 * five-row list and compares the current row, the selected rows and the number of notifications.
 * Other tests send mouse events to rows, or compare scroll positions after a layout. The last one
 * empties a list from inside its own selection notification.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"

namespace {

// One step on a list of rows named by letters: 's' select, 'i' insert a
// row at, 'r' remove the row at, 'm' add to a multiple selection,
// 'u' unselect.
struct Step {
    char operation;
    int index;
};

struct BookkeepingCase {
    const char* what;
    std::vector<Step> steps;
    int expectedCurSel;
    std::vector<int> expectedSelected;
    // Counts the notifications of the whole sequence, so a case also shows which of its steps are
    // silent.
    size_t expectedNotifications;
};

// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// its raw bytes.
void PrintTo(const BookkeepingCase& test, std::ostream* out)
{
    *out << test.what;
}

class ListSelectionTest : public ::testing::TestWithParam<BookkeepingCase> {
protected:
    void SetUp() override
    {
        m_list = new CListUI;
        m_list->SetName(L"list");
        m_manager.AttachDialog(m_list);
        // The recorder is already listening, so adding rows must be silent for the expected counts
        // to hold.
        for (int i = 0; i < 5; ++i) {
            m_list->Add(NewRow());
        }
    }

    CListLabelElementUI* NewRow()
    {
        auto* row = new CListLabelElementUI;
        // The text is a serial number, so rows inserted later start at 5 and differ from the first
        // five.
        row->SetText(std::to_wstring(m_rowsMade++).c_str());
        return row;
    }

    void Apply(const Step& step)
    {
        switch (step.operation) {
        case 's': m_list->SelectItem(step.index); break;
        case 'i': m_list->AddAt(NewRow(), step.index); break;
        case 'r': m_list->RemoveAt(step.index); break;
        case 'm': m_list->SelectMultiItem(step.index); break;
        case 'u': m_list->UnSelectItem(step.index); break;
        default: FAIL() << "unknown step";
        }
    }

    CPaintManagerUI m_manager;
    CListUI* m_list = nullptr;
    RecordingNotifier m_recorder{m_manager};
    int m_rowsMade = 0;
};

TEST_P(ListSelectionTest, SelectionFollowsRemovalsAndInsertions)
{
    const BookkeepingCase& test = GetParam();
    // On for the single selections too, so SelectItem has to replace the old selection even where
    // several rows are allowed.
    m_list->SetMultiSelect(true);
    for (const Step& step : test.steps) {
        Apply(step);
    }
    EXPECT_EQ(m_list->GetCurSel(), test.expectedCurSel);
    EXPECT_EQ(m_list->GetSelectedItems(), test.expectedSelected);
    EXPECT_EQ(m_recorder.Seen().size(), test.expectedNotifications);
    // Every row knows its index, and exactly the selected rows show as selected.
    for (int i = 0; i < m_list->GetCount(); ++i) {
        IListItemUI* row = AsListItem(m_list->GetItemAt(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetIndex(), i);
        bool selected = std::find(test.expectedSelected.begin(), test.expectedSelected.end(), i) != test.expectedSelected.end();
        EXPECT_EQ(row->IsSelected(), selected) << "row " << i;
    }
}

// A shift keeps the same row selected and raises nothing: with 2 selected, removing 0 gives 1 and
// inserting at 1 gives 3. Removing the selected row clears the selection, so selecting 0
// afterwards is a new choice and notifies again. After an insert at 2 the selected row already
// sits at 3, so selecting 3 is silent. With 1 and 3 selected, dropping 3 makes 1 current again
// without a notification.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ListSelectionTest,
    ::testing::Values(BookkeepingCase{"select", {{'s', 2}}, 2, {2}, 1},
                      BookkeepingCase{"remove selected clears", {{'s', 2}, {'r', 2}}, -1, {}, 1},
                      BookkeepingCase{"remove before shifts", {{'s', 2}, {'r', 0}}, 1, {1}, 1},
                      BookkeepingCase{"remove after keeps", {{'s', 2}, {'r', 4}}, 2, {2}, 1},
                      BookkeepingCase{"insert before shifts", {{'s', 2}, {'i', 1}}, 3, {3}, 1},
                      BookkeepingCase{"insert at shifts", {{'s', 2}, {'i', 2}}, 3, {3}, 1},
                      BookkeepingCase{"insert after keeps", {{'s', 2}, {'i', 3}}, 2, {2}, 1},
                      BookkeepingCase{"remove row 0 then select 0 notifies", {{'s', 0}, {'r', 0}, {'s', 0}}, 0, {0}, 2},
                      BookkeepingCase{"insert at s then select s+1 is silent", {{'s', 2}, {'i', 2}, {'s', 3}}, 3, {3}, 1},
                      BookkeepingCase{"past the end changes nothing", {{'s', 1}, {'s', 9}}, 1, {1}, 1},
                      BookkeepingCase{"multiple selection", {{'s', 1}, {'m', 3}}, 3, {1, 3}, 2},
                      BookkeepingCase{"toggle off in multiple", {{'s', 1}, {'m', 3}, {'u', 3}}, 1, {1}, 2},
                      BookkeepingCase{"remove inside multiple", {{'s', 1}, {'m', 3}, {'r', 3}}, 1, {1}, 2},
                      BookkeepingCase{"select alone after multiple", {{'s', 1}, {'m', 3}, {'s', 4}}, 4, {4}, 3},
                      BookkeepingCase{"select -1 clears", {{'s', 1}, {'s', -1}}, -1, {}, 1}));

TEST(ListMouseTest, ClicksSelectAloneAndCtrlClicksToggle)
{
    CPaintManagerUI manager;
    auto* list = new CListUI;
    manager.AttachDialog(list);
    list->SetMultiSelect(true);
    for (int i = 0; i < 3; ++i) {
        list->Add(new CListContainerElementUI);
    }
    // The event goes straight to the row, so no layout or point is needed; the key state alone
    // tells a plain click from a toggle.
    auto click = [&](int row, WORD keys) {
        TEventUI event;
        event.Type = UIEVENT_BUTTONDOWN;
        event.wKeyState = keys;
        list->GetItemAt(row)->Event(event);
    };
    click(0, 0);
    click(2, MK_CONTROL);
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{0, 2}));
    // The second Ctrl click takes row 2 out and leaves row 0; the plain click after it replaces
    // whatever was selected.
    click(2, MK_CONTROL);
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{0}));
    click(1, 0);
    EXPECT_EQ(list->GetSelectedItems(), (std::vector<int>{1}));

    // A disabled list makes its rows inert.
    list->SetEnabled(false);
    click(2, 0);
    EXPECT_EQ(list->GetCurSel(), 1);
}

class ScrollingList : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = new CListUI;
        m_manager.AttachDialog(m_list);
        for (int i = 0; i < 20; ++i) {
            auto* row = new CListContainerElementUI;
            row->SetFixedHeight(30);
            m_list->Add(row);
        }
        m_manager.UpdateLayout(RECT{0, 0, 200, 150});
    }

    // Positions include the scroll offset, so a row above the view has a negative top.
    int Top(int row) const { return m_list->GetItemAt(row)->GetPos().top; }

    CPaintManagerUI m_manager;
    CListUI* m_list = nullptr;
};

TEST_F(ScrollingList, EnsureVisibleScrollsTheLeastDistance)
{
    EXPECT_EQ(m_list->GetScrollRange().cy, 20 * 30 - 150);
    // Row 7 lies at 210 to 240, so scrolling by 90 puts its bottom at 150 and its top at 120. Row
    // 2 is then at -30 and is brought to 0. Row 3, now at 30, is already in view, so nothing
    // moves.
    m_list->EnsureVisible(7);
    EXPECT_EQ(Top(7), 120);
    m_list->EnsureVisible(2);
    EXPECT_EQ(Top(2), 0);
    m_list->EnsureVisible(3);
    EXPECT_EQ(Top(2), 0);
    m_list->EndDown();
    // The full scroll is 600 - 150 = 450, which puts the last row at 570 - 450 = 120.
    EXPECT_EQ(Top(19), 120);
    m_list->HomeUp();
    EXPECT_EQ(Top(0), 0);
    m_list->LineDown();
    EXPECT_EQ(Top(0), -m_list->GetScrollStepSize());
}

TEST_F(ScrollingList, RowsAddedSinceTheLastLayoutCanBeBroughtIntoView)
{
    auto* added = new CListContainerElementUI;
    added->SetFixedHeight(30);
    m_list->Add(added);
    // The new row has no position yet, so the list must be laid out before it can scroll. The row
    // then lies at 600 to 630 with a range of 480, which puts its bottom at 150.
    EXPECT_TRUE(m_list->SelectItemActivate(20));
    EXPECT_EQ(added->GetPos().bottom, 150);
    EXPECT_EQ(m_manager.GetFocus(), added);
}

TEST(ComboTest, HiddenItemsKeepTheirIndexAndTheWheelSkipsThem)
{
    CPaintManagerUI manager;
    auto* combo = new CComboUI;
    combo->SetName(L"combo");
    manager.AttachDialog(combo);
    RecordingNotifier recorder(manager);
    for (int i = 0; i < 4; ++i) {
        auto* item = new CListLabelElementUI;
        item->SetText(std::to_wstring(i).c_str());
        // A hidden item still counts as an index, which is why one wheel step goes from 0 to 2.
        item->SetVisible(i != 1);
        combo->Add(item);
    }
    combo->SelectItem(0);
    EXPECT_EQ(combo->GetText(), L"0");
    TEventUI wheel;
    wheel.Type = UIEVENT_SCROLLWHEEL;
    wheel.wParam = SB_LINEDOWN;
    combo->Event(wheel);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), L"2");
    EXPECT_EQ(recorder.Seen(), (std::vector<std::wstring>{L"itemselect:combo"}));
    // Removing the hidden item moves the selected one from 2 to 1.
    combo->RemoveAt(1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->GetCount(), 0);
}

}  // namespace

namespace {

// Empties the list from inside its own "itemselect", as a handler that
// reloads the rows does.
class ReloadingHandler : public INotifyUI {
public:
    explicit ReloadingHandler(CListUI& list) : m_list(list) {}
    void Notify(TNotifyUI& msg) override
    {
        if (msg.sType == DUI_MSGTYPE_ITEMSELECT) {
            // Has to be read before RemoveAll, which resets the selection to -1.
            selectedWhenNotified = m_list.GetCurSel();
            m_list.RemoveAll();
        }
    }
    // Neither a row nor the -1 of no selection, so it would show that no notification came.
    int selectedWhenNotified = -2;

private:
    CListUI& m_list;
};

TEST(ListReentrancyTest, AHandlerMayRemoveTheClickedRow)
{
    CPaintManagerUI manager;
    auto* list = new CListUI;
    manager.AttachDialog(list);
    ReloadingHandler handler(*list);
    manager.AddNotifier(&handler);
    for (int i = 0; i < 3; ++i) {
        list->Add(new CListLabelElementUI);
    }
    TEventUI click;
    click.Type = UIEVENT_BUTTONDOWN;
    // The handler removes this row while the row's own Event call is still running, so neither
    // selection nor focus may point to it afterwards.
    list->GetItemAt(1)->Event(click);
    EXPECT_EQ(handler.selectedWhenNotified, 1);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(manager.GetFocus(), nullptr);
    // The handler is destroyed before the manager, so it is unregistered first.
    manager.RemoveNotifier(&handler);
}

}  // namespace
