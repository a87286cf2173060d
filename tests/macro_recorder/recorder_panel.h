#pragma once
// A macro panel in a hidden window away from the screen's corner (so its
// client coordinates are not screen coordinates), on a clock the test
// moves, with timers that only run when told, and hook records made here.

#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/macro/macro_control.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/manual_timer_driver.h"

// A row as the file will hold it, with what its delay edit shows.
struct ShownRow {
    std::string action;
    int button;
    int type;
    Json::Value delay;
    std::wstring delayShown;
};

class RecorderPanel : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Key(void (CMacroControlUI::*handler)(WPARAM, const KBDLLHOOKSTRUCT*), WPARAM message, DWORD scanCode,
             DWORD flags = 0);
    // A press and its release.
    void Tap(void (CMacroControlUI::*handler)(WPARAM, const KBDLLHOOKSTRUCT*), DWORD scanCode);
    void Mouse(void (CMacroControlUI::*handler)(WPARAM, const MOUSEHOOKSTRUCTEX*), WPARAM message, POINT screen,
               WORD xButton = 0);
    std::vector<ShownRow> Rows();
    int Selected() { return actions->GetCurSel(); }
    // The stop button's centre on the screen.
    POINT StopButtonCentre();

    HWND window = nullptr;
    CPaintManagerUI manager;
    ManualTimerDriver timers;
    CMacroControlUI* panel = nullptr;
    CListUI* actions = nullptr;
    DWORD now = 1000;
};
