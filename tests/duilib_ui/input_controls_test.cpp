/*
 * Tests the controls that open windows of their own: the edit with its native box, the combo with
 * its drop-down and the menus. Input is sent straight to those windows, and the results are read
 * from the control and from the notifications the shared window records. Menus answer by a posted
 * message instead, so their tests pump messages until the answer has come and the menu window is
 * gone. Changes to the shared window, or to the process-wide resource path, are put back by the
 * test that makes them.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/duilib_ui/skin_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

namespace {

// The native or pop-up window of our process with the class name.
HWND FindOurWindow(const wchar_t* className)
{
    return ::FindWindowExW(nullptr, nullptr, className, nullptr);
}

// Brings the shared window to a known state before each test: the click on the plain area ends an
// edit left active, the pump delivers what is still queued, and the record of notifications is
// emptied last, so that nothing from before counts.
class InputControlsTest : public SharedWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(s_window, nullptr);
        Window().Click(150, 150);
        PumpMessages();
        Window().Clear();
    }
};

TEST_F(InputControlsTest, TypingIntoAnEditChangesItsTextAndRaisesTextChanged)
{
    auto* edit = static_cast<CEditUI*>(Window().Find(L"edit"));
    edit->SetText(L"");
    POINT centre = Window().CentreOf(L"edit");
    Window().Click(centre.x, centre.y);
    EXPECT_TRUE(Window().Saw(L"setfocus:edit"));
    // The native box exists only while the edit has the focus: the click above creates it, and the
    // click on the plain area below destroys it.
    HWND box = edit->GetNativeWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(::GetParent(box), Window().GetHWND());
    for (wchar_t typed : std::wstring(L"ab7")) {
        ::SendMessageW(box, WM_CHAR, typed, 1);
    }
    // Read while the box is still open, so each typed character must reach the control at once and
    // not only when the focus leaves.
    EXPECT_EQ(edit->GetText(), L"ab7");
    EXPECT_TRUE(Window().Saw(L"textchanged:edit"));
    Window().Click(150, 150);
    EXPECT_TRUE(Window().Saw(L"killfocus:edit"));
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_FALSE(::IsWindow(box));
}

// Sends a letter and a digit to a number-only edit and expects only the digit to arrive, in the
// control's text as well as in the native box.
TEST_F(InputControlsTest, ANumberOnlyEditKeepsWhatItAccepts)
{
    auto* edit = static_cast<CEditUI*>(Window().Find(L"edit"));
    edit->SetText(L"12");
    edit->SetNumberOnly(true);
    POINT centre = Window().CentreOf(L"edit");
    Window().Click(centre.x, centre.y);
    HWND box = edit->GetNativeWindow();
    ASSERT_NE(box, nullptr);
    ::SendMessageW(box, EM_SETSEL, 2, 2);
    ::SendMessageW(box, WM_CHAR, L'x', 1);
    ::SendMessageW(box, WM_CHAR, L'3', 1);
    EXPECT_EQ(edit->GetText(), L"123");
    // The box is read separately from the control, because a refused letter could be kept out of
    // one and still show in the other.
    wchar_t shown[16] = {};
    ::GetWindowTextW(box, shown, 16);
    EXPECT_STREQ(shown, L"123");
    // The edit belongs to the shared window, so the setting is taken back for the tests that
    // follow.
    edit->SetNumberOnly(false);
}

TEST_F(InputControlsTest, TheNativeEditFollowsItsControlWhenTheLayoutChanges)
{
    // The button stands left of the edit in the same row, so narrowing it from 100 to 60 moves the
    // edit. The new layout is worked out with the repaint, which UpdateWindow forces before the
    // positions are read.
    auto* edit = static_cast<CEditUI*>(Window().Find(L"edit"));
    CControlUI* button = Window().Find(L"btn");
    POINT centre = Window().CentreOf(L"edit");
    Window().Click(centre.x, centre.y);
    HWND box = edit->GetNativeWindow();
    ASSERT_NE(box, nullptr);
    button->SetFixedWidth(60);
    ::UpdateWindow(Window());
    EXPECT_EQ(edit->GetPos().left, 60);
    RECT boxRect = {};
    ::GetWindowRect(box, &boxRect);
    ::MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&boxRect), 2);
    // The box sits one pixel inside its control on either side: with the control at 60 to 160, it
    // spans 61 to 159. Both are compared in client coordinates, which is why the screen rectangle
    // was mapped.
    EXPECT_EQ(boxRect.left, edit->GetPos().left + 1);
    EXPECT_EQ(boxRect.right, edit->GetPos().right - 1);
    button->SetFixedWidth(100);
    ::UpdateWindow(Window());
}

// The row's stops are the button, the edit and the combo. The first Tab goes to the native box,
// which has the keyboard while the edit is active; the second goes to the main window, as the box
// is gone by then, and wraps round to the button.
TEST_F(InputControlsTest, TabMovesTheFocusOnFromTheNativeEdit)
{
    auto* edit = static_cast<CEditUI*>(Window().Find(L"edit"));
    POINT centre = Window().CentreOf(L"edit");
    Window().Click(centre.x, centre.y);
    HWND box = edit->GetNativeWindow();
    ASSERT_NE(box, nullptr);
    ::SendMessageW(box, WM_KEYDOWN, VK_TAB, 1);
    PumpMessages();
    EXPECT_TRUE(Window().Saw(L"killfocus:edit"));
    EXPECT_TRUE(Window().Saw(L"setfocus:combo"));
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    Window().SendMessage(WM_KEYDOWN, VK_TAB, 1);
    EXPECT_EQ(Window().GetPaintManager().GetFocus(), Window().Find(L"btn")) << "round from the last stop";
}

TEST_F(InputControlsTest, EnterInTheEditRaisesReturn)
{
    POINT centre = Window().CentreOf(L"edit");
    Window().Click(centre.x, centre.y);
    HWND box = static_cast<CEditUI*>(Window().Find(L"edit"))->GetNativeWindow();
    ASSERT_NE(box, nullptr);
    ::SendMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(Window().Saw(L"return:edit"));
}

TEST_F(InputControlsTest, ChoosingInTheComboDropDownRaisesItemSelect)
{
    auto* combo = static_cast<CComboUI*>(Window().Find(L"combo"));
    // Starts from another row than the one chosen below, so the selection has to change for the
    // test to pass.
    combo->SelectItem(0, false, false);
    POINT centre = Window().CentreOf(L"combo");
    Window().Click(centre.x, centre.y);
    ASSERT_TRUE(combo->IsDroppedDown());
    HWND list = FindOurWindow(L"QorantComboDropWnd");
    ASSERT_NE(list, nullptr);
    RECT listRect = {};
    ::GetWindowRect(list, &listRect);
    // GetPos is in the window's client coordinates and GetWindowRect in screen ones, so the
    // combo's rectangle is mapped to the screen before the two are compared.
    RECT comboRect = combo->GetPos();
    ::MapWindowPoints(Window(), nullptr, reinterpret_cast<POINT*>(&comboRect), 2);
    EXPECT_EQ(listRect.top, comboRect.bottom) << "the list opens under the combo";
    // Rows are 20 px high: y 50 is in the third row ("two").
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(10, 50));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(10, 50));
    EXPECT_TRUE(Window().Saw(L"itemselect:combo"));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), L"two");
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_FALSE(combo->IsDroppedDown());
}

// Escape must leave the selection at row 1 and raise nothing. That also shows that the SelectItem
// call in the test raises no itemselect, since the record was emptied before it.
TEST_F(InputControlsTest, EscapeClosesTheDropDownWithoutChoosing)
{
    auto* combo = static_cast<CComboUI*>(Window().Find(L"combo"));
    combo->SelectItem(1, false, false);
    POINT centre = Window().CentreOf(L"combo");
    Window().Click(centre.x, centre.y);
    HWND list = FindOurWindow(L"QorantComboDropWnd");
    ASSERT_NE(list, nullptr);
    ::SendMessageW(list, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_FALSE(Window().Saw(L"itemselect:combo"));
}

// Takes the menu-click message the way the program's main window does.
class MenuOwner : public SkinWindow {
public:
    MenuOwner() : SkinWindow(DIALOG_LAYOUT) {}
    CDuiString clickedName;
    CDuiString clickedUserData;
    bool clickedChecked = false;

protected:
    // The message carries a pointer to a MenuCmd in wParam, and the receiver has to free it. The
    // fields are therefore copied before DeleteMenuCmd, as the record must not be read afterwards.
    // Other messages are marked as not handled, so that their normal processing goes on.
    LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) override
    {
        if (message != WM_MENUCLICK) {
            handled = FALSE;
            return 0;
        }
        auto* record = reinterpret_cast<MenuCmd*>(wParam);
        clickedName = record->name;
        clickedUserData = record->userData;
        clickedChecked = record->checked;
        CPaintManagerUI::DeleteMenuCmd(record);
        return 0;
    }
};

TEST_F(InputControlsTest, AMenuItemClickPostsTheMenuMessageWithItsRecord)
{
    TempFolder skin;
    ASSERT_TRUE(WriteBytes(skin.File(L"menu.xml"), R"(<Menu width="120">
  <MenuElement name="about_menu" text="About"/>
  <MenuElement name="exit" text="Exit" userdata="bye" height="40"/>
</Menu>)"));
    // The resource path is static and thus shared by the whole process. It points at the temporary
    // folder only while the menu loads its file.
    const CDuiString previousPath = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((skin.Path() + L"\\").c_str());
    // Declared before the menu, so it is destroyed after it; the menu is given the owner's paint
    // manager.
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateAt());
    owner.ShowAndPaint();
    CMenuWnd menu;
    ASSERT_TRUE(menu.Init(nullptr, L"menu.xml", POINT{50, 60}, &owner.GetPaintManager()));
    CPaintManagerUI::SetResourcePath(previousPath);
    RECT place = {};
    ::GetWindowRect(menu, &place);
    EXPECT_EQ(place.left, 50);
    EXPECT_EQ(place.top, 60);
    EXPECT_EQ(place.right - place.left, 120);
    // One pixel of border above and below, an item of the default height 30 and one of 40.
    EXPECT_EQ(place.bottom - place.top, 2 + 30 + 40);
    ::UpdateWindow(menu);
    // The second item spans y 31-71 of the menu.
    ::SendMessageW(menu, WM_MOUSEMOVE, 0, MAKELPARAM(60, 50));
    ::SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 50));
    ::SendMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(60, 50));
    // Waits for both effects, as the record arrives through the message queue and the menu window
    // must also have closed.
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return !owner.clickedName.IsEmpty() && !::IsWindow(menu);
    }));
    EXPECT_EQ(owner.clickedName, L"exit");
    EXPECT_EQ(owner.clickedUserData, L"bye");
    owner.HideAndDestroy();
}

// Does one full click on a menu at client coordinates. The pending paint is done first, so that a
// menu just opened has laid out its items before the mouse message looks for one.
void ClickMenu(HWND menu, int x, int y)
{
    ::UpdateWindow(menu);
    ::SendMessageW(menu, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ::SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

TEST_F(InputControlsTest, AMenuOpensItsSubmenuPassesOverSeparatorsAndFlipsTheMappedCheck)
{
    TempFolder skin;
    ASSERT_TRUE(WriteBytes(skin.File(L"menu.xml"), R"(<Menu width="120">
  <MenuElement name="more" text="More">
    <MenuElement name="deep" text="Deep"/>
    <MenuElement name="check" text="Check" userdata="c"/>
  </MenuElement>
  <MenuElement line="true"/>
  <MenuElement name="top" text="Top"/>
</Menu>)"));
    const CDuiString previousPath = CPaintManagerUI::GetResourcePath();
    // The path stays on the temporary folder until the submenu has opened, so that anything loaded
    // for it is still found there.
    CPaintManagerUI::SetResourcePath((skin.Path() + L"\\").c_str());
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateAt());
    owner.ShowAndPaint();
    // Holds the check states by item name. The menu gets a pointer to it, so it is declared first
    // and outlives the menu.
    std::map<CDuiString, bool> checks = {{L"check", false}};
    CMenuWnd menu;
    ASSERT_TRUE(menu.Init(nullptr, L"menu.xml", POINT{50, 60}, &owner.GetPaintManager(), &checks));
    RECT place = {};
    ::GetWindowRect(menu, &place);
    // Two items of 30 and a separator of 9 inside the border.
    EXPECT_EQ(place.bottom - place.top, 2 + 30 + 9 + 30);

    // The items span 1 to 31 and 40 to 70 with the separator between them, so y 35 hits the
    // separator. The pump delivers anything the click might have posted before the menu is checked
    // to be still open.
    ClickMenu(menu, 60, 35);
    PumpMessages();
    EXPECT_EQ(menu.GetSubMenu(), nullptr);
    EXPECT_TRUE(::IsWindow(menu));

    ClickMenu(menu, 60, 15);
    CMenuWnd* sub = menu.GetSubMenu();
    ASSERT_NE(sub, nullptr);
    CPaintManagerUI::SetResourcePath(previousPath);
    EXPECT_TRUE(::IsWindow(menu));
    RECT subPlace = {};
    ::GetWindowRect(*sub, &subPlace);
    // The submenu starts at the right edge of its parent item: the item's position within the menu
    // plus the menu's own left of 50.
    EXPECT_EQ(subPlace.left, 50 + menu.GetPaintManager().FindControl(L"more")->GetPos().right);
    EXPECT_EQ(subPlace.bottom - subPlace.top, 2 + 30 + 30);
    EXPECT_EQ(sub->GetPaintManager().FindControl(L"top"), nullptr);
    auto* check = static_cast<CMenuElementUI*>(sub->GetPaintManager().FindControl(L"check"));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->IsChecked());

    // The second item of the submenu spans 31 to 61, so y 45 clicks "check". The click flips its
    // state from false to true, both in the record and in the map, and closes both menus.
    ClickMenu(*sub, 60, 45);
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return !owner.clickedName.IsEmpty() && !::IsWindow(*sub) && !::IsWindow(menu);
    }));
    EXPECT_EQ(owner.clickedName, L"check");
    EXPECT_EQ(owner.clickedUserData, L"c");
    EXPECT_TRUE(owner.clickedChecked);
    EXPECT_TRUE(checks[L"check"]);
    owner.HideAndDestroy();
}

TEST_F(InputControlsTest, AMenuAlignedRightAndBottomEndsAtItsPoint)
{
    TempFolder skin;
    ASSERT_TRUE(WriteBytes(skin.File(L"menu.xml"), R"(<Menu width="100"><MenuElement name="a" text="A"/></Menu>)"));
    const CDuiString previousPath = CPaintManagerUI::GetResourcePath();
    CPaintManagerUI::SetResourcePath((skin.Path() + L"\\").c_str());
    CMenuWnd menu;
    // With these flags the point is the menu's lower right corner. At 100 wide and 2 + 30 high,
    // the menu spans 300 to 400 across and 268 to 300 down.
    ASSERT_TRUE(menu.Init(nullptr, L"menu.xml", POINT{400, 300}, &Window().GetPaintManager(), nullptr,
                          eMenuAlignment_Right | eMenuAlignment_Bottom));
    CPaintManagerUI::SetResourcePath(previousPath);
    RECT place = {};
    ::GetWindowRect(menu, &place);
    EXPECT_EQ(place.right, 400);
    EXPECT_EQ(place.bottom, 300);
    CMenuWnd::DestroyMenu();
    // Keeps the menu object alive until its window is gone.
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return !::IsWindow(menu);
    }));
}

}  // namespace
