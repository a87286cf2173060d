// Mouse steps chosen from the action menu or the move buttons, inserted
// after the selected row.

#include "panels/macro/macro_control.h"

#include <cwchar>

#include "device_link/text_utils.h"
#include "panels/key_tables/mouse_tables.h"

namespace {

// The X-button numbers the forward and back buttons report.
constexpr unsigned FORWARD_X_BUTTON = 2;
constexpr unsigned BACK_X_BUTTON = 1;
constexpr long LARGEST_MOVE_AMOUNT = 255;

// The edits holding the amount of a move, by direction (left, right, up, down).
const wchar_t* const MOVE_AMOUNT_EDITS[] = {
    L"mouse_x_left_edit",
    L"mouse_x_right_edit",
    L"mouse_y_up_edit",
    L"mouse_y_down_edit",
};
constexpr int MOVE_DIRECTION_COUNT = 4;

// The mouse table row of a message with its parameter (for the X buttons 0
// forward and 1 back; for a move the direction); -1 when none.
int InsertedMouseRow(UINT message, int parameter)
{
    if (message == WM_MOUSEMOVE) {
        return parameter >= 0 && parameter < MOVE_DIRECTION_COUNT ? MouseRowMoveLeft + parameter : -1;
    }
    if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP) {
        if (parameter != 0 && parameter != 1) {
            return -1;
        }
        return FindMouseRowByMessage(message, parameter == 0 ? FORWARD_X_BUTTON : BACK_X_BUTTON);
    }
    return FindMouseRowByMessage(message, 0);
}

// A move amount is one byte on the device: what the edit holds, kept within it.
int MoveAmount(CControlUI* edit)
{
    const long typed = edit != nullptr ? std::wcstol(edit->GetText().GetData(), nullptr, 10) : 0;
    return static_cast<int>(typed < 0 ? 0 : (typed > LARGEST_MOVE_AMOUNT ? LARGEST_MOVE_AMOUNT : typed));
}

}  // namespace

void CMacroControlUI::InsertMouseAction(UINT message, int parameter)
{
    CListUI* actions = ActionList();
    const int row = InsertedMouseRow(message, parameter);
    MouseMacroEvent event = {};
    if (actions == nullptr || !MouseRowMacroEvent(row, event)) {
        return;
    }
    if (message == WM_MOUSEMOVE) {
        event.button = MoveAmount(FindChild(MOVE_AMOUNT_EDITS[parameter]));
    }
    CDuiString delay;
    delay.Format(L"%d", m_fixedDelay);
    Json::Value step;
    step["Action"] = event.down ? "down" : "up";
    step["Button"] = event.button;
    step["Type"] = event.type;
    step["Delay"] = WideToUtf8(delay.GetData());

    const int selected = actions->GetCurSel() < 0 ? 0 : actions->GetCurSel();
    const int count = actions->GetCount();
    actions->SelectItem(-1, false, false);
    actions->AddAt(CreateMacroActionRow(step, m_pManager), count == 0 ? 0 : selected + 1);
    actions->SelectItem(-1, false, false);
    actions->SelectItem(selected + 1, true, false);
    actions->LineDown();
}

void CMacroControlUI::InsertLeftButtonDown()
{
    InsertMouseAction(WM_LBUTTONDOWN, 0);
}

void CMacroControlUI::InsertLeftButtonUp()
{
    InsertMouseAction(WM_LBUTTONUP, 0);
}

void CMacroControlUI::InsertRightButtonDown()
{
    InsertMouseAction(WM_RBUTTONDOWN, 0);
}

void CMacroControlUI::InsertRightButtonUp()
{
    InsertMouseAction(WM_RBUTTONUP, 0);
}

void CMacroControlUI::InsertMiddleButtonDown()
{
    InsertMouseAction(WM_MBUTTONDOWN, 0);
}

void CMacroControlUI::InsertMiddleButtonUp()
{
    InsertMouseAction(WM_MBUTTONUP, 0);
}

void CMacroControlUI::InsertForwardButtonDown()
{
    InsertMouseAction(WM_XBUTTONDOWN, 0);
}

void CMacroControlUI::InsertForwardButtonUp()
{
    InsertMouseAction(WM_XBUTTONUP, 0);
}

void CMacroControlUI::InsertBackButtonDown()
{
    InsertMouseAction(WM_XBUTTONDOWN, 1);
}

void CMacroControlUI::InsertBackButtonUp()
{
    InsertMouseAction(WM_XBUTTONUP, 1);
}

void CMacroControlUI::InsertMouseMoveX(bool left)
{
    InsertMouseAction(WM_MOUSEMOVE, left ? 0 : 1);
}

void CMacroControlUI::InsertMouseMoveY(bool up)
{
    InsertMouseAction(WM_MOUSEMOVE, up ? 2 : 3);
}
