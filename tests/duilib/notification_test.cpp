/*
 * Drives a small dialog from code and compares the notifications it raises with exact ordered
 * lists, since silence counts as much as an event. Calls on controls go through the paint manager
 * to the recorder, which hears them as "type:sender" strings that the tests read back and clear
 * between steps. The later tests leave the recorder aside: one feeds messages by hand to a handler
 * map, another sends them through the manager to a window pump that first offers them to a page
 * pump. Each fixture test builds its own control tree, so selection and focus start fresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/duilib/duilib.h"
#include "tests/support/recording_notifier.h"

namespace {

// Names double as the expected senders in the recorded strings. Item c2 is hidden but still
// occupies index 2 of the combo, "alone" has no group while a and b share one, and the three list
// rows give indexes 0 to 2.
const wchar_t* const LAYOUT =
    L"<VerticalLayout name=\"root\">"
    L" <Combo name=\"combo\"><ListLabelElement name=\"c0\"/><ListLabelElement name=\"c1\"/>"
    L"  <ListLabelElement name=\"c2\" visible=\"false\"/></Combo>"
    L" <Option name=\"alone\"/>"
    L" <Option name=\"a\" group=\"dir\"/><Option name=\"b\" group=\"dir\"/>"
    L" <List name=\"list\"><ListLabelElement name=\"r0\"/><ListLabelElement name=\"r1\"/>"
    L"  <ListContainerElement name=\"r2\"/></List>"
    L" <Button name=\"button\"/><Edit name=\"edit\"/>"
    L"</VerticalLayout>";

class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDialogBuilder builder;
        ASSERT_TRUE(m_manager.AttachDialog(builder.Create(LAYOUT, nullptr, nullptr, &m_manager)));
    }

    template <class T>
    T* Find(LPCTSTR name)
    {
        // The cast is unchecked, so T must match the element that LAYOUT declares under this name.
        return static_cast<T*>(m_manager.FindControl(name));
    }

    // Must stay declared before the recorder, whose initializer takes a reference to it; members
    // are built in declaration order and destroyed in reverse.
    CPaintManagerUI m_manager;
    RecordingNotifier m_recorder{m_manager};
};

// Declared early because the case functions take a reference to the fixture that is defined below
// them.
class SelectionNotifications;

struct SelectionCase {
    const char* what;
    // May be null when the case starts from the fresh tree; what it raises is discarded.
    std::function<void(SelectionNotifications&)> setup;
    std::function<void(SelectionNotifications&)> operation;
    // Full contents in order, so an empty list asserts that the operation raised nothing.
    std::vector<std::wstring> expected;
};

// Widens Find from protected to public: the case lambdas reach it through a plain reference to
// this class, which protected access would not allow from the test's own derived class.
class SelectionNotifications : public NotificationTest {
public:
    using NotificationTest::Find;
    CComboUI* Combo() { return Find<CComboUI>(L"combo"); }
    CListUI* List() { return Find<CListUI>(L"list"); }
    COptionUI* Option(LPCTSTR name) { return Find<COptionUI>(name); }
    void Run(const SelectionCase& test)
    {
        if (test.setup) {
            test.setup(*this);
        }
        // Drops whatever the setup step raised, so that only the operation is compared. Without it
        // "option activate" style cases with a setup would also report their preparation.
        m_recorder.Clear();
        test.operation(*this);
        EXPECT_EQ(m_recorder.Seen(), test.expected) << test.what;
    }
};

TEST_F(SelectionNotifications, CodeSelectionsNotifyOnlyWhereTheContractSays)
{
    using Self = SelectionNotifications;
    // Each row is a label, an optional setup, the operation and the expected strings. Silent rows
    // show the limits: selecting combo index 1 when it is already selected raises nothing, and
    // neither does index 3, because the valid indexes are 0 to 2. Hidden index 2 does notify.
    // Selecting option b after a reports only b, though a is cleared too.
    const SelectionCase cases[] = {
        {"combo select without notify", nullptr, [](Self& t) { t.Combo()->SelectItem(1, false, false); }, {}},
        {"combo select with notify", nullptr, [](Self& t) { t.Combo()->SelectItem(1, false, true); }, {L"itemselect:combo"}},
        {"combo SelectItem1 with notify", nullptr, [](Self& t) { t.Combo()->SelectItem1(0, false, true); }, {L"itemselect:combo"}},
        {"combo reselect is silent", [](Self& t) { t.Combo()->SelectItem(1); },
         [](Self& t) { t.Combo()->SelectItem(1, false, true); }, {}},
        {"combo hidden item keeps its index", nullptr, [](Self& t) { t.Combo()->SelectItem(2, false, true); },
         {L"itemselect:combo"}},
        {"combo past the end", nullptr, [](Self& t) { t.Combo()->SelectItem(3, false, true); }, {}},
        {"option without notify", nullptr, [](Self& t) { t.Option(L"alone")->Selected(true); }, {}},
        {"option with notify", nullptr, [](Self& t) { t.Option(L"alone")->Selected(true, true); },
         {L"selectchanged:alone"}},
        {"option same state", [](Self& t) { t.Option(L"alone")->Selected(true); },
         [](Self& t) { t.Option(L"alone")->Selected(true, true); }, {}},
        {"option activate", nullptr, [](Self& t) { t.Option(L"alone")->Activate(); }, {L"selectchanged:alone"}},
        {"group option clears its sibling silently", [](Self& t) { t.Option(L"a")->Selected(true); },
         [](Self& t) { t.Option(L"b")->Selected(true, true); }, {L"selectchanged:b"}},
        {"list select from code", nullptr, [](Self& t) { t.List()->SelectItem(1); }, {L"itemselect:list"}},
        {"list reselect is silent", [](Self& t) { t.List()->SelectItem(1); }, [](Self& t) { t.List()->SelectItem(1); }, {}},
        {"list clear is silent", [](Self& t) { t.List()->SelectItem(1); }, [](Self& t) { t.List()->SelectItem(-1); }, {}},
        {"list select activate raises no itemactivate", nullptr, [](Self& t) { t.List()->SelectItemActivate(2); },
         {L"setfocus:r2", L"itemselect:list"}},
        {"list remove selected then select 0", [](Self& t) { t.List()->SelectItem(0); },
         [](Self& t) {
             // Row r1 moves to index 0 once r0 is gone. The removal has to forget the old
             // selection as well: if index 0 still counted as selected, the next call would be a
             // silent reselect and the expected itemselect would not come.
             t.List()->RemoveAt(0);
             t.List()->SelectItem(0);
         },
         {L"itemselect:list"}},
        {"row activate", nullptr, [](Self& t) { t.List()->GetItemAt(2)->Activate(); }, {L"itemactivate:r2"}},
        {"button activate", nullptr, [](Self& t) { t.Find<CButtonUI>(L"button")->Activate(); }, {L"click:button"}},
        {"disabled button activate", [](Self& t) { t.Find<CButtonUI>(L"button")->SetEnabled(false); },
         [](Self& t) { t.Find<CButtonUI>(L"button")->Activate(); }, {}},
    };
    for (const SelectionCase& test : cases) {
        // The framework has already called this once for the whole test. Calling it again attaches
        // a newly built tree, so a selection or disabled state left by one case cannot turn the
        // next into a reselect.
        SetUp();
        Run(test);
    }
}

TEST_F(NotificationTest, ItemSelectCarriesNewAndOldIndex)
{
    auto* list = Find<CListUI>(L"list");
    list->SelectItem(2);
    list->SelectItem(0);
    // wParam holds the new index and lParam the previous one: going from row 2 to row 0 gives 0
    // and 2.
    EXPECT_EQ(m_recorder.Last().wParam, 0u);
    EXPECT_EQ(m_recorder.Last().lParam, 2);
    EXPECT_EQ(m_recorder.Last().pSender, list);
}

TEST_F(NotificationTest, FocusMovesRaiseKillFocusBeforeSetFocus)
{
    auto* edit = Find<CEditUI>(L"edit");
    auto* list = Find<CListUI>(L"list");
    edit->SetFocus();
    EXPECT_TRUE(edit->IsFocused());
    // The second argument also moves the focus to the row; the plain SelectItem(1) in the
    // selection table raises no setfocus.
    list->SelectItem(1, true);
    // The old holder is told before the new one, and the selection is reported only after the
    // focus has settled.
    std::vector<std::wstring> expected = {L"setfocus:edit", L"killfocus:edit", L"setfocus:r1", L"itemselect:list"};
    EXPECT_EQ(m_recorder.Seen(), expected);
    EXPECT_FALSE(edit->IsFocused());
    EXPECT_EQ(m_manager.GetFocus(), list->GetItemAt(1));

    // Hiding or deleting the focused control loses the focus.
    m_recorder.Clear();
    list->GetItemAt(1)->SetVisible(false);
    EXPECT_EQ(m_manager.GetFocus(), nullptr);
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"killfocus:r1"}));
    // Focus is given back first so that the removal below acts on the focused control.
    edit->SetFocus();
    static_cast<CContainerUI*>(m_manager.GetRoot())->Remove(edit);
    EXPECT_EQ(m_manager.GetFocus(), nullptr);
}

TEST_F(NotificationTest, DisabledControlsLoseAndDoNotTakeTheFocus)
{
    auto* edit = Find<CEditUI>(L"edit");
    edit->SetFocus();
    // Disabling the parent is enough to take the focus from a child whose own state was not
    // touched.
    m_manager.GetRoot()->SetEnabled(false);
    EXPECT_EQ(m_manager.GetFocus(), nullptr);
    EXPECT_EQ(m_recorder.Seen(), (std::vector<std::wstring>{L"setfocus:edit", L"killfocus:edit"}));
    m_recorder.Clear();
    // With its parent disabled, the edit refuses the focus and nothing is raised, not even a
    // setfocus and killfocus pair.
    edit->SetFocus();
    EXPECT_EQ(m_manager.GetFocus(), nullptr);
    EXPECT_TRUE(m_recorder.Seen().empty());
}

TEST_F(NotificationTest, NotifiersAddedTwiceHearOnceAndRemovedOnesHearNothing)
{
    // The recorder registered itself when it was constructed, so this second registration is
    // refused and the click below is heard once.
    EXPECT_FALSE(m_manager.AddNotifier(&m_recorder));
    RecordingNotifier second(m_manager);
    Find<CButtonUI>(L"button")->Activate();
    EXPECT_EQ(m_recorder.Seen().size(), 1u);
    EXPECT_EQ(second.Seen().size(), 1u);
    EXPECT_TRUE(m_manager.RemoveNotifier(&second));
    Find<CButtonUI>(L"button")->Activate();
    // Still 1 after the second click, because the notifier was removed between the two.
    EXPECT_EQ(second.Seen().size(), 1u);
}

class Window {
public:
    Window()
    {
        // Registers a click entry bound to the sender "ok" and a general one for other senders; On
        // returns the map, which allows the chaining.
        m_map.On(DUI_MSGTYPE_CLICK, L"ok", &Window::OnOk).On(DUI_MSGTYPE_CLICK, &Window::OnAnyClick);
    }
    bool Handle(TNotifyUI& msg) { return m_map.Dispatch(*this, msg); }
    void OnOk(TNotifyUI&) { handled.push_back(L"ok"); }
    void OnAnyClick(TNotifyUI& msg) { handled.push_back(L"any:" + msg.pSender->GetName().Str()); }
    std::vector<std::wstring> handled;

private:
    CNotifyMap<Window> m_map;
};

// A message goes to one entry only: the click from "ok" runs OnOk and not OnAnyClick as well. The
// "other" click falls through to the general entry, and a type with no entry makes Dispatch return
// false.
TEST(NotifyMapTest, SenderEntriesComeBeforeTypeEntries)
{
    CButtonUI ok;
    ok.SetName(L"ok");
    CButtonUI other;
    other.SetName(L"other");
    Window window;
    TNotifyUI msg;
    msg.sType = DUI_MSGTYPE_CLICK;
    msg.pSender = &ok;
    EXPECT_TRUE(window.Handle(msg));
    msg.pSender = &other;
    EXPECT_TRUE(window.Handle(msg));
    msg.sType = DUI_MSGTYPE_SELECTCHANGED;
    EXPECT_FALSE(window.Handle(msg));
    EXPECT_EQ(window.handled, (std::vector<std::wstring>{L"ok", L"any:other"}));
}

// A window's pump with a page pump under the virtual window "page": the
// page answers clicks only.
class PagePump : public CNotifyPump {
public:
    PagePump() { m_map.On(DUI_MSGTYPE_CLICK, &PagePump::OnClick); }
    std::vector<std::wstring> handled;

protected:
    bool DispatchMessageMap(TNotifyUI& msg) override { return m_map.Dispatch(*this, msg); }

private:
    void OnClick(TNotifyUI& msg) { handled.push_back(L"page:" + msg.sType.Str()); }
    CNotifyMap<PagePump> m_map;
};

class WindowPump : public CNotifyPump, public INotifyUI {
public:
    WindowPump() { m_map.On(DUI_MSGTYPE_CLICK, &WindowPump::Record).On(DUI_MSGTYPE_ITEMACTIVATE, &WindowPump::Record); }
    // Entry point from the manager. NotifyPump looks for a pump registered under the sender's
    // virtual window and uses this object's own map when that pump has no entry for the message.
    void Notify(TNotifyUI& msg) override { NotifyPump(msg); }
    std::vector<std::wstring> handled;

protected:
    bool DispatchMessageMap(TNotifyUI& msg) override { return m_map.Dispatch(*this, msg); }

private:
    void Record(TNotifyUI& msg) { handled.push_back(L"window:" + msg.sType.Str()); }
    CNotifyMap<WindowPump> m_map;
};

TEST(NotifyPumpTest, APartMarkedWithAVirtualWindowIsHeardByItsPumpFirst)
{
    CPaintManagerUI manager;
    CDialogBuilder builder;
    ASSERT_TRUE(manager.AttachDialog(builder.Create(
        L"<VerticalLayout><HorizontalLayout virtualwnd=\"page\"><VerticalLayout><Button name=\"inner\"/>"
        L"</VerticalLayout></HorizontalLayout><Button name=\"outer\"/></VerticalLayout>",
        nullptr, nullptr, &manager)));
    PagePump page;
    WindowPump window;
    manager.AddNotifier(&window);
    EXPECT_TRUE(window.AddVirtualWnd(L"page", &page));
    // A name can be registered once, so a repeat returns false.
    EXPECT_FALSE(window.AddVirtualWnd(L"page", &page));

    CControlUI* inner = manager.FindControl(L"inner");
    CControlUI* outer = manager.FindControl(L"outer");
    // The button carries no mark itself; it takes the name from the layout two levels up.
    EXPECT_EQ(inner->GetVirtualWnd(), L"page");
    EXPECT_TRUE(outer->GetVirtualWnd().IsEmpty());
    manager.SendNotify(inner, DUI_MSGTYPE_CLICK);
    // The page has no itemactivate entry, so this one passes on to the window, while the click
    // before it stops at the page.
    manager.SendNotify(inner, DUI_MSGTYPE_ITEMACTIVATE);
    manager.SendNotify(outer, DUI_MSGTYPE_CLICK);
    EXPECT_EQ(page.handled, (std::vector<std::wstring>{L"page:click"}));
    EXPECT_EQ(window.handled, (std::vector<std::wstring>{L"window:itemactivate", L"window:click"}));

    EXPECT_TRUE(window.RemoveVirtualWnd(L"page"));
    EXPECT_FALSE(window.RemoveVirtualWnd(L"page"));
    // With the page unregistered, the same click now reaches the window even though the control
    // keeps its mark.
    manager.SendNotify(inner, DUI_MSGTYPE_CLICK);
    EXPECT_EQ(page.handled.size(), 1u);
    EXPECT_EQ(window.handled.back(), L"window:click");
    // The window is destroyed before the manager, being declared later, so it is unregistered
    // while both exist.
    manager.RemoveNotifier(&window);
}

}  // namespace
