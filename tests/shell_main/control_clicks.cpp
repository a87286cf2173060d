/*
 * Operates the main window's controls through clicks at screen places instead of calling their
 * methods. ClickControl waits for a usable position, and PickComboItem builds on it to open the
 * list before clicking in the list's own window.
 */
#include "tests/shell_main/control_clicks.h"

#include <gtest/gtest.h>

#include "tests/shell_main/window_clicks.h"
#include "tests/support/wait_for.h"

namespace {

constexpr int LIST_ROW_HEIGHT = 30;
constexpr wchar_t DROP_LIST_CLASS[] = L"QorantComboDropWnd";

}  // namespace

void ClickControl(CMainWnd& window, CControlUI* control)
{
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        // Layout and painting run from messages, so each try handles them before looking at the
        // position.
        Pump();
        ::UpdateWindow(window.GetHWND());
        const RECT place = control->GetPos();
        return control->IsVisible() && place.right > place.left && place.bottom > place.top;
    })) << control->GetName().GetData();
    ClickAt(window.GetHWND(), CentreOf(control->GetPos()));
}

void PickComboItem(CMainWnd& window, CComboUI* combo, int item)
{
    ASSERT_NE(combo, nullptr);
    int row = 0;
    for (int before = 0; before < item; ++before) {
        // With item 0 hidden, item 2 is in row 1, and the click lands at 1 * 30 + 15 = 45 before
        // scaling.
        row += combo->GetItemAt(before)->IsVisible() ? 1 : 0;
    }
    ClickControl(window, combo);
    // The list of this window's combo: another program's list may be open
    // on the same desktop.
    HWND list = FindThreadWindow(DROP_LIST_CLASS);
    ASSERT_NE(list, nullptr);
    ClickAt(list, POINT{20, window.GetPaintManager().Scale(row * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2)});
    ASSERT_EQ(FindThreadWindow(DROP_LIST_CLASS), nullptr) << "the list closes on a choice";
    ASSERT_EQ(combo->GetCurSel(), item);
    Pump();
}
