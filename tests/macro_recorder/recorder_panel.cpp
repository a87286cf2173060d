/*
 * Hosts a macro panel in a real but unshown window and turns plain arguments into the hook records
 * its recording handlers expect. A test begins a recording, moves the clock, sends keys or clicks
 * through Key, Tap or Mouse, and then takes the result from Rows. Layout has to be done in SetUp,
 * since the stop button's position decides which clicks are recorded.
 */
#include "tests/macro_recorder/recorder_panel.h"

#include "device_link/json_read.h"
#include "platform/duilib/edit.h"

namespace {

constexpr wchar_t WINDOW_CLASS[] = L"MacroRecorderTestWindow";
constexpr POINT WINDOW_CORNER = {300, 200};

// Holds just the controls the recording tests touch. The empty Control takes the spare width and
// pushes the stop button to the right, leaving room to click beside it. The text 50 is the delay
// that fixed-time recordings are expected to give.
const wchar_t LAYOUT[] =
    L"<Window size=\"600,500\">"
    L"<VerticalLayout>"
    L"<CMacroControlUI name=\"macro_panel\">"
    L"<VerticalLayout>"
    L"<List name=\"macro_action_list\" height=\"300\"/>"
    L"<HorizontalLayout height=\"40\">"
    L"<Control/>"
    L"<Button name=\"macro_btn_stopredio\" width=\"80\" height=\"30\"/>"
    L"</HorizontalLayout>"
    L"<Edit name=\"macro_fixed_time_edit\" text=\"50\" height=\"30\"/>"
    L"</VerticalLayout>"
    L"</CMacroControlUI>"
    L"</VerticalLayout>"
    L"</Window>";

}  // namespace

void RecorderPanel::SetUp()
{
    // The filters take no panel and outlive one, so a key left held by one test would be swallowed
    // as a repeat in the next.
    ResetRecordFilters();
    CControlFactory::GetInstance()->RegistControl(L"CMacroControlUI", CreateMacroControlUI);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    // The class stays registered after the first test, so later registrations in the same process
    // fail; the window is then made from the existing class, and only the window is checked.
    windowClass.lpszClassName = WINDOW_CLASS;
    ::RegisterClassExW(&windowClass);
    // A popup without a frame has its client area start exactly at the window corner, which
    // StopButtonCentre relies on.
    window = ::CreateWindowExW(0, WINDOW_CLASS, L"", WS_POPUP, WINDOW_CORNER.x, WINDOW_CORNER.y, 600, 500, nullptr,
                               nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    manager.Init(window);
    manager.SetTimerDriver(&timers);
    ASSERT_TRUE(manager.AttachDialog(CDialogBuilder().Create(LAYOUT, nullptr, nullptr, &manager)));
    // An unshown window is not painted, so layout is run by hand; without it the stop button would
    // have no position to hit.
    manager.UpdateLayout(RECT{0, 0, 600, 500});
    CControlUI* found = manager.FindControl(L"macro_panel");
    panel = found != nullptr ? static_cast<CMacroControlUI*>(found->GetInterface(L"MacroControl")) : nullptr;
    ASSERT_NE(panel, nullptr);
    actions = static_cast<CListUI*>(manager.FindControl(L"macro_action_list"));
    ASSERT_NE(actions, nullptr);
    panel->SetTickSource([this] { return now; });
}

void RecorderPanel::TearDown()
{
    CControlFactory::GetInstance()->UnregistAll();
    ::DestroyWindow(window);
}

void RecorderPanel::Key(void (CMacroControlUI::*handler)(WPARAM, const KBDLLHOOKSTRUCT*), WPARAM message,
                        DWORD scanCode, DWORD flags)
{
    KBDLLHOOKSTRUCT record{};
    record.scanCode = scanCode;
    record.flags = flags;
    (panel->*handler)(message, &record);
}

void RecorderPanel::Tap(void (CMacroControlUI::*handler)(WPARAM, const KBDLLHOOKSTRUCT*), DWORD scanCode)
{
    Key(handler, WM_KEYDOWN, scanCode);
    Key(handler, WM_KEYUP, scanCode);
}

void RecorderPanel::Mouse(void (CMacroControlUI::*handler)(WPARAM, const MOUSEHOOKSTRUCTEX*), WPARAM message,
                          POINT screen, WORD xButton)
{
    MOUSEHOOKSTRUCTEX record{};
    record.pt = screen;
    // The X button number belongs in the high word: XBUTTON2 gives 0x00020000.
    record.mouseData = MAKELONG(0, xButton);
    (panel->*handler)(message, &record);
}

std::vector<ShownRow> RecorderPanel::Rows()
{
    std::vector<ShownRow> rows;
    for (int index = 0; index < actions->GetCount(); ++index) {
        CControlUI* row = actions->GetItemAt(index);
        Json::Value step;
        EXPECT_TRUE(ReadMacroRowStep(row, step)) << index;
        CEditUI* delay = MacroRowDelayEdit(row);
        // The delay is kept as a JSON value so tests can tell a number from a string, and "?"
        // marks a row without a delay edit.
        rows.push_back({JsonString(step, "Action"), JsonInt(step, "Button"), JsonInt(step, "Type"),
                        JsonMember(step, "Delay"), delay != nullptr ? delay->GetText().Str() : L"?"});
    }
    return rows;
}

// Layout positions are client coordinates and hook records use screen ones, so the corner is
// added: a button from x 520 to 600 gives 300 + 560 = 860.
POINT RecorderPanel::StopButtonCentre()
{
    const RECT pos = manager.FindControl(L"macro_btn_stopredio")->GetPos();
    return POINT{WINDOW_CORNER.x + (pos.left + pos.right) / 2, WINDOW_CORNER.y + (pos.top + pos.bottom) / 2};
}
