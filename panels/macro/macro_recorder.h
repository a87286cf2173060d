#pragma once
// What the macro editor's recording handlers (CMacroControlUI::OnRecord*,
// macro_recorder.cpp) take from a hook record: the step a key or mouse
// event makes, and whether the handler's filter lets the event through.
//
// Each of the eight handlers (four places, keyboard and mouse) keeps its own
// filter for the whole run of the program, not per recording: a key held
// down repeats its press and only the first press counts, and a mouse event
// equal to the last one the handler took (same message, same X button) is
// dropped.

#include <windows.h>

// Where a recorded event goes: after the last row, before or after the
// selected row, or into the selected row in place of its key or button.
enum class RecordPlace { Append, Before, After, Replace, Count };

// A step as the tables give it: "Type", "Button" and whether it is a press.
struct RecordedStep {
    int type = 0;
    int button = 0;
    bool down = false;
};

// A key press (WM_KEYDOWN, WM_SYSKEYDOWN) or release by its scan code and
// extended flag; false for a key without a table row.
bool MapRecordedKey(WPARAM message, const KBDLLHOOKSTRUCT& record, RecordedStep& step);
// A button message, the X buttons told by the number in the high word of
// the mouse data; false for moves, wheels and other X buttons.
bool MapRecordedMouse(WPARAM message, const MOUSEHOOKSTRUCTEX& record, RecordedStep& step);

// Whether the handler of the place takes the event; either way the filter
// learns it (a key's press or release, a mapped mouse event).
bool PassKeyFilter(RecordPlace place, WPARAM message, const KBDLLHOOKSTRUCT& record);
bool PassMouseFilter(RecordPlace place, WPARAM message, const MOUSEHOOKSTRUCTEX& record);

// The filters back at their start: no key seen, no mouse event taken.
void ResetRecordFilters();
