// The macro editor's recording handler per key event, with the action list
// already holding 0, 1,000 and 4,000 rows (at 4,000 the event is refused by
// the row limit). Goal: under 1 ms per event at 4,000 rows. Printed, never
// asserted.

#include <chrono>
#include <cstdio>

#include "panels/macro/macro_control.h"
#include "platform/duilib/duilib.h"

namespace {

constexpr int EVENTS = 400;
constexpr DWORD SCAN_A = 0x1E;
constexpr DWORD SCAN_B = 0x30;

double MicrosecondsPerEvent(int startRows)
{
    CPaintManagerUI manager;
    auto* panel = new CMacroControlUI;
    auto* actions = new CListUI;
    actions->SetName(L"macro_action_list");
    panel->Add(actions);
    manager.AttachDialog(panel);
    Json::Value step;
    step["Action"] = "down";
    step["Button"] = 4;
    step["Type"] = 10;
    step["Delay"] = "0";
    for (int row = 0; row < startRows; ++row) {
        actions->Add(CreateMacroActionRow(step, &manager));
    }
    panel->BeginRecord(MACRO_TIME_REAL);
    KBDLLHOOKSTRUCT record{};
    const auto start = std::chrono::steady_clock::now();
    for (int event = 0; event < EVENTS; ++event) {
        record.scanCode = event % 4 < 2 ? SCAN_A : SCAN_B;
        panel->OnRecordKey(event % 2 == 0 ? WM_KEYDOWN : WM_KEYUP, &record);
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / EVENTS;
}

}  // namespace

int main()
{
    for (int rows : {0, 1000, 4000}) {
        std::printf("recording handler, %d rows before: %.1f us per event (goal: under 1000 us)\n", rows,
                    MicrosecondsPerEvent(rows));
    }
    return 0;
}
