/*
 * Sends mouse events straight to a button that carries an extra picture, and checks the
 * notifications it raises, its hot state and where the picture is painted. The fixture writes the
 * picture before building the layout that names it.
 */
#include <string>
#include <vector>

#include "panels/controls/hand_img_button.h"
#include "tests/controls/controls_window.h"

namespace {

using Seen = std::vector<std::wstring>;

const uint32_t GREY = 0x404040;

class HandImgButtonTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        MakeImage(L"hand.png", 10, 10, [](int, int) { return 0xFFFF0000u; });
        Build(L"<VerticalLayout><CHandImgButtonUI name=\"hand\" float=\"true\" pos=\"20,20,60,60\""
              L" HandImage=\"file='hand.png' dest='5,5,15,15'\"/></VerticalLayout>",
              RECT{0, 0, 80, 80});
        hand = Find<CHandImgButtonUI>(L"hand");
        ASSERT_NE(hand, nullptr);
    }

    CHandImgButtonUI* hand = nullptr;
};

TEST_F(HandImgButtonTest, EnterAndLeaveAreReportedAndAReleaseInsideClicks)
{
    Send(L"hand", UIEVENT_MOUSEENTER, 30, 30);
    EXPECT_TRUE(hand->GetButtonState() & UISTATE_HOT);
    Send(L"hand", UIEVENT_BUTTONDOWN, 30, 30);
    Send(L"hand", UIEVENT_BUTTONUP, 30, 30);
    Send(L"hand", UIEVENT_MOUSELEAVE, 70, 70);
    EXPECT_FALSE(hand->GetButtonState() & UISTATE_HOT);
    EXPECT_EQ(m_recorder.Seen(), (Seen{L"msenter:hand", L"click:hand", L"msleave:hand"}));
}

// The same four events as in the enabled case, so the silence comes from the button's own check of
// its enabled state.
TEST_F(HandImgButtonTest, DisabledButtonReportsNothing)
{
    hand->SetEnabled(false);
    Send(L"hand", UIEVENT_MOUSEENTER, 30, 30);
    Send(L"hand", UIEVENT_BUTTONDOWN, 30, 30);
    Send(L"hand", UIEVENT_BUTTONUP, 30, 30);
    Send(L"hand", UIEVENT_MOUSELEAVE, 70, 70);
    EXPECT_TRUE(m_recorder.Seen().empty());
}

// The dest 5,5,15,15 is offset by the button's corner (20, 20), so red fills 25 to 34 on both
// axes. The two grey points lie inside the button, just before and just after it.
TEST_F(HandImgButtonTest, HandImageIsDrawnAtItsDestRelativeToTheButton)
{
    TestCanvas canvas(80, 80, GREY);
    Paint(canvas, RECT{0, 0, 80, 80});
    EXPECT_EQ(canvas.Rgb(27, 27), 0xFF0000u);
    EXPECT_EQ(canvas.Rgb(22, 22), GREY);
    EXPECT_EQ(canvas.Rgb(37, 37), GREY);
}

}  // namespace
