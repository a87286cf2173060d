/*
 * Checks a button that shows a button-sized window of a larger picture and lets the mouse pan it.
 * Attributes choose the picture, and press, move and release events shift the source window, which
 * is read back as a rectangle, as the drawn image string and as pixels. Plain buttons without a
 * window serve to check the cursor attribute.
 */
#include <string>
#include <vector>

#include "panels/controls/hand_img_select_button.h"
#include "tests/controls/controls_window.h"

namespace {

using Seen = std::vector<std::wstring>;

const uint32_t GREY = 0x404040;

// RECT has no equality operator of its own, so the edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A 100 x 80 picture, red left of x 40 and blue from there, behind a
// 40 x 30 button at (10, 10).
class HandImgSelectButtonTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        MakeImage(L"pic.png", 100, 80, [](int x, int) { return x < 40 ? 0xFFFF0000u : 0xFF0000FFu; });
        // At 20 x 20 this picture fits within the 40 x 30 button in both directions, the case in
        // which no source window is needed.
        MakeImage(L"small.png", 20, 20, [](int, int) { return 0xFF00FF00u; });
        Build(L"<VerticalLayout><CHandImgSelectButtonUI name=\"pic\" float=\"true\" pos=\"10,10,50,40\""
              L" handimage=\"pic.png\"/></VerticalLayout>",
              RECT{0, 0, 200, 200});
        pic = Find<CHandImgSelectButtonUI>(L"pic");
        ASSERT_NE(pic, nullptr);
    }

    CHandImgSelectButtonUI* pic = nullptr;
};

TEST_F(HandImgSelectButtonTest, LargePictureShowsTheButtonSizedWindowFromItsTopLeft)
{
    EXPECT_EQ(pic->GetDrawnImage(), L"file='pic.png' source='0,0,40,30'");
}

TEST_F(HandImgSelectButtonTest, PictureNoLargerThanTheButtonIsDrawnWhole)
{
    pic->SetAttribute(L"handimage", L"small.png");
    EXPECT_EQ(pic->GetDrawnImage(), L"small.png");
}

// A name that cannot be loaded must leave both the old name and the old source window in force.
TEST_F(HandImgSelectButtonTest, MissingPictureChangesNothing)
{
    pic->SetAttribute(L"handimage", L"missing.png");
    EXPECT_EQ(pic->GetHandImage(), L"pic.png");
    EXPECT_EQ(pic->GetDrawnImage(), L"file='pic.png' source='0,0,40,30'");
}

TEST_F(HandImgSelectButtonTest, DraggingMovesTheWindowOppositeTheMouseAndStopsAtTheEdges)
{
    struct Step {
        POINT mouse;
        RECT source;
    };
    // Each move counts from the previous mouse position, not from the press. The left edge is held
    // between 0 and 100 - 40 = 60, the top between 0 and 80 - 30 = 50. Movement past an edge is
    // not saved up: after the stop at 60, going from -90 back to -60 moves the window at once, to
    // 30.
    const Step steps[] = {
        {{20, 20}, {10, 0, 50, 30}},    // 10 left: the picture follows, the window goes right
        {{-60, 20}, {60, 0, 100, 30}},  // 80 more: stops at the right edge, width kept
        {{-90, 20}, {60, 0, 100, 30}},  // already at the edge
        {{-60, 20}, {30, 0, 70, 30}},   // 30 right
        {{40, 20}, {0, 0, 40, 30}},     // 100 right: stops at the left edge
        {{40, -80}, {0, 50, 40, 80}},   // 100 up: stops at the bottom edge
        {{40, -60}, {0, 30, 40, 60}},   // 20 down
    };
    Send(L"pic", UIEVENT_BUTTONDOWN, 30, 20);
    for (const Step& step : steps) {
        Send(L"pic", UIEVENT_MOUSEMOVE, step.mouse.x, step.mouse.y);
        const RECT source = pic->GetSourceWindow();
        EXPECT_TRUE(SameRect(source, step.source))
            << "after " << step.mouse.x << "," << step.mouse.y << ": " << source.left << "," << source.top << ","
            << source.right << "," << source.bottom;
    }
    EXPECT_EQ(pic->GetDrawnImage(), L"file='pic.png' source='0,30,40,60'");
    Send(L"pic", UIEVENT_BUTTONUP, 40, -60);
    // A move after the release must not pan, which shows that the release ended the drag.
    Send(L"pic", UIEVENT_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(SameRect(pic->GetSourceWindow(), RECT{0, 30, 40, 60})) << "released: the picture stays";
    EXPECT_TRUE(m_recorder.Seen().empty()) << "no click";
}

TEST_F(HandImgSelectButtonTest, DisabledButtonDoesNotPan)
{
    pic->SetEnabled(false);
    Send(L"pic", UIEVENT_BUTTONDOWN, 30, 20);
    Send(L"pic", UIEVENT_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(SameRect(pic->GetSourceWindow(), RECT{0, 0, 40, 30}));
}

// Dragging 30 to the left moves the source to x 30 to 69. Canvas x 45 is 35 into the button, so it
// shows picture x 35, red, before the drag and x 65, blue, after it. Canvas x 15 shows x 35
// afterwards, still red, and x 55 lies outside the button.
TEST_F(HandImgSelectButtonTest, DraggedPictureIsDrawnFromTheMovedWindow)
{
    TestCanvas before(60, 60, GREY);
    Paint(before, RECT{0, 0, 60, 60});
    EXPECT_EQ(before.Rgb(45, 20), 0xFF0000u);
    Send(L"pic", UIEVENT_BUTTONDOWN, 30, 20);
    Send(L"pic", UIEVENT_MOUSEMOVE, 0, 20);
    TestCanvas after(60, 60, GREY);
    Paint(after, RECT{0, 0, 60, 60});
    EXPECT_EQ(after.Rgb(15, 20), 0xFF0000u);
    EXPECT_EQ(after.Rgb(45, 20), 0x0000FFu);
    EXPECT_EQ(after.Rgb(55, 20), GREY);
}

TEST_F(HandImgSelectButtonTest, EnterAndLeaveAreReportedWhileEnabled)
{
    Send(L"pic", UIEVENT_MOUSEENTER, 20, 20);
    Send(L"pic", UIEVENT_MOUSELEAVE, 60, 60);
    pic->SetEnabled(false);
    Send(L"pic", UIEVENT_MOUSEENTER, 20, 20);
    EXPECT_EQ(m_recorder.Seen(), (Seen{L"msenter:pic", L"msleave:pic"}));
}

// The IDC constants are resource numbers typed as string pointers, so they are cast to the integer
// GetCursor returns. A few names are in mixed or upper case to show that case is ignored.
TEST(CursorNames, EachOfTheFourteenNamesSelectsItsSystemCursorWhateverTheCase)
{
    struct Named {
        const wchar_t* name;
        LPCTSTR cursor;
    };
    const Named names[] = {
        {L"arrow", IDC_ARROW},       {L"IBEAM", IDC_IBEAM},       {L"wait", IDC_WAIT},
        {L"cross", IDC_CROSS},       {L"UpArrow", IDC_UPARROW},   {L"size", IDC_SIZE},
        {L"icon", IDC_ICON},         {L"sizenwse", IDC_SIZENWSE}, {L"sizenesw", IDC_SIZENESW},
        {L"sizewe", IDC_SIZEWE},     {L"sizens", IDC_SIZENS},     {L"sizeall", IDC_SIZEALL},
        {L"no", IDC_NO},             {L"Hand", IDC_HAND},
    };
    for (const Named& named : names) {
        CHandImgSelectButtonUI button;
        button.SetAttribute(L"cursor", named.name);
        EXPECT_EQ(button.GetCursor(), reinterpret_cast<ULONG_PTR>(named.cursor)) << named.name;
    }
}

TEST(CursorNames, UnknownNameLeavesTheCursorAsItWas)
{
    CHandImgSelectButtonUI button;
    // A known cursor is set first, so that a fall back to some default would be noticed.
    button.SetAttribute(L"cursor", L"hand");
    button.SetAttribute(L"cursor", L"pointer");
    EXPECT_EQ(button.GetCursor(), reinterpret_cast<ULONG_PTR>(IDC_HAND));
}

}  // namespace
