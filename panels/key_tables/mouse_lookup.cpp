/*
 * Turns mouse hook messages and stored macro steps into rows of MouseActionTable, and rows back
 * into steps or language keys. Both searches share FindRow, whose half-open range keeps button and
 * movement rows apart. X-button messages bypass it, since the message alone cannot tell forward
 * from back.
 */
#include "panels/key_tables/mouse_tables.h"

#include <windows.h>

namespace {

bool InRange(int row, int count) { return row >= 0 && row < count; }

// The X-button rows follow the left, right and middle button rows.
constexpr int MouseForwardPressRow = 6;
constexpr int MouseBackPressRow = 8;

// A press row is followed by its release row.
int XButtonRow(unsigned message, unsigned xButton)
{
    // WM_XBUTTONUP with XBUTTON1 gives 8 + 1 = row 9, the back button's release.
    const int releaseOffset = message == WM_XBUTTONUP ? 1 : 0;
    switch (xButton) {
    case XBUTTON2:
        return MouseForwardPressRow + releaseOffset;
    case XBUTTON1:
        return MouseBackPressRow + releaseOffset;
    default:
        return -1;
    }
}

// The first action row in [first, last) that the predicate accepts; -1 if none.
template <typename Predicate>
int FindRow(int first, int last, Predicate accepts)
{
    for (int row = first; row < last; ++row) {
        if (accepts(MouseActionTable[row])) {
            return row;
        }
    }
    return -1;
}

}  // namespace

const wchar_t* MouseRowName(int row)
{
    return InRange(row, MouseNameTableCount) ? MouseNameTable[row] : L"";
}

const wchar_t* MediaRowName(int row)
{
    return InRange(row, MediaNameTableCount) ? MediaNameTable[row] : L"";
}

int FindMouseRowByMessage(unsigned message, unsigned xButton)
{
    if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP) {
        return XButtonRow(message, xButton);
    }
    return FindRow(0, MouseForwardPressRow,
                   [message](const MouseActionRow& row) { return row.messageOrAxis == message; });
}

int FindMouseRowByMacroEvent(int type, int button, bool down)
{
    // Press and release share a button bit and down is not consulted, so the press row answers for
    // both: button 0x10 gives row 6.
    if (type == MacroTypeMouseButton) {
        return FindRow(0, MouseFirstMovementRow, [button](const MouseActionRow& row) { return row.buttonBit == button; });
    }
    if (type == MacroTypeMoveHorizontal || type == MacroTypeMoveVertical) {
        // Type 4 with down set becomes 0x84 and matches row 10; with down clear, 0x04 matches row
        // 11.
        const int eventCode = type | (down ? MouseEventDownBit : 0);
        return FindRow(MouseFirstMovementRow, MouseRowWheel,
                       [eventCode](const MouseActionRow& row) { return row.eventCode == eventCode; });
    }
    return -1;
}

bool MouseRowMacroEvent(int row, MouseMacroEvent& event)
{
    // The bound is the wheel row, not the table size, so row 14 fails too and event stays
    // untouched.
    if (!InRange(row, MouseRowWheel)) {
        return false;
    }
    const MouseActionRow& action = MouseActionTable[row];
    event = MouseMacroEvent{action.eventCode & ~MouseEventDownBit, action.buttonBit,
                            (action.eventCode & MouseEventDownBit) != 0};
    return true;
}
