#pragma once
// What a user does to a control of the main window in the end-to-end tests:
// a click once the control is shown and placed, and a pick in a combo's
// drop-down list.

#include "platform/duilib/duilib.h"
#include "shell/main_wnd.h"

// A click at the centre of the control, once it is shown and placed.
void ClickControl(CMainWnd& window, CControlUI* control);
// Opens the combo's list and clicks the item's row (hidden items take no
// row); the combo then shows that item.
void PickComboItem(CMainWnd& window, CComboUI* combo, int item);
