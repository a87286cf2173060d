/*
 * Searches that turn a scan code, macro event or key code into a row number, and accessors that
 * turn a row back into a name or macro event. The row number is the shared key: the same row means
 * the same key in the name, scan and code tables, though they differ in length.
 */
#include "panels/key_tables/key_tables.h"

namespace {

// Also turns away the -1 that the searches return, so their result can be passed on unchecked.
bool InRange(int row, int count) { return row >= 0 && row < count; }

// The first code row in [first, last) that the predicate accepts; -1 if none.
template <typename Predicate>
int FindCodeRow(int first, int last, Predicate accepts)
{
    for (int row = first; row < last; ++row) {
        if (accepts(KeyCodeTable[row].keyCode)) {
            return row;
        }
    }
    return -1;
}

}  // namespace

const wchar_t* KeyRowName(int row)
{
    // Checked against the name table's own size, as it runs one row past the code table
    // (keyboard_key_COLOR).
    return InRange(row, KeyNameTableSize) ? KeyNameTable[row] : L"";
}

int FindKeyRowByScan(std::uint32_t scanCode, std::uint32_t flags)
{
    // Bit 0 tells apart keys sharing a scan code: 0x1D is left Ctrl (row 0) without it and right
    // Ctrl (row 4) with it.
    const std::uint32_t extended = flags & 1u;
    for (int row = 0; row < KeyScanTableCount; ++row) {
        if (KeyScanTable[row].scanCode == scanCode && KeyScanTable[row].extended == extended) {
            return row;
        }
    }
    return -1;
}

// Leaves event untouched when it returns false. A gives a key event with 0x04, left Ctrl a
// modifier event with 0x01.
bool KeyRowMacroEvent(int row, KeyMacroEvent& event)
{
    if (!InRange(row, KeyCodeTableCount)) {
        return false;
    }
    const KeyCode& keyCode = KeyCodeTable[row].keyCode;
    if (keyCode.code != 0) {
        event = KeyMacroEvent{MacroTypeKey, keyCode.code};
        return true;
    }
    if (keyCode.parameter != 0) {
        event = KeyMacroEvent{MacroTypeModifier, keyCode.parameter};
        return true;
    }
    return false;
}

int FindKeyRowByMacroEvent(int type, int button)
{
    if (type == MacroTypeKey) {
        return FindKeyRowByUsage(button);
    }
    if (type == MacroTypeModifier) {
        return FindModifierRow(button);
    }
    return -1;
}

int FindKeyRowByUsage(int usage)
{
    return FindCodeRow(KeyModifierRowCount, KeyCodeTableCount, [usage](const KeyCode& keyCode) {
        return keyCode.type == KeyTypeKeyboard && keyCode.parameter == 0 && keyCode.code == usage;
    });
}

// Takes exactly one modifier bit: 0x10 gives row 4, while a combination such as 0x03 gives -1.
int FindModifierRow(int modifierBit)
{
    return FindCodeRow(0, KeyModifierRowCount, [modifierBit](const KeyCode& keyCode) {
        return keyCode.type == KeyTypeKeyboard && keyCode.code == 0 && keyCode.parameter == modifierBit;
    });
}

// Ignores the type, so the first match wins: 0x01 and 0 give left Ctrl, although Power and FN hold
// the same two bytes.
int FindKeyRowByParameterAndCode(int parameter, int code)
{
    return FindCodeRow(0, KeyCodeTableCount, [parameter, code](const KeyCode& keyCode) {
        return keyCode.parameter == parameter && keyCode.code == code;
    });
}

int FindKeyRowByKeyCode(const KeyCode& wanted)
{
    return FindCodeRow(0, KeyCodeTableCount, [&wanted](const KeyCode& keyCode) { return keyCode == wanted; });
}
