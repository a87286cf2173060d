/*
 * Tests scrolling in a combo's drop-down list by sending mouse messages straight to its window.
 * The scroll position is not read directly: a test scrolls, releases the button over a row at a
 * known height and derives the offset from the row that got selected. SetUp enlarges the combo of
 * the window the suite shares, and TearDown must undo that for the next test.
 */
#include <gtest/gtest.h>

#include "tests/duilib_ui/skin_window.h"

namespace {

// The test combo grown to 20 rows of 20 px with a drop box 3 rows high, for
// one test; the rows added go again at its end.
class ComboScrollTest : public SharedWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(s_window, nullptr);
        // A click on the plain area takes the focus away from whatever the test before left
        // active.
        Window().Click(150, 150);
        PumpMessages();
        combo = static_cast<CComboUI*>(Window().Find(L"combo"));
        ASSERT_NE(combo, nullptr);
        originalCount = combo->GetCount();
        originalBox = combo->GetDropBoxSize();
        for (int i = originalCount; i < 20; ++i) {
            auto* row = new CListLabelElementUI;
            row->SetFixedHeight(20);
            combo->Add(row);
        }
        combo->SetDropBoxSize(SIZE{0, 60});
        // Forgets the notifications raised so far, so that Saw answers for this test alone.
        Window().Clear();
    }

    // Runs even when SetUp stopped at an assertion, hence the null checks. An open list is closed
    // before its rows are removed, and rows go from the end because the added ones were appended.
    void TearDown() override
    {
        if (::IsWindow(list)) {
            ::SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        while (combo != nullptr && combo->GetCount() > originalCount) {
            combo->RemoveAt(combo->GetCount() - 1);
        }
        if (combo != nullptr) {
            combo->SetDropBoxSize(originalBox);
            combo->SelectItem(0, false, false);
        }
    }

    // Opens the drop-down with the row selected; the list's window.
    HWND OpenWith(int selected)
    {
        // Selected before the click, because the list scrolls to the selected row as it opens.
        combo->SelectItem(selected, false, false);
        const POINT centre = Window().CentreOf(L"combo");
        Window().Click(centre.x, centre.y);
        list = ::FindWindowExW(nullptr, nullptr, L"QorantComboDropWnd", nullptr);
        return list;
    }

    // The choice falls on the button's release; the move before it puts the mouse over the row.
    void ChooseAt(int x, int y)
    {
        ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    RECT Client() const
    {
        RECT client = {};
        ::GetClientRect(list, &client);
        return client;
    }

    CComboUI* combo = nullptr;
    int originalCount = 0;
    SIZE originalBox = {};
    HWND list = nullptr;
};

TEST_F(ComboScrollTest, TheListOpensWithTheSelectedRowInView)
{
    ASSERT_NE(OpenWith(15), nullptr);
    EXPECT_EQ(Client().bottom, 60) << "the list is cut at its drop box height";
    // Row 15 ends at the list's bottom, so rows 13 to 15 show.
    ChooseAt(10, 5);
    // Rows 13 to 15 span 260 to 320, so the offset is 260 and y 5 falls on 265 / 20 = row 13.
    EXPECT_EQ(combo->GetCurSel(), 13);
    EXPECT_TRUE(Window().Saw(L"itemselect:combo")) << "the choice is the user's";
}

TEST_F(ComboScrollTest, TheWheelScrollsTheRows)
{
    ASSERT_NE(OpenWith(0), nullptr);
    for (int turn = 0; turn < 3; ++turn) {
        ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    }
    ChooseAt(10, 10);
    // Each turn moves one 20 px row, so three give an offset of 60, and (60 + 10) / 20 is row 3.
    EXPECT_EQ(combo->GetCurSel(), 3);
}

TEST_F(ComboScrollTest, DraggingTheBarReachesTheLastRow)
{
    ASSERT_NE(OpenWith(0), nullptr);
    const int barX = Client().right - 3;
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, 2));
    ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(barX, 200));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(barX, 200));
    EXPECT_TRUE(::IsWindow(list)) << "releasing the bar chooses nothing";
    EXPECT_EQ(combo->GetCurSel(), 0);
    ChooseAt(10, 50);
    // The pull far past the track's end stops at the greatest offset, 400 - 60 = 340, so y 50 hits
    // 390 / 20 = row 19.
    EXPECT_EQ(combo->GetCurSel(), 19);
}

TEST_F(ComboScrollTest, APressOnTheBarsTrackScrollsAPageWithoutChoosing)
{
    ASSERT_NE(OpenWith(0), nullptr);
    const int barX = Client().right - 3;
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(barX, 55));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(barX, 55));
    ASSERT_TRUE(::IsWindow(list));
    ChooseAt(10, 10);
    EXPECT_EQ(combo->GetCurSel(), 3) << "one page is three rows";
}

}  // namespace
