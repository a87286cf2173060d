/*
 * Packs a panel's choices into a type, parameter and code triple, and unpacks such a triple into
 * what the panel should show. BuildKeyFunction sends list groups to a table lookup and packs the
 * others field by field; DescribeKeyFunction branches on the type byte and fills a fresh view
 * through the Describe helpers. The two directions share the bit layouts defined here, so a change
 * to one must be matched in the other. No state is kept between calls, and a result of false
 * leaves the caller's output untouched.
 */
#include "panels/key_function_group.h"

#include <cstdint>

#include "panels/key_function_tables.h"
#include "panels/key_tables/key_tables.h"

namespace {

constexpr std::uint8_t DirectionBit = 0x80;
constexpr std::uint8_t CountBits = 0x7F;
constexpr std::uint8_t NoSelectionByte = 0xFF;
constexpr int WheelTurn = 128;
// The highest parameter that is a single modifier bit; above it, shortcuts.
constexpr std::uint8_t LastModifierBit = 0x80;
constexpr int ModifierCheckCount = 5;
// The modifier bit of checks 1-4 (Ctrl, Shift, Alt, Win): the left-hand keys.
constexpr std::uint8_t ModifierBits[ModifierCheckCount] = {0, 0x01, 0x02, 0x04, 0x08};

std::uint8_t LowByte(int value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t LowNibble(int value)
{
    return static_cast<std::uint8_t>(value & 0x0F);
}

// The list behind a list group; an empty table for the other groups.
KeyFunctionTable ListOf(int group)
{
    switch (group) {
    case KeyGroupMouseButton:
        return {MouseButtonFunctionTable, MouseButtonFunctionCount};
    case KeyGroupDpi:
        return {DpiFunctionTable, DpiFunctionCount};
    case KeyGroupMedia:
        return {MediaFunctionTable, MediaFunctionCount};
    case KeyGroupSystem:
        return {SystemFunctionTable, SystemFunctionCount};
    case KeyGroupShortcut:
        return {ShortcutFunctionTable, ShortcutFunctionCount};
    default:
        return {nullptr, 0};
    }
}

bool IsListGroup(int group)
{
    // Any group with a case in ListOf counts as a list group, so BuildKeyFunction needs no change
    // when one is added.
    return ListOf(group).count > 0;
}

std::uint8_t MotionParameter(const KeyFunctionInput& input)
{
    // Delay takes the high four bits and speed the low four: delay 3 and speed 5 give 0x35. A
    // delay of 18 (0x12) is stored as 2.
    return static_cast<std::uint8_t>(LowNibble(input.delay) << 4 | LowNibble(input.speed));
}

// A swing count keeps 7 bits; bit 7 is the direction.
KeyCode BuildSwing(const KeyFunctionInput& input)
{
    const std::uint8_t count = LowByte(input.count);
    const std::uint8_t code = input.direction == 1 ? static_cast<std::uint8_t>(count | DirectionBit)
                                                   : static_cast<std::uint8_t>(count & CountBits);
    return {KeyTypeSwing, MotionParameter(input), code};
}

// Direction 1 is minus the count as a signed byte, so count 0 gives 0x80.
KeyCode BuildWheel(const KeyFunctionInput& input)
{
    // Count 5 in direction 1: 128 - 5 is 123 (0x7B), and the direction bit makes it 0xFB, which is
    // -5 as a signed byte. An unselected direction (-1) is packed like 0.
    const std::uint8_t code =
        input.direction == 1 ? static_cast<std::uint8_t>(LowByte(WheelTurn - input.count) | DirectionBit)
                             : static_cast<std::uint8_t>(input.count & CountBits);
    return {KeyTypeWheel, MotionParameter(input), code};
}

KeyCode BuildKey(const KeyFunctionInput& input, const KeyCode& current)
{
    const bool checked = input.modifierCheck >= 0 && input.modifierCheck < ModifierCheckCount;
    const std::uint8_t modifier = checked ? ModifierBits[input.modifierCheck] : 0;
    // The input tells only whether a key text is there, so the key's code is taken from the
    // current half; the captured key must have been stored in it beforehand.
    return {KeyTypeKeyboard, modifier, input.keyTextEmpty ? std::uint8_t{0} : current.code};
}

bool BuildMacro(const KeyFunctionInput& input, KeyCode& built)
{
    if (input.macroItem < 0 || input.macroItemCount <= 0) {
        return false;
    }
    const std::uint8_t macro = LowByte(input.macroItem);
    if (input.playMode == MacroPlayModeCounted) {
        built = {KeyTypeMacroCounted, macro, LowByte(input.repeatCount)};
    } else {
        built = {KeyTypeMacro, macro, input.playMode < 0 ? NoSelectionByte : LowByte(input.playMode)};
    }
    return true;
}

void DescribeMotion(const KeyCode& half, KeyFunctionView& view)
{
    view.delay = half.parameter >> 4;
    view.speed = half.parameter & 0x0F;
    view.direction = (half.code & DirectionBit) != 0 ? 1 : 0;
}

void DescribeKey(const KeyCode& half, KeyFunctionView& view)
{
    view.group = KeyGroupKey;
    // Without a modifier the code alone must name a key. A listed key selects check 0 (no
    // modifier); an unlisted one selects no check and asks the panel to clear the key it stores.
    if (half.parameter == 0) {
        const int row = FindKeyRowByParameterAndCode(0, half.code);
        view.keyRow = row;
        view.modifierCheck = row >= 0 ? 0 : -1;
        view.clearsKey = row < 0;
        return;
    }
    if (half.parameter > LastModifierBit) {
        view.group = KeyGroupShortcut;
        view.listRow = FindKeyFunctionRow(ListOf(KeyGroupShortcut), half.parameter, half.code);
        return;
    }
    const int modifierRow = FindModifierRow(half.parameter);
    // Left and right modifiers share a check: rows 0-3 and 4-7 give 1-4.
    view.modifierCheck = modifierRow < 0 ? 0 : ModifierCheckOfRow(modifierRow);
    view.keyRow = FindKeyRowByUsage(half.code);
}

void DescribeMacro(const KeyCode& half, int macroItemCount, KeyFunctionView& view)
{
    view.group = KeyGroupMacro;
    // The parameter is a position in the macro list, so with two macros 0 and 1 are known and 2 is
    // not. An unknown macro is shown as no selection.
    const bool known = half.parameter < macroItemCount;
    view.macroItem = known ? half.parameter : -1;
    if (half.type == KeyTypeMacro) {
        view.playMode = known ? half.code : -1;
        return;
    }
    view.repeatVisible = known;
    view.showsRepeatCount = true;
    view.count = half.code;
    view.playMode = MacroPlayModeCounted;
}

void DescribeList(int group, const KeyCode& half, KeyFunctionView& view)
{
    view.group = group;
    view.listRow = FindKeyFunctionRow(ListOf(group), half.parameter, half.code);
}

}  // namespace

bool BuildKeyFunction(const KeyFunctionInput& input, const KeyCode& current, const KeyCode& defaultCode,
                      KeyCode& built)
{
    // This test must come before the range check below, which would turn -1 into the default group
    // and overwrite the assignment.
    if (input.group == NoKeyFunctionGroup) {
        return false;
    }
    const int group = input.group >= 0 && input.group < KeyFunctionGroupCount ? input.group : KeyGroupDefault;
    if (IsListGroup(group)) {
        return KeyFunctionRowCode(ListOf(group), input.listRow, built);
    }
    switch (group) {
    case KeyGroupSwing:
        built = BuildSwing(input);
        return true;
    case KeyGroupWheel:
        built = BuildWheel(input);
        return true;
    case KeyGroupFire:
        // Values above 255 wrap: an interval of 300 is stored as 44.
        built = {KeyTypeFire, LowByte(input.interval), LowByte(input.count)};
        return true;
    case KeyGroupKey:
        built = BuildKey(input, current);
        return true;
    case KeyGroupMacro:
        return BuildMacro(input, built);
    case KeyGroupGunKey:
        built = {KeyTypeGunKey, input.gunItem < 0 ? NoSelectionByte : LowByte(input.gunItem), 0};
        return true;
    default:
        built = defaultCode;
        return true;
    }
}

int ModifierCheckOfRow(int modifierRow)
{
    // The division adds back the 1 that the remainder loses from row 4 on: row 1 gives 2 % 5 + 0 =
    // 2, and row 5 gives 6 % 5 + 6 / 5 = 1 + 1 = 2, both Shift.
    return (modifierRow + 1) % ModifierCheckCount + (modifierRow + 1) / ModifierCheckCount;
}

KeyFunctionView DescribeKeyFunction(const KeyCode& half, const KeyCode& defaultCode, int macroItemCount)
{
    KeyFunctionView view;
    // A half equal to the default is given type 0, so it takes the same case as a half whose own
    // type is 0.
    const std::uint8_t type = half == defaultCode ? 0 : half.type;
    switch (type) {
    case 0:
        view.group = KeyGroupDefault;
        break;
    case KeyTypeMouseButton:
        DescribeList(KeyGroupMouseButton, half, view);
        break;
    case KeyTypeSwing:
        view.group = KeyGroupSwing;
        DescribeMotion(half, view);
        view.count = view.direction == 1 ? half.code & CountBits : half.code;
        break;
    case KeyTypeWheel:
        view.group = KeyGroupWheel;
        DescribeMotion(half, view);
        // Undoes BuildWheel: 0xFB without bit 7 is 123, and 128 - 123 gives the count 5.
        view.count = view.direction == 1 ? WheelTurn - (half.code & CountBits) : half.code;
        break;
    case KeyTypeDpi:
        DescribeList(KeyGroupDpi, half, view);
        break;
    case KeyTypeFire:
        view.group = KeyGroupFire;
        view.interval = half.parameter;
        view.count = half.code;
        break;
    case KeyTypeKeyboard:
        DescribeKey(half, view);
        break;
    case KeyTypeMedia:
        DescribeList(KeyGroupMedia, half, view);
        break;
    case KeyTypeSystem:
        DescribeList(KeyGroupSystem, half, view);
        break;
    case KeyTypeMacro:
    case KeyTypeMacroCounted:
        DescribeMacro(half, macroItemCount, view);
        break;
    case KeyTypeGunKey:
        view.group = KeyGroupGunKey;
        view.gunItem = half.parameter;
        break;
    case KeyTypeShortcutList:
        // The row stays -1, so the panel keeps whatever the shortcut combo has selected.
        view.group = KeyGroupShortcut;
        break;
    default:
        // The device's own keys (FN, GM, M1-M5) cannot be edited.
        break;
    }
    return view;
}
