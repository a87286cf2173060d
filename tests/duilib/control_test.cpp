/*
 * Builds small windows from XML and checks how their controls lay out, react to events and notify.
 * The BuiltWindow fixture creates the controls, attaches them to a paint manager and lays them
 * out. A test then finds controls by name, sends them events or calls setters, and compares their
 * state with the notifications gathered by a recorder on the same manager. Build has to run first,
 * since lookups go through the attached tree. The plain tests at the end cover attribute parsing
 * and observer broadcasts, which need no window.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"

namespace {

// Fills only the type, point and wParam; the other fields stay as TEventUI leaves them.
TEventUI MouseEvent(int type, int x, int y, WPARAM wParam = 0)
{
    TEventUI event;
    event.Type = type;
    event.ptMouse = POINT{x, y};
    event.wParam = wParam;
    return event;
}

class BuiltWindow : public ::testing::Test {
protected:
    // Must return void, because ASSERT_TRUE leaves the function with a bare return. Positions come
    // from UpdateLayout, so tests that read GetPos or hit-test a point depend on the client
    // rectangle given here.
    void Build(LPCTSTR xml, RECT client)
    {
        CDialogBuilder builder;
        ASSERT_TRUE(m_manager.AttachDialog(builder.Create(xml, nullptr, nullptr, &m_manager)));
        m_manager.UpdateLayout(client);
    }
    // The cast is unchecked, so T has to be the class the XML tag creates or a base of it.
    // CControlUI is enough where only position or visibility is read.
    template <class T>
    T* Find(LPCTSTR name)
    {
        return static_cast<T*>(m_manager.FindControl(name));
    }
    // Hands the event straight to the named control, with no hit test. A test can therefore
    // deliver a move or release whose point lies outside the control, as happens while the mouse
    // is captured. The name must exist, as the result is dereferenced at once.
    void Send(LPCTSTR name, TEventUI event) { m_manager.FindControl(name)->Event(event); }

    // Declared before the recorder, which takes it by reference, so the manager is constructed
    // first and destroyed last.
    CPaintManagerUI m_manager;
    RecordingNotifier m_recorder{m_manager};
};

TEST_F(BuiltWindow, DisablingALayoutMakesItsDescendantsInertWithoutTouchingTheirFlags)
{
    Build(L"<VerticalLayout name=\"root\"><HorizontalLayout name=\"matrix\">"
          L"<Button name=\"on\"/><Button name=\"off\" enabled=\"false\"/></HorizontalLayout></VerticalLayout>",
          RECT{0, 0, 100, 100});
    auto* matrix = Find<CContainerUI>(L"matrix");
    matrix->SetEnabled(false);
    // The enabled state takes the parents into account: this button keeps its own flag, yet
    // reports disabled while matrix is.
    EXPECT_FALSE(Find<CButtonUI>(L"on")->IsEnabled());
    EXPECT_TRUE(Find<CButtonUI>(L"on")->IsOwnEnabled());
    // Activate goes by the effective state, so it refuses here and raises no click; the empty
    // recorder at the end confirms it.
    EXPECT_FALSE(Find<CButtonUI>(L"on")->Activate());
    matrix->SetEnabled(true);
    EXPECT_TRUE(Find<CButtonUI>(L"on")->IsEnabled());
    // This button was disabled by its own attribute, so enabling the parent must not switch it on.
    EXPECT_FALSE(Find<CButtonUI>(L"off")->IsEnabled());
    EXPECT_TRUE(m_recorder.Seen().empty());
}

TEST_F(BuiltWindow, HidingALayoutHidesItsDescendantsUntilShownAgain)
{
    Build(L"<VerticalLayout name=\"root\"><VerticalLayout name=\"panel\"><Label name=\"inner\"/>"
          L"<Label name=\"hidden\" visible=\"false\"/></VerticalLayout></VerticalLayout>",
          RECT{0, 0, 100, 100});
    Find<CControlUI>(L"panel")->SetVisible(false);
    EXPECT_FALSE(Find<CControlUI>(L"inner")->IsVisible());
    EXPECT_TRUE(Find<CControlUI>(L"inner")->IsOwnVisible());
    Find<CControlUI>(L"panel")->SetVisible(true);
    EXPECT_TRUE(Find<CControlUI>(L"inner")->IsVisible());
    // Showing panel again brings back only what panel had hidden; this label's own flag is still
    // off.
    EXPECT_FALSE(Find<CControlUI>(L"hidden")->IsVisible());
}

TEST_F(BuiltWindow, LayoutsShareSpaceAfterFixedSizes)
{
    Build(L"<VerticalLayout name=\"root\" inset=\"10,10,10,10\" childpadding=\"5\">"
          L" <Control name=\"top\" height=\"30\"/>"
          L" <HorizontalLayout name=\"row\" childvalign=\"vcenter\">"
          L"  <Control name=\"left\" width=\"40\" height=\"20\"/><Control name=\"rest\" padding=\"5,0,0,0\"/>"
          L"  <Control name=\"floating\" float=\"true\" pos=\"3,4,13,14\"/>"
          L" </HorizontalLayout>"
          L" <Control name=\"bottom\"/>"
          L"</VerticalLayout>",
          RECT{0, 0, 200, 185});
    struct Expected {
        const wchar_t* name;
        RECT rect;
    };
    // 185 - 20 inset - 30 fixed - 2 * 5 padding leaves 125, halved among the two others.
    const Expected cases[] = {
        {L"top", {10, 10, 190, 40}},       {L"row", {10, 45, 190, 107}},      {L"bottom", {10, 112, 190, 174}},
        {L"left", {10, 66, 50, 86}},       {L"rest", {55, 45, 190, 107}},     {L"floating", {13, 49, 23, 59}},
    };
    // The halves of 125 round down to 62, so row spans 45 to 107 and bottom ends at 174, one pixel
    // short of the inset edge at 175. Inside row, left is centred: 45 + (62 - 20) / 2 = 66. rest
    // starts at 50 + 5 = 55 because of its padding. floating takes no share of the width; its pos
    // is measured from row's corner at 10,45, which gives 13,49.
    for (const Expected& expected : cases) {
        const RECT& got = Find<CControlUI>(expected.name)->GetPos();
        EXPECT_EQ(got.left, expected.rect.left) << expected.name;
        EXPECT_EQ(got.top, expected.rect.top) << expected.name;
        EXPECT_EQ(got.right, expected.rect.right) << expected.name;
        EXPECT_EQ(got.bottom, expected.rect.bottom) << expected.name;
    }
    // The point lies in both row and floating, and the inner control wins. Once row stops offering
    // its children to the mouse, row itself is returned.
    EXPECT_EQ(m_manager.FindControl(POINT{15, 55}), Find<CControlUI>(L"floating"));
    EXPECT_EQ(m_manager.FindControl(POINT{100, 20}), Find<CControlUI>(L"top"));
    Find<CContainerUI>(L"row")->SetMouseChildEnabled(false);
    EXPECT_EQ(m_manager.FindControl(POINT{15, 55}), Find<CControlUI>(L"row"));
    // A point outside the root gives null rather than the root.
    EXPECT_EQ(m_manager.FindControl(POINT{500, 500}), nullptr);
}

TEST_F(BuiltWindow, TabLayoutShowsOnlyTheSelectedPage)
{
    Build(L"<TabLayout name=\"tabs\"><Control name=\"p0\"/><Control name=\"p1\"/><Control name=\"p2\"/></TabLayout>",
          RECT{0, 0, 50, 50});
    auto* tabs = Find<CTabLayoutUI>(L"tabs");
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_TRUE(tabs->SelectItem(2));
    EXPECT_FALSE(Find<CControlUI>(L"p0")->IsVisible());
    EXPECT_TRUE(Find<CControlUI>(L"p2")->IsVisible());
    // An index past the last page is refused and leaves the selection alone.
    EXPECT_FALSE(tabs->SelectItem(3));
    EXPECT_EQ(tabs->GetCurSel(), 2);
    // Removing a page before the selected one moves the index from 2 to 1, so the same page, p2,
    // stays shown.
    tabs->RemoveAt(0);
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_TRUE(Find<CControlUI>(L"p2")->IsVisible());
}

TEST_F(BuiltWindow, OptionsBoundToATabShowTheirPage)
{
    Build(L"<VerticalLayout><TabLayout name=\"device_switch\"><Control name=\"p0\"/><Control name=\"p1\"/></TabLayout>"
          L"<Option name=\"first\" group=\"devices\" bindtablayoutname=\"device_switch\" bindtabindex=\"0\"/>"
          L"<Option name=\"second\" group=\"devices\"/></VerticalLayout>",
          RECT{0, 0, 100, 100});
    auto* second = Find<COptionUI>(L"second");
    // first is bound by attributes and second by setters; both ways must lead to the same tab
    // layout.
    second->BindTabLayoutName(L"device_switch");
    second->BindTabIndex(1);
    second->Selected(true);
    EXPECT_EQ(Find<CTabLayoutUI>(L"device_switch")->GetCurSel(), 1);
    // The click point is taken from the laid-out position, one pixel inside the corner, so press
    // and release both fall within the option.
    const RECT& at = Find<COptionUI>(L"first")->GetPos();
    Send(L"first", MouseEvent(UIEVENT_BUTTONDOWN, at.left + 1, at.top + 1));
    Send(L"first", MouseEvent(UIEVENT_BUTTONUP, at.left + 1, at.top + 1));
    EXPECT_TRUE(Find<COptionUI>(L"first")->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(Find<CTabLayoutUI>(L"device_switch")->GetCurSel(), 0);
    // Only the click is recorded. Selecting second from code adds nothing, nor does its losing the
    // selection to first through their shared group.
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"selectchanged:first"}));
}

TEST_F(BuiltWindow, ButtonsClickOnlyWhenReleasedInside)
{
    Build(L"<VerticalLayout><Button name=\"b\" height=\"20\"/><Control/></VerticalLayout>", RECT{0, 0, 100, 100});
    auto* button = Find<CButtonUI>(L"b");
    Send(L"b", MouseEvent(UIEVENT_MOUSEENTER, 5, 5));
    EXPECT_TRUE(button->GetButtonState() & UISTATE_HOT);
    Send(L"b", MouseEvent(UIEVENT_BUTTONDOWN, 5, 5));
    EXPECT_TRUE(button->GetButtonState() & UISTATE_CAPTURED);
    // Moving off the button while it is held drops the pushed state. The release at y 50, below
    // the 20 pixel high button, then ends the press without a click.
    Send(L"b", MouseEvent(UIEVENT_MOUSEMOVE, 5, 50));
    EXPECT_FALSE(button->GetButtonState() & UISTATE_PUSHED);
    Send(L"b", MouseEvent(UIEVENT_BUTTONUP, 5, 50));
    EXPECT_TRUE(m_recorder.Seen().empty());
    // Press and release may be at different points as long as both fall inside.
    Send(L"b", MouseEvent(UIEVENT_BUTTONDOWN, 5, 5));
    Send(L"b", MouseEvent(UIEVENT_BUTTONUP, 6, 6));
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"click:b"}));
    // The press is over by now, so leaving clears the hot bit and no state bit remains.
    Send(L"b", MouseEvent(UIEVENT_MOUSELEAVE, 200, 200));
    EXPECT_EQ(button->GetButtonState(), 0u);
}

TEST_F(BuiltWindow, SlidersNotifyTheUsersMovesOnly)
{
    // The thumb has no width and the slider is 101 pixels wide, so x runs from 0 to 100 and
    // matches the value one to one: x 50 gives 50.
    Build(L"<VerticalLayout><Slider name=\"s\" height=\"10\" max=\"100\" thumbsize=\"0,10\"/><Control/></VerticalLayout>",
          RECT{0, 0, 101, 100});
    auto* slider = Find<CSliderUI>(L"s");
    slider->SetValue(30);
    EXPECT_TRUE(m_recorder.Seen().empty());
    // Values beyond the range are clamped, so 500 becomes the maximum of 100.
    slider->SetValue(500);
    EXPECT_EQ(slider->GetValue(), 100);
    Send(L"s", MouseEvent(UIEVENT_BUTTONDOWN, 20, 5));
    Send(L"s", MouseEvent(UIEVENT_MOUSEMOVE, 50, 5));
    Send(L"s", MouseEvent(UIEVENT_BUTTONUP, 50, 5));
    EXPECT_EQ(slider->GetValue(), 50);
    // The press already moves the thumb and raises movevaluechanged once, and the move raises it
    // again; valuechanged comes once, on release.
    EXPECT_EQ(m_recorder.Seen(),
              (std::vector<std::wstring>{L"movevaluechanged:s", L"movevaluechanged:s", L"valuechanged:s"}));
    m_recorder.Clear();
    slider->SetEnabled(false);
    Send(L"s", MouseEvent(UIEVENT_BUTTONDOWN, 80, 5));
    EXPECT_EQ(slider->GetValue(), 50);
    EXPECT_TRUE(m_recorder.Seen().empty());
}

TEST_F(BuiltWindow, ASliderShowsItsHotAndPushedThumbsWhereItHasThem)
{
    Build(L"<VerticalLayout><Slider name=\"s\" height=\"10\" max=\"100\" thumbsize=\"0,10\" thumbimage=\"t.png\""
          L" thumbhotimage=\"hot.png\" thumbpushedimage=\"pushed.png\"/><Slider name=\"plain\" height=\"10\""
          L" thumbimage=\"t.png\"/></VerticalLayout>",
          RECT{0, 0, 101, 100});
    auto* slider = Find<CSliderUI>(L"s");
    EXPECT_EQ(slider->GetShownThumbImage(), L"t.png");
    Send(L"s", MouseEvent(UIEVENT_MOUSEENTER, 20, 5));
    EXPECT_EQ(slider->GetShownThumbImage(), L"hot.png");
    Send(L"s", MouseEvent(UIEVENT_BUTTONDOWN, 20, 5));
    // Pushed takes precedence over hot while the button is down. The release goes back to hot
    // because the pointer has not left the slider.
    EXPECT_EQ(slider->GetShownThumbImage(), L"pushed.png");
    Send(L"s", MouseEvent(UIEVENT_BUTTONUP, 20, 5));
    EXPECT_EQ(slider->GetShownThumbImage(), L"hot.png");
    Send(L"s", MouseEvent(UIEVENT_MOUSELEAVE, 200, 5));
    EXPECT_EQ(slider->GetShownThumbImage(), L"t.png");

    // This slider names no hot or pushed image, so it keeps the normal thumb in both states.
    auto* plain = Find<CSliderUI>(L"plain");
    Send(L"plain", MouseEvent(UIEVENT_MOUSEENTER, 20, 15));
    Send(L"plain", MouseEvent(UIEVENT_BUTTONDOWN, 20, 15));
    EXPECT_EQ(plain->GetShownThumbImage(), L"t.png");
}

TEST_F(BuiltWindow, EditsFilterTypedTextAndHoldNumbersOnFocusLoss)
{
    Build(L"<VerticalLayout><Edit name=\"delay\" numberonly=\"true\" maxchar=\"5\"/><Edit name=\"other\"/></VerticalLayout>",
          RECT{0, 0, 100, 100});
    auto* delay = Find<CEditUI>(L"delay");
    delay->SetMaxValue(65535);
    delay->SetMinValue(0);
    delay->SetText(L"12");
    EXPECT_TRUE(m_recorder.Seen().empty());
    // A letter makes a numberonly edit reject the whole typed text and keep the old one. Text that
    // is merely too long is accepted and cut to maxchar: 9999999 becomes 99999.
    EXPECT_FALSE(delay->ApplyTypedText(L"12a"));
    EXPECT_EQ(delay->GetText(), L"12");
    EXPECT_TRUE(delay->ApplyTypedText(L"9999999"));
    EXPECT_EQ(delay->GetText(), L"99999");
    delay->SetFocus();
    // The range is not applied while typing, so 99999 stands until the focus moves on and is then
    // clamped to 65535.
    Find<CEditUI>(L"other")->SetFocus();
    EXPECT_EQ(delay->GetText(), L"65535");
    // Clamping on focus loss adds no second textchanged, and the old control's killfocus comes
    // before the new one's setfocus.
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"textchanged:delay", L"setfocus:delay", L"killfocus:delay",
                                                            L"setfocus:other"}));
    m_recorder.Clear();
    TEventUI enter;
    enter.Type = UIEVENT_KEYDOWN;
    enter.chKey = VK_RETURN;
    Find<CEditUI>(L"other")->Event(enter);
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"return:other"}));
    // The end of the selection is clamped to the text length, which is 5 for 65535.
    delay->SetSel(1, 99);
    EXPECT_EQ(delay->GetSelStart(), 1);
    EXPECT_EQ(delay->GetSelEnd(), 5);
}

TEST_F(BuiltWindow, PalettePicksRaiseColorChanged)
{
    Build(L"<VerticalLayout><ColorPalette name=\"p\"/></VerticalLayout>", RECT{0, 0, 101, 101});
    auto* palette = Find<CColorPaletteUI>(L"p");
    palette->SetSelectColor(0xFF123456);
    EXPECT_TRUE(m_recorder.Seen().empty());
    // The top left pixel is pure red. With 101 pixels of height, y 100 below is the last row,
    // where the colour has run down to black.
    Send(L"p", MouseEvent(UIEVENT_BUTTONDOWN, 0, 0));
    Send(L"p", MouseEvent(UIEVENT_BUTTONUP, 0, 0));
    EXPECT_EQ(palette->GetSelectColor(), 0xFFFF0000u);
    EXPECT_EQ(palette->ColorAt(POINT{0, 100}), 0xFF000000u);
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"colorchanged:p"}));
}

TEST_F(BuiltWindow, SeparatorDragResizesTheLayout)
{
    Build(L"<VerticalLayout><VerticalLayout name=\"panel\" height=\"50\" sepheight=\"4\"/><Control/></VerticalLayout>",
          RECT{0, 0, 100, 200});
    auto* panel = Find<CVerticalLayoutUI>(L"panel");
    // The separator is the bottom 4 pixels of the 50 pixel high panel, so y 48 falls on it and y
    // 10 does not. Dragging from 48 to 68 adds 20 to the fixed height.
    Send(L"panel", MouseEvent(UIEVENT_BUTTONDOWN, 10, 48));
    EXPECT_TRUE(panel->IsSeparatorCaptured());
    Send(L"panel", MouseEvent(UIEVENT_MOUSEMOVE, 10, 68));
    Send(L"panel", MouseEvent(UIEVENT_BUTTONUP, 10, 68));
    EXPECT_FALSE(panel->IsSeparatorCaptured());
    EXPECT_EQ(panel->GetFixedHeight(), 70);
    Send(L"panel", MouseEvent(UIEVENT_BUTTONDOWN, 10, 10));
    EXPECT_FALSE(panel->IsSeparatorCaptured());
}

TEST_F(BuiltWindow, ContextMenuRaisesMenuOnlyWhenUsed)
{
    Build(L"<VerticalLayout><Control name=\"plain\"/><Control name=\"menu\" menu=\"true\"/></VerticalLayout>",
          RECT{0, 0, 100, 100});
    Send(L"plain", MouseEvent(UIEVENT_CONTEXTMENU, 1, 1));
    // The last argument is a wParam that has to reach the notification unchanged.
    Send(L"menu", MouseEvent(UIEVENT_CONTEXTMENU, 1, 60, 5));
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"menu:menu"}));
    EXPECT_EQ(m_recorder.Last().wParam, 5u);
}

TEST(ValuesTest, AttributeValuesParseAsLayoutsWriteThem)
{
    EXPECT_EQ(ParseColor(L"#FF112233"), 0xFF112233u);
    // Six digits leave out alpha, which is then taken as FF; eight digits keep the alpha they
    // give.
    EXPECT_EQ(ParseColor(L"#112233"), 0xFF112233u);
    EXPECT_EQ(ParseColor(L"0x00444444"), 0x00444444u);
    // A missing fourth number reads as 0.
    EXPECT_EQ(ParseRect(L"1,2,3").bottom, 0);
    EXPECT_EQ(ParseSize(L"7,8").cy, 8);
    EXPECT_TRUE(ParseBool(L"TRUE"));
    EXPECT_FALSE(ParseBool(L"1"));
    EXPECT_EQ(ParseTextAlign(L"vcenter center", 0), static_cast<UINT>(DT_VCENTER | DT_CENTER));
    // Both quote styles and repeated spaces between pairs are accepted, and a quoted value keeps
    // its inner space.
    AttributeList list = ParseAttributeList(L"a=\"1\" b='two words'  c=\"\"");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].second, L"two words");
    EXPECT_EQ(list[2].first, L"c");
    EXPECT_TRUE(RectsOverlap(RECT{0, 0, 10, 10}, RECT{9, 9, 20, 20}));
    // Right and bottom edges are exclusive, so rectangles that merely meet at x 10 do not overlap.
    EXPECT_FALSE(RectsOverlap(RECT{0, 0, 10, 10}, RECT{10, 0, 20, 10}));
}

struct SkinChange {
    int flag;
    DWORD color;
};

// Keeps the colour of each change it receives, so a test can tell which broadcasts reached it.
class SkinReceiver : public ReceiverImpl<int, SkinChange> {
public:
    int Receive(SkinChange change) override
    {
        colors.push_back(change.color);
        return 0;
    }
    std::vector<DWORD> colors;
};

TEST(ObserverTest, BroadcastsReachReceiversInJoinOrderUntilTheyLeave)
{
    ObserverImpl<int, SkinChange> observer;
    SkinReceiver first;
    SkinReceiver second;
    observer.AddReceiver(&first);
    // A null receiver has to be ignored, or the broadcast below would call through it.
    observer.AddReceiver(nullptr);
    observer.AddReceiver(&second);
    observer.Broadcast(SkinChange{1, 0xFF112233});
    // The receiver leaves from its own side without naming the observer, so joining must have told
    // it whom it joined.
    second.RemoveObserver();
    observer.Broadcast(SkinChange{1, 0xFF445566});
    EXPECT_EQ(first.colors, (std::vector<DWORD>{0xFF112233, 0xFF445566}));
    EXPECT_EQ(second.colors, (std::vector<DWORD>{0xFF112233}));
}

}  // namespace
