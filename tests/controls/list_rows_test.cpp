/*
 * Builds a list with two combo-edit rows and a cloud-share row, sends events straight to the rows,
 * and checks the selection and the notifications that result. The combo-edit rows take their
 * content from a layout file in the skin folder, so the fixture writes that file before it builds
 * the list. Notifications raised while building are cleared, so each test sees only its own.
 */
#include <windows.h>

#include "panels/controls/cloud_share_list_item.h"
#include "panels/controls/combo_edit_container_element.h"
#include "tests/controls/controls_window.h"

namespace {

const char ROW_CONTENT[] =
    "<HorizontalLayout><Label name=\"text1\"/><Label name=\"text2\"/><Edit name=\"delay_edit\"/></HorizontalLayout>";

class ComboEditRows : public ControlsWindow {
protected:
    // The folders are made from the outside in, because CreateDirectoryW creates a single level at
    // a time.
    void SetUp() override
    {
        ::CreateDirectoryW(m_skin.File(L"XML").c_str(), nullptr);
        ::CreateDirectoryW(m_skin.File(L"XML\\CustomControlXML").c_str(), nullptr);
        ASSERT_TRUE(WriteBytes(m_skin.File(COMBO_EDIT_ELEMENT_LAYOUT), ROW_CONTENT));
        // Ctrl-click needs multiselect to keep more than one row selected. Only row0 lacks the
        // menu attribute, which makes it the row that must stay silent on a context menu event.
        Build(L"<List name=\"list\" multiselect=\"true\">"
              L"<CComboEditContainerElementUI name=\"row0\" height=\"30\"/>"
              L"<CComboEditContainerElementUI name=\"row1\" height=\"30\" menu=\"true\"/>"
              L"<CCloudShareListItemUI name=\"share\" height=\"30\" menu=\"true\"/>"
              L"</List>",
              RECT{0, 0, 200, 120});
        list = Find<CListUI>(L"list");
        row0 = Find<CComboEditContainerElementUI>(L"row0");
        row1 = Find<CComboEditContainerElementUI>(L"row1");
        ASSERT_NE(row1, nullptr);
        m_recorder.Clear();
    }

    void Raise(CControlUI* row, int type, WORD keys = 0, TCHAR key = 0, WPARAM wParam = 0)
    {
        // The point is the same for every row; the control that receives the event decides which
        // row acts, not the position.
        TEventUI event = MouseEvent(type, 10, 10);
        event.wKeyState = keys;
        event.chKey = key;
        event.wParam = wParam;
        row->Event(event);
    }

    CListUI* list = nullptr;
    CComboEditContainerElementUI* row0 = nullptr;
    CComboEditContainerElementUI* row1 = nullptr;
};

TEST_F(ComboEditRows, EachRowIsBuiltFromItsSubLayout)
{
    for (CComboEditContainerElementUI* row : {row0, row1}) {
        // The count is 1 because the row's only direct child is the sub-layout's root, which holds
        // the two labels and the edit.
        EXPECT_EQ(row->GetCount(), 1);
        EXPECT_NE(row->GetText1(), nullptr);
        EXPECT_NE(row->GetText2(), nullptr);
        EXPECT_NE(row->GetDelayEdit(), nullptr);
        EXPECT_EQ(row->GetInterface(L"ComboEditContainerElement"), row);
    }
}

TEST_F(ComboEditRows, AClickSelectsTheRowAloneAndCtrlClickTogglesItInTheSelection)
{
    Raise(row0, UIEVENT_BUTTONDOWN);
    Raise(row1, UIEVENT_BUTTONDOWN, MK_CONTROL);
    EXPECT_TRUE(row0->IsSelected());
    EXPECT_TRUE(row1->IsSelected());
    Raise(row1, UIEVENT_BUTTONDOWN, MK_CONTROL);
    EXPECT_TRUE(row0->IsSelected());
    EXPECT_FALSE(row1->IsSelected());
    // Puts row1 back into the selection, so that the plain click after it has a second row to
    // clear.
    Raise(row1, UIEVENT_BUTTONDOWN, MK_CONTROL);
    Raise(row0, UIEVENT_BUTTONDOWN);
    EXPECT_TRUE(row0->IsSelected());
    EXPECT_FALSE(row1->IsSelected());
    EXPECT_EQ(list->GetCurSel(), 0);
}

// Five events give five notifications, though not one each: Enter raises both itemactivate and
// return, in that order, and row0's context menu raises none.
TEST_F(ComboEditRows, ReleaseEnterTimerAndMenuRaiseTheirNotifications)
{
    Raise(row0, UIEVENT_BUTTONUP);
    Raise(row0, UIEVENT_KEYDOWN, 0, VK_RETURN);
    Raise(row0, UIEVENT_TIMER, 0, 0, 77);
    Raise(row0, UIEVENT_CONTEXTMENU);
    Raise(row1, UIEVENT_CONTEXTMENU);
    const std::vector<std::wstring> expected = {L"itemclick:row0", L"itemactivate:row0", L"return:row0",
                                                L"timer:row0", L"menu:row1"};
    EXPECT_EQ(m_recorder.Seen(), expected);
}

TEST_F(ComboEditRows, TheTimerNotificationCarriesTheTimersId)
{
    Raise(row0, UIEVENT_TIMER, 0, 0, 77);
    EXPECT_EQ(m_recorder.Last().wParam, 77u);
}

TEST_F(ComboEditRows, ADisabledRowNeitherSelectsNorNotifies)
{
    row0->SetEnabled(false);
    Raise(row0, UIEVENT_BUTTONDOWN);
    Raise(row0, UIEVENT_BUTTONUP);
    Raise(row0, UIEVENT_KEYDOWN, 0, VK_RETURN);
    EXPECT_FALSE(row0->IsSelected());
    EXPECT_TRUE(m_recorder.Seen().empty());
}

// The menu starts enabled through the layout attribute. Both requests go to the same row, so the
// single entry must come from the first.
TEST_F(ComboEditRows, ACloudShareRowRaisesMenuOnlyWithItsMenuEnabled)
{
    CControlUI* share = Find<CControlUI>(L"share");
    Raise(share, UIEVENT_CONTEXTMENU);
    share->SetContextMenuUsed(false);
    Raise(share, UIEVENT_CONTEXTMENU);
    const std::vector<std::wstring> expected = {L"menu:share"};
    EXPECT_EQ(m_recorder.Seen(), expected);
}

}  // namespace
