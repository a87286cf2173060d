// The action rows of the selected macro: moves and deletes, the recording
// lock, the fixed delay and the scroll timer.

#include "panels/macro/macro_control.h"

#include <cwctype>

#include "platform/duilib/edit.h"
#include "platform/duilib/option.h"
#include "platform/duilib/paint_manager.h"

namespace {

// Rows past the moved one that a move up or down brings into view.
constexpr int ROWS_SHOWN_AFTER_UP = 5;
constexpr int ROWS_SHOWN_AFTER_DOWN = 7;

// Digits up to the first other character; none gives 0. Saturates instead of
// wrapping, so a long run of digits still reads as the longest delay.
unsigned long LeadingNumber(const CDuiString& text)
{
    // Stopping at the first value past the limit also keeps the multiplication from overflowing:
    // "70000" reaches 70000 and comes back as 65536. One past the longest delay, not the limit
    // itself, lets ReadFixedTime tell a too large entry from a stored 65535 and correct the edit.
    unsigned long value = 0;
    for (int index = 0; index < text.GetLength() && std::iswdigit(text[index]); ++index) {
        value = value * 10 + static_cast<unsigned long>(text[index] - L'0');
        if (value > MACRO_LONGEST_DELAY) {
            return MACRO_LONGEST_DELAY + 1ul;
        }
    }
    return value;
}

}  // namespace

// newIndex counts in the list as it is once the row is gone. With rows A, B, C and A selected, 1
// leaves B, C and then gives B, A, C. Returns the row's new index, or -1 with the list untouched
// when nothing is selected or the step cannot be read.
int CMacroControlUI::MoveSelectedAction(int newIndex, bool clearFirst)
{
    CListUI* actions = ActionList();
    const int selected = actions != nullptr ? actions->GetCurSel() : -1;
    Json::Value step;
    // The step must be read before RemoveAt, since the replacement row is built from it alone.
    if (selected < 0 || !ReadMacroRowStep(actions->GetItemAt(selected), step)) {
        return -1;
    }
    if (clearFirst) {
        actions->SelectItem(-1, false, false);
    }
    actions->RemoveAt(selected);
    CListContainerElementUI* row = CreateMacroActionRow(step, m_pManager);
    if (newIndex < 0 || newIndex > actions->GetCount()) {
        actions->Add(row);
    } else {
        actions->AddAt(row, newIndex);
    }
    const int placed = actions->GetItemIndex(row);
    actions->SelectItem(placed, false, false);
    return placed;
}

void CMacroControlUI::MoveActionToTop()
{
    CListUI* actions = ActionList();
    // An index of 0 is already the top and -1 means no selection, so both are left alone.
    if (actions != nullptr && actions->GetCurSel() > 0 && MoveSelectedAction(0, true) >= 0) {
        actions->HomeUp();
    }
}

void CMacroControlUI::MoveActionToBottom()
{
    CListUI* actions = ActionList();
    if (actions == nullptr) {
        return;
    }
    const int selected = actions->GetCurSel();
    if (selected >= 0 && selected != actions->GetCount() - 1 && MoveSelectedAction(-1, false) >= 0) {
        actions->EndDown();
    }
}

void CMacroControlUI::MoveActionUp()
{
    CListUI* actions = ActionList();
    if (actions == nullptr) {
        return;
    }
    const int selected = actions->GetCurSel();
    // Still right after the move, which takes one row out and puts one in.
    const int count = actions->GetCount();
    if (selected <= 0 || MoveSelectedAction(selected - 1, true) < 0) {
        return;
    }
    // Row 10 of 30 moves to 9 and row 15 is brought into view; with only 12 rows there is no row
    // 15, so the list scrolls to its end.
    if (selected + ROWS_SHOWN_AFTER_UP < count) {
        actions->EnsureVisible(selected + ROWS_SHOWN_AFTER_UP);
    } else {
        actions->EndDown();
    }
}

void CMacroControlUI::MoveActionDown()
{
    CListUI* actions = ActionList();
    if (actions == nullptr) {
        return;
    }
    const int selected = actions->GetCurSel();
    const int count = actions->GetCount();
    // The last row has nowhere to go; without this test it would be removed and rebuilt in the
    // same place.
    if (selected < 0 || selected == count - 1 || MoveSelectedAction(selected + 1, false) < 0) {
        return;
    }
    if (selected + ROWS_SHOWN_AFTER_DOWN < count) {
        actions->EnsureVisible(selected + ROWS_SHOWN_AFTER_DOWN);
    } else {
        actions->EndDown();
    }
}

void CMacroControlUI::DeleteSelectedAction()
{
    CListUI* actions = ActionList();
    if (actions != nullptr && actions->GetCurSel() >= 0) {
        actions->RemoveAt(actions->GetCurSel());
    }
}

void CMacroControlUI::DeleteAllActions()
{
    if (CListUI* actions = ActionList()) {
        actions->RemoveAll();
        actions->SelectItem(-1, false, false);
    }
}

// ---- Recording lock and fixed time ------------------------------------------

void CMacroControlUI::BeginRecord(int timeMode)
{
    m_MacroRedioTime = timeMode;
    // The first measured delay then counts from the start of recording, not from the last event of
    // an earlier one.
    m_lastEventTick = Now();
    if (timeMode == MACRO_TIME_FIXED) {
        ReadFixedTime();
    }
    SetEditEnabled(false);
}

// The time mode and fixed delay stay as they were; InsertMouseAction goes on using the delay.
void CMacroControlUI::EndRecord()
{
    SetEditEnabled(true);
}

void CMacroControlUI::SetEditEnabled(bool enabled)
{
    for (const wchar_t* name : {L"macro_name_tab", L"macro_action_list"}) {
        if (CControlUI* control = FindChild(name)) {
            control->SetMouseEnabled(enabled);
            // A container has a separate mouse flag for its children, so the rows inside must be
            // locked too: a click there could change the selection that places recorded steps.
            if (auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"))) {
                container->SetMouseChildEnabled(enabled);
            }
        }
    }
    for (const wchar_t* name : {L"macro_tab_macroaction_edit", L"macro_tab_macrodelay_edit"}) {
        if (CControlUI* control = FindChild(name)) {
            control->SetEnabled(enabled);
        }
    }
    // Start and stop swap, so one of the two shows at a time.
    if (CControlUI* start = FindChild(L"macro_btn_starredio")) {
        start->SetVisible(enabled);
    }
    if (CControlUI* stop = FindChild(L"macro_btn_stopredio")) {
        stop->SetVisible(!enabled);
    }
}

bool CMacroControlUI::IsFixedTime()
{
    CControlUI* found = FindChild(L"macro_check_time");
    auto* check = found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
    // A missing check box, or a control that is no option, counts as not fixed.
    return check != nullptr && check->IsSelected();
}

// "120ms" is taken as 120 and rewritten so; an empty edit gives 0.
void CMacroControlUI::ReadFixedTime()
{
    CControlUI* found = FindChild(L"macro_fixed_time_edit");
    auto* edit = found != nullptr ? static_cast<CEditUI*>(found->GetInterface(L"Edit")) : nullptr;
    if (edit == nullptr) {
        return;
    }
    unsigned long delay = LeadingNumber(edit->GetText());
    // The same number typed differently keeps its text.
    if (delay == static_cast<unsigned long>(m_fixedDelay)) {
        return;
    }
    if (delay > MACRO_LONGEST_DELAY) {
        delay = MACRO_LONGEST_DELAY;
    }
    CDuiString text;
    text.Format(L"%ld", static_cast<long>(delay));
    edit->SetText(text);
    // Puts the caret behind the new text, so typing can go on at the end.
    edit->SetSel(text.GetLength(), text.GetLength());
    m_fixedDelay = static_cast<int>(delay);
}

// ---- Scroll timer ------------------------------------------------------------

void CMacroControlUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_TIMER && event.wParam == MACRO_SCROLL_TIMER_ID) {
        ScrollToCurrentAction(MACRO_SCROLL_TIMER_ID);
    }
    // The timer event is passed on as well, as the layout may run timers of its own.
    CHorizontalLayoutUI::DoEvent(event);
}

void CMacroControlUI::ScrollToCurrentAction(UINT timerId)
{
    if (m_pManager != nullptr) {
        // The timer set by PlaceRecordedStep repeats until killed; ending it here makes each
        // scroll happen once and leaves the user free to scroll away.
        m_pManager->KillTimer(this, timerId);
    }
    if (CListUI* actions = ActionList()) {
        actions->EnsureVisible(actions->GetCurSel());
    }
}
