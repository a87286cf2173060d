/*
 * Checks scrolling and the vertical bar of lists and layouts in a fixed 100 by 40 area. Each test
 * builds a tree from XML, attaches and lays it out, then scrolls by method call or by mouse events
 * sent straight to the control. Results are read from the scroll position, the row rectangles and
 * single pixels painted where the bar stands. The expected numbers all follow from the row heights
 * and this area.
 */
#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/duilib_scroll/canvas.h"

namespace {

// Bar colours as Canvas::Rgb returns them, without alpha.
const uint32_t TRACK = 0xE8E8E8;
const uint32_t THUMB = 0xA0A0A0;

// Ten 20 px rows in a 100 x 40 list: the content is 200 px, the range 160.
const wchar_t TEN_ROWS[] = LR"(<List>
  <ListLabelElement height="20"/><ListLabelElement height="20"/><ListLabelElement height="20"/>
  <ListLabelElement height="20"/><ListLabelElement height="20"/><ListLabelElement height="20"/>
  <ListLabelElement height="20"/><ListLabelElement height="20"/><ListLabelElement height="20"/>
  <ListLabelElement height="20"/>
</List>)";

class ListScrollTest : public ::testing::Test {
protected:
    // Container must be the type of the XML's root element, as the cast is unchecked. A failed
    // build is only recorded here, because a fatal assertion needs a void function; callers assert
    // on the result.
    template <class Container = CListUI>
    Container* Build(const wchar_t* xml)
    {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(xml, nullptr, nullptr, &manager);
        EXPECT_NE(root, nullptr);
        manager.AttachDialog(root);
        manager.UpdateLayout(RECT{0, 0, 100, 40});
        return static_cast<Container*>(root);
    }

    void Send(CControlUI* control, int type, int x, int y)
    {
        // The event goes directly to the given control without a hit test, so coordinates may lie
        // outside it, as they do during a drag.
        TEventUI event = manager.MakeEvent(control, type);
        event.ptMouse = POINT{x, y};
        control->Event(event);
    }

    uint32_t PaintAndSample(CControlUI* control, int x, int y)
    {
        // A new canvas each time, so the sample shows the current state and not an earlier paint.
        Canvas canvas(100, 40);
        control->DoPaint(canvas.DC(), RECT{0, 0, 100, 40}, nullptr);
        return canvas.Rgb(x, y);
    }

    CPaintManagerUI manager;
};

TEST_F(ListScrollTest, AListTallerThanItsAreaMakesRoomForItsBar)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetScrollRange().cy, 160);
    ASSERT_TRUE(list->GetVerticalScrollBar().IsShown());
    // The bar takes 10 px from the right edge, leaving the rows columns 0 to 89.
    const RECT bar = list->GetVerticalScrollBar().GetRect();
    EXPECT_EQ(bar.left, 90);
    EXPECT_EQ(bar.right, 100);
    EXPECT_EQ(list->GetItemAt(0)->GetPos().right, 90) << "rows end where the bar starts";
    EXPECT_EQ(manager.FindControl(POINT{95, 20}), list) << "the bar belongs to the list";
    EXPECT_EQ(manager.FindControl(POINT{50, 10}), list->GetItemAt(0));
}

TEST_F(ListScrollTest, TheBarIsLeftOutWhenTurnedOffOrNotNeeded)
{
    CListUI* off = Build(LR"(<List vscrollbar="false"><ListLabelElement height="20"/><ListLabelElement height="20"/>
                            <ListLabelElement height="20"/></List>)");
    ASSERT_NE(off, nullptr);
    // Three rows make 60 px, 20 more than the area, so the range remains although no bar is shown.
    EXPECT_EQ(off->GetScrollRange().cy, 20) << "it still scrolls with the wheel";
    EXPECT_FALSE(off->GetVerticalScrollBar().IsShown());
    EXPECT_EQ(off->GetItemAt(0)->GetPos().right, 100);

    CListUI* shortList = Build(LR"(<List><ListLabelElement height="20"/></List>)");
    ASSERT_NE(shortList, nullptr);
    EXPECT_FALSE(shortList->GetVerticalScrollBar().IsShown());
    EXPECT_EQ(shortList->GetItemAt(0)->GetPos().right, 100);
}

TEST_F(ListScrollTest, AVerticalLayoutShowsTheBarWhenAskedTo)
{
    auto* layout = Build<CVerticalLayoutUI>(LR"(<VerticalLayout vscrollbar="true"><Control height="30"/><Control height="30"/>
                             </VerticalLayout>)");
    ASSERT_NE(layout, nullptr);
    // Two 30 px children exceed the 40 px height.
    EXPECT_TRUE(layout->GetVerticalScrollBar().IsShown());
    EXPECT_EQ(layout->GetItemAt(1)->GetPos().right, 90);
}

TEST_F(ListScrollTest, TheThumbFollowsTheScrollPosition)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    // 40 of 200 px shown: the 8 px share grows to the 12 px least thumb.
    EXPECT_EQ(PaintAndSample(list, 95, 5), THUMB);
    // The thumb covers y 0 to 11 at the top and 28 to 39 at the end, so samples at 5 and 35 swap
    // colours.
    EXPECT_EQ(PaintAndSample(list, 95, 35), TRACK);
    list->EndDown();
    EXPECT_EQ(list->GetScrollPos().cy, 160);
    EXPECT_EQ(PaintAndSample(list, 95, 5), TRACK);
    EXPECT_EQ(PaintAndSample(list, 95, 35), THUMB);
    list->HomeUp();
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    list->LineDown();
    EXPECT_EQ(list->GetScrollPos().cy, list->GetScrollStepSize());
}

TEST_F(ListScrollTest, APressOnTheTrackScrollsOnePage)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    // Below the thumb, so it is a track press and moves by one view height of 40. Row 2 then
    // starts at 2 * 20 - 40 = 0.
    Send(list, UIEVENT_BUTTONDOWN, 95, 35);
    EXPECT_EQ(list->GetScrollPos().cy, 40);
    EXPECT_EQ(list->GetItemAt(2)->GetPos().top, 0) << "the rows moved with it";
    Send(list, UIEVENT_BUTTONUP, 95, 35);
    EXPECT_EQ(list->GetScrollPos().cy, 40);
}

TEST_F(ListScrollTest, DraggingTheThumbScrollsAndKeepsTheMouseUntilReleased)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    Send(list, UIEVENT_BUTTONDOWN, 95, 5);
    EXPECT_EQ(manager.GetCaptureControl(), list);
    // The thumb travels 28 px for 160 px of content.
    Send(list, UIEVENT_MOUSEMOVE, 95, 19);
    EXPECT_EQ(list->GetScrollPos().cy, 80);
    // Far past the end, so the position stops at the range limit of 160.
    Send(list, UIEVENT_MOUSEMOVE, 10, 300);
    EXPECT_EQ(list->GetScrollPos().cy, 160) << "the drag goes on outside the bar";
    Send(list, UIEVENT_BUTTONUP, 10, 300);
    EXPECT_EQ(manager.GetCaptureControl(), nullptr);
    Send(list, UIEVENT_MOUSEMOVE, 95, 5);
    EXPECT_EQ(list->GetScrollPos().cy, 160) << "moving after the release scrolls nothing";
}

TEST_F(ListScrollTest, ADisabledListIgnoresItsBar)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    list->SetEnabled(false);
    // The same press scrolls an enabled list by a page.
    Send(list, UIEVENT_BUTTONDOWN, 95, 35);
    EXPECT_EQ(list->GetScrollPos().cy, 0);
}

TEST_F(ListScrollTest, EnsureVisibleBringsRowsIntoViewBesideTheBar)
{
    CListUI* list = Build(TEN_ROWS);
    ASSERT_NE(list, nullptr);
    // Row 9 spans 180 to 200, so the least scroll that shows it puts its bottom at the view's
    // bottom, position 160.
    list->EnsureVisible(9);
    EXPECT_EQ(list->GetScrollPos().cy, 160);
    EXPECT_EQ(list->GetItemAt(9)->GetPos().bottom, 40);
    // Row 3 now lies above the view and is brought to its top edge, position 60.
    list->EnsureVisible(3);
    EXPECT_EQ(list->GetItemAt(3)->GetPos().top, 0);
    // At 60 the thumb starts near 60 * 28 / 160 = 10.5 and covers y 13. At position 0 it would end
    // before that, and at 160 it would begin below it.
    EXPECT_EQ(PaintAndSample(list, 95, 13), THUMB) << "the thumb stands for position 60";
}

}  // namespace
