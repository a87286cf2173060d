/*
 * Builds a 200 by 200 panel from a layout string, sends it mouse events, and checks which keys the
 * drag band selects, what the panel notifies and what it paints. SetUp lays out the panel and
 * caches a pointer to it; Drag then feeds it a press, a move and a release, and MarkAll puts the
 * keys into a known state beforehand. Results are read from the keys' select flags and from the
 * inherited recorder, whose entries pair an event with its sender's name.
 */
#include <string>
#include <vector>

#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "tests/controls/controls_window.h"

namespace {

using Seen = std::vector<std::wstring>;

// Two keys directly in the panel, one key inside a row of the panel (not
// the panel's own child) and the panel's separator along its bottom edge.
const wchar_t PANEL_LAYOUT[] =
    L"<CSelectPanelUI name=\"panel\" sepheight=\"10\">"
    L"<CDeviceKeyButtonUI name=\"near\" float=\"true\" pos=\"20,20,40,40\"/>"
    L"<CDeviceKeyButtonUI name=\"far\" float=\"true\" pos=\"120,120,140,140\"/>"
    L"<HorizontalLayout name=\"row\" float=\"true\" pos=\"60,20,100,40\">"
    L"<CDeviceKeyButtonUI name=\"nested\"/></HorizontalLayout>"
    L"</CSelectPanelUI>";

class SelectPanelTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        Build(PANEL_LAYOUT, RECT{0, 0, 200, 200});
        panel = Find<CSelectPanelUI>(L"panel");
        ASSERT_NE(panel, nullptr);
    }

    CDeviceKeyButtonUI* Key(LPCTSTR name) { return Find<CDeviceKeyButtonUI>(name); }

    // The events are addressed to the panel by name, so a start point that lies over a key still
    // begins a band.
    void Drag(POINT from, POINT to)
    {
        Send(L"panel", UIEVENT_BUTTONDOWN, from.x, from.y);
        Send(L"panel", UIEVENT_MOUSEMOVE, to.x, to.y);
        Send(L"panel", UIEVENT_BUTTONUP, to.x, to.y);
    }

    // Marking the keys with 1 before a drag lets a test tell a key that the band cleared from one
    // that it never touched.
    void MarkAll(int flag)
    {
        for (LPCTSTR name : {L"near", L"far", L"nested"}) {
            Key(name)->SetBandSelected(flag);
        }
    }

    CSelectPanelUI* panel = nullptr;
};

TEST_F(SelectPanelTest, BandSelectsTheDirectKeysItOverlapsAndClearsTheRest)
{
    struct Case {
        const char* what;
        POINT from;
        POINT to;
        int nearFlag;
        int farFlag;
    };
    // Right and bottom edges are exclusive: a band from 0 to 20 stops short of the near key, which
    // begins at pixel 20, while one dragged from 21 back to 5 covers that pixel and selects the
    // key.
    const Case cases[] = {
        {"touching the near key's corner", {0, 0}, {20, 20}, 0, 0},
        {"touching its right edge", {40, 0}, {50, 60}, 0, 0},
        {"overlapping one pixel, dragged backwards", {21, 21}, {5, 5}, 1, 0},
        {"covering both", {10, 10}, {130, 130}, 1, 1},
        {"over the far key only", {150, 150}, {139, 139}, 0, 1},
    };
    for (const Case& c : cases) {
        MarkAll(1);
        m_recorder.Clear();
        Drag(c.from, c.to);
        EXPECT_EQ(Key(L"near")->GetSelectFlag(), c.nearFlag) << c.what;
        EXPECT_EQ(Key(L"far")->GetSelectFlag(), c.farFlag) << c.what;
        EXPECT_EQ(Key(L"nested")->GetSelectFlag(), 1) << c.what << ": a key inside a row is never visited";
        EXPECT_EQ(m_recorder.Seen(), Seen{L"click_select_end:panel"}) << c.what;
    }
}

TEST_F(SelectPanelTest, KeyInsideARowIsLeftAloneEvenWhenTheBandCoversIt)
{
    // The band spans 50 to 110 across and 10 to 50 down, so it covers the whole row and starts
    // right of the near key's edge at 40. The end of the drag is notified even though no key was
    // selected.
    Drag(POINT{50, 10}, POINT{110, 50});
    EXPECT_EQ(Key(L"nested")->GetSelectFlag(), 0);
    EXPECT_EQ(Key(L"near")->GetSelectFlag(), 0);
    EXPECT_EQ(m_recorder.Seen(), Seen{L"click_select_end:panel"});
}

TEST_F(SelectPanelTest, BandRectangleSpansTheStartAndTheCurrentPoint)
{
    // The pointer moves left and down, so the band takes its left edge from the move and its top
    // edge from the press. No release is sent, because the band is read while the drag is still
    // going on.
    Send(L"panel", UIEVENT_BUTTONDOWN, 90, 30);
    Send(L"panel", UIEVENT_MOUSEMOVE, 10, 80);
    EXPECT_TRUE(panel->IsSelecting());
    const RECT band = panel->GetBandRect();
    EXPECT_EQ(band.left, 10);
    EXPECT_EQ(band.top, 30);
    EXPECT_EQ(band.right, 90);
    EXPECT_EQ(band.bottom, 80);
}

TEST_F(SelectPanelTest, PressAndReleaseWithoutMovingSelectsNothingAndRaisesNothing)
{
    MarkAll(1);
    Send(L"panel", UIEVENT_BUTTONDOWN, 30, 30);
    Send(L"panel", UIEVENT_BUTTONUP, 30, 30);
    EXPECT_EQ(Key(L"near")->GetSelectFlag(), 1);
    EXPECT_TRUE(m_recorder.Seen().empty());
}

TEST_F(SelectPanelTest, SeparatorDragReleasesWithoutSelecting)
{
    MarkAll(1);
    // With a separator height of 10 in a panel 200 high, y = 195 falls on the separator. As a
    // band, this drag would have cleared the far key.
    Drag(POINT{100, 195}, POINT{10, 10});
    EXPECT_EQ(Key(L"near")->GetSelectFlag(), 1);
    EXPECT_EQ(Key(L"far")->GetSelectFlag(), 1);
    EXPECT_TRUE(m_recorder.Seen().empty());
    EXPECT_FALSE(panel->IsSelecting());
    // The next drag selects as usual.
    Drag(POINT{10, 10}, POINT{30, 30});
    EXPECT_EQ(Key(L"near")->GetSelectFlag(), 1);
    // The far key dropping to 0 shows that a band ran again; the near key would be 1 either way.
    EXPECT_EQ(Key(L"far")->GetSelectFlag(), 0);
}

TEST_F(SelectPanelTest, DisabledPanelStartsNoBand)
{
    MarkAll(1);
    panel->SetEnabled(false);
    Drag(POINT{0, 0}, POINT{200, 200});
    EXPECT_EQ(Key(L"far")->GetSelectFlag(), 1);
    EXPECT_TRUE(m_recorder.Seen().empty());
}

TEST_F(SelectPanelTest, BandIsDrawnWhileTheDragLastsAndGoneAfterIt)
{
    // The band: a translucent accent over the panel with a solid accent edge.
    const uint32_t background = 0x000000;
    const uint32_t edge = 0xD2232A;
    Send(L"panel", UIEVENT_BUTTONDOWN, 60, 60);
    Send(L"panel", UIEVENT_MOUSEMOVE, 100, 110);
    TestCanvas during(200, 200, background);
    Paint(during, RECT{0, 0, 200, 200});
    EXPECT_EQ(during.Rgb(60, 60), edge);
    // The band is (60, 60, 100, 110) with exclusive right and bottom, so (99, 109) is its last
    // pixel and (101, 111) lies outside.
    EXPECT_EQ(during.Rgb(99, 109), edge);
    EXPECT_EQ(during.Rgb(80, 60), edge);
    const uint32_t inside = during.Rgb(80, 85);
    EXPECT_NE(inside, background);
    EXPECT_NE(inside, edge);
    EXPECT_EQ(during.Rgb(59, 59), background);
    EXPECT_EQ(during.Rgb(101, 111), background);

    Send(L"panel", UIEVENT_BUTTONUP, 100, 110);
    TestCanvas after(200, 200, background);
    Paint(after, RECT{0, 0, 200, 200});
    EXPECT_EQ(after.Rgb(60, 60), background);
    EXPECT_EQ(after.Rgb(80, 85), background);
}

}  // namespace
