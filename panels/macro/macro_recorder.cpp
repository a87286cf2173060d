#include "panels/macro/macro_recorder.h"

#include <algorithm>
#include <array>
#include <string>

#include "device_link/json_read.h"
#include "panels/key_tables/key_tables.h"
#include "panels/key_tables/mouse_tables.h"
#include "panels/macro/macro_control.h"
#include "platform/duilib/label.h"
#include "platform/duilib/paint_manager.h"

namespace {

struct KeySeen {
    DWORD scanCode = 0;
    DWORD extended = 0;
};


constexpr size_t PLACE_COUNT = static_cast<size_t>(RecordPlace::Count);
// Process-wide, one per handler; only the UI thread records.
std::array<KeySeen, PLACE_COUNT> g_lastKey;
// The mouse filter knows only the message: a back press right after a forward
// press arrives as the same message and is not taken.
std::array<WPARAM, PLACE_COUNT> g_lastMouse;

bool IsKeyPress(WPARAM message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

unsigned XButtonOf(WPARAM message, const MOUSEHOOKSTRUCTEX& record)
{
    return message == WM_XBUTTONDOWN || message == WM_XBUTTONUP ? HIWORD(record.mouseData) : 0;
}

bool IsStopClick(WPARAM message, POINT point, const RECT& stopButton)
{
    return (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) && ::PtInRect(&stopButton, point);
}

Json::Value StepJson(const RecordedStep& step, const Json::Value& delay)
{
    Json::Value json(Json::objectValue);
    json["Action"] = step.down ? "down" : "up";
    json["Button"] = step.button;
    json["Type"] = step.type;
    json["Delay"] = delay;
    return json;
}

}  // namespace

bool MapRecordedKey(WPARAM message, const KBDLLHOOKSTRUCT& record, RecordedStep& step)
{
    KeyMacroEvent key = {};
    if (!KeyRowMacroEvent(FindKeyRowByScan(record.scanCode, record.flags), key)) {
        return false;
    }
    step = RecordedStep{key.type, key.button, IsKeyPress(message)};
    return true;
}

bool MapRecordedMouse(WPARAM message, const MOUSEHOOKSTRUCTEX& record, RecordedStep& step)
{
    MouseMacroEvent mouse = {};
    const int row = FindMouseRowByMessage(static_cast<unsigned>(message), XButtonOf(message, record));
    if (!MouseRowMacroEvent(row, mouse)) {
        return false;
    }
    step = RecordedStep{mouse.type, mouse.button, mouse.down};
    return true;
}

bool PassKeyFilter(RecordPlace place, WPARAM message, const KBDLLHOOKSTRUCT& record)
{
    KeySeen& last = g_lastKey[static_cast<size_t>(place)];
    const KeySeen key = {record.scanCode, record.flags & LLKHF_EXTENDED};
    const bool same = key.scanCode == last.scanCode && key.extended == last.extended;
    if (!IsKeyPress(message)) {
        if (same) {
            last = KeySeen{};
        }
        return true;
    }
    if (same) {
        return false;
    }
    last = key;
    return true;
}

bool PassMouseFilter(RecordPlace place, WPARAM message)
{
    WPARAM& last = g_lastMouse[static_cast<size_t>(place)];
    if (message == last) {
        return false;
    }
    last = message;
    return true;
}

void ResetRecordFilters()
{
    g_lastKey.fill(KeySeen{});
    g_lastMouse.fill(0);
}

// ---- The editor's recording handlers ---------------------------------------------

void CMacroControlUI::OnRecordKey(WPARAM message, const KBDLLHOOKSTRUCT* record)
{
    RecordKey(RecordPlace::Append, message, record);
}

void CMacroControlUI::OnRecordKeyBefore(WPARAM message, const KBDLLHOOKSTRUCT* record)
{
    RecordKey(RecordPlace::Before, message, record);
}

void CMacroControlUI::OnRecordKeyAfter(WPARAM message, const KBDLLHOOKSTRUCT* record)
{
    RecordKey(RecordPlace::After, message, record);
}

void CMacroControlUI::OnRecordKeyReplace(WPARAM message, const KBDLLHOOKSTRUCT* record)
{
    RecordKey(RecordPlace::Replace, message, record);
}

void CMacroControlUI::OnRecordMouse(WPARAM message, const MOUSEHOOKSTRUCTEX* record)
{
    RecordMouse(RecordPlace::Append, message, record);
}

void CMacroControlUI::OnRecordMouseBefore(WPARAM message, const MOUSEHOOKSTRUCTEX* record)
{
    RecordMouse(RecordPlace::Before, message, record);
}

void CMacroControlUI::OnRecordMouseAfter(WPARAM message, const MOUSEHOOKSTRUCTEX* record)
{
    RecordMouse(RecordPlace::After, message, record);
}

void CMacroControlUI::OnRecordMouseReplace(WPARAM message, const MOUSEHOOKSTRUCTEX* record)
{
    RecordMouse(RecordPlace::Replace, message, record);
}

// The replace handlers look at the selection before the filter: without a
// selected row their filter learns nothing.
void CMacroControlUI::RecordKey(RecordPlace place, WPARAM message, const KBDLLHOOKSTRUCT* record)
{
    CListUI* actions = ActionList();
    if (record == nullptr || actions == nullptr || (place == RecordPlace::Replace && actions->GetCurSel() < 0)) {
        return;
    }
    RecordedStep step;
    if (PassKeyFilter(place, message, *record) && MapRecordedKey(message, *record, step)) {
        PlaceRecordedStep(*actions, place, step);
    }
}

void CMacroControlUI::RecordMouse(RecordPlace place, WPARAM message, const MOUSEHOOKSTRUCTEX* record)
{
    CListUI* actions = ActionList();
    if (record == nullptr || actions == nullptr || (place == RecordPlace::Replace && actions->GetCurSel() < 0)) {
        return;
    }
    RecordedStep step;
    if (MapRecordedMouse(message, *record, step) && PassMouseFilter(place, message) &&
        !IsStopClick(message, record->pt, StopButtonRect())) {
        PlaceRecordedStep(*actions, place, step);
    }
}

// Before and after need a selected row; none of the three adds rows past
// the limit.
void CMacroControlUI::PlaceRecordedStep(CListUI& actions, RecordPlace place, const RecordedStep& step)
{
    if (place == RecordPlace::Replace) {
        ReplaceSelectedStep(actions, step);
        return;
    }
    const int selected = actions.GetCurSel();
    if (actions.GetCount() >= MACRO_RECORD_ROW_LIMIT || (place != RecordPlace::Append && selected < 0)) {
        return;
    }
    if (place == RecordPlace::Append) {
        AddRecordedRow(actions, step, actions.GetCount());
        actions.SelectItemActivate(actions.GetCount() - 1);
    } else if (place == RecordPlace::Before) {
        AddRecordedRow(actions, step, selected);
        actions.SelectItem(selected + 1, true);
    } else {
        AddRecordedRow(actions, step, selected + 1);
        actions.SelectItemActivate(selected + 1);
    }
    if (m_pManager != nullptr) {
        m_pManager->SetTimer(this, MACRO_SCROLL_TIMER_ID, MACRO_SCROLL_TIMER_MS);
    }
}

// A row's delay is the time from its event to the next one: the new row
// waits with the fixed delay or none until an event follows it, and the row
// before it takes the measured time. The first row holds the integer 0.
void CMacroControlUI::AddRecordedRow(CListUI& actions, const RecordedStep& step, int index)
{
    const DWORD measured = MeasureRecordedDelay();
    Json::Value ownDelay(0);
    if (index > 0) {
        ownDelay = m_MacroRedioTime == MACRO_TIME_FIXED ? std::to_string(m_fixedDelay) : std::string("0");
    }
    if (!actions.AddAt(CreateMacroActionRow(StepJson(step, ownDelay), m_pManager), index)) {
        return;
    }
    CControlUI* previous = actions.GetItemAt(index - 1);
    Json::Value previousStep;
    if (index > 0 && m_previousEvent && ReadMacroRowStep(previous, previousStep)) {
        previousStep["Delay"] = std::to_string(measured);
        ShowMacroRowDelay(previous, static_cast<int>(measured));
        WriteMacroRowStep(previous, previousStep);
    }
    m_previousEvent = true;
}

// Every added row measures, whether or not its delay is used.
DWORD CMacroControlUI::MeasureRecordedDelay()
{
    if (m_MacroRedioTime == MACRO_TIME_FIXED) {
        return static_cast<DWORD>(m_fixedDelay);
    }
    if (m_MacroRedioTime == MACRO_TIME_NONE) {
        return 0;
    }
    const DWORD now = Now();
    const DWORD elapsed = now - m_lastEventTick;
    m_lastEventTick = now;
    return std::min<DWORD>(elapsed, MACRO_LONGEST_DELAY);
}

// The row keeps its press or release and its delay; only what it acts on
// changes.
void CMacroControlUI::ReplaceSelectedStep(CListUI& actions, const RecordedStep& step)
{
    CControlUI* row = actions.GetItemAt(actions.GetCurSel());
    Json::Value replaced;
    if (!ReadMacroRowStep(row, replaced)) {
        return;
    }
    replaced["Button"] = step.button;
    replaced["Type"] = step.type;
    ShowMacroRowName(row, replaced);
    if (CLabelUI* action = MacroRowActionLabel(row)) {
        action->ApplyStyle(JsonString(replaced, "Action") == "down" ? MACRO_DOWN_LABEL_STYLE : MACRO_UP_LABEL_STYLE);
    }
    WriteMacroRowStep(row, replaced);
}

// The stop button's rectangle on the screen: its place in the panel's
// window, taken to screen coordinates of that window's client area.
RECT CMacroControlUI::StopButtonRect()
{
    RECT rect = {};
    CControlUI* stop = FindChild(L"macro_btn_stopredio");
    HWND window = m_pManager != nullptr ? m_pManager->GetPaintWindow() : nullptr;
    if (stop == nullptr || window == nullptr) {
        return rect;
    }
    rect = stop->GetPos();
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ClientToScreen(window, &corners[0]);
    ::ClientToScreen(window, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
