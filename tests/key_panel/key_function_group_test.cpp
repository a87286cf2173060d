// Each function group's three bytes as the key assignment panel builds them
// from its controls and shows them again, with the edge cases the device's
// field widths give (numbers keep 8 bits, delay and speed 4).

#include <gtest/gtest.h>

#include "panels/key_function_group.h"

namespace {

// The two differ in their last byte, so a result shows which of them it was built from.
constexpr KeyCode DEFAULT = {0x20, 0x00, 0x04};  // the key A
constexpr KeyCode CURRENT = {0x20, 0x00, 0x05};  // remapped to B

struct BuildCase {
    const char* what;
    KeyFunctionInput input;
    KeyCode built;
};

// The other fields keep the defaults of KeyFunctionInput, so each helper below sets only what its
// group reads.
KeyFunctionInput Group(int group)
{
    KeyFunctionInput input;
    input.group = group;
    return input;
}

// A row is a position in the group's own list, not a device value: mouse button row 1 is 0x04,
// while row 2 is 0x02. DPI rows give row + 1, so row 2 becomes 3.
KeyFunctionInput ListRow(int group, int row)
{
    KeyFunctionInput input = Group(group);
    input.listRow = row;
    return input;
}

// Delay takes the high four bits of the parameter and speed the low four: 2 and 3 give 0x23, while
// 16 and 17 are cut to 0 and 1. For swing, direction 1 sets bit 7 over a 7-bit count, so 127
// becomes 0xFF and 200 becomes 72. For the wheel, direction 1 negates the count, 5 becoming 256 -
// 5 = 0xFB, and a count of 0 gives 0x80.
KeyFunctionInput Motion(int group, int direction, int count, int delay, int speed)
{
    KeyFunctionInput input = Group(group);
    input.direction = direction;
    input.count = count;
    input.delay = delay;
    input.speed = speed;
    return input;
}

// Checks 1 to 4 become the modifier bits 0x01, 0x02, 0x04 and 0x08; 0, -1 and 5 give no modifier.
// The key code comes from CURRENT when a key was captured and is 0 otherwise.
KeyFunctionInput Key(int check, bool captured)
{
    KeyFunctionInput input = Group(KeyGroupKey);
    input.modifierCheck = check;
    input.keyTextEmpty = !captured;
    return input;
}

// Modes below 4 give type 0x70 with the mode as last byte, where -1 becomes 0xFF. Mode 4 gives
// type 0x71 with the repeat count in that byte, cut to 8 bits: 300 - 256 = 44.
KeyFunctionInput Macro(int item, int count, int mode, int repeat)
{
    KeyFunctionInput input = Group(KeyGroupMacro);
    input.macroItem = item;
    input.macroItemCount = count;
    input.playMode = mode;
    input.repeatCount = repeat;
    return input;
}

// Both numbers keep 8 bits, so a count of 300 is built as 44.
KeyFunctionInput Fire(int interval, int count)
{
    KeyFunctionInput input = Group(KeyGroupFire);
    input.interval = interval;
    input.count = count;
    return input;
}

KeyFunctionInput Gun(int item)
{
    KeyFunctionInput input = Group(KeyGroupGunKey);
    input.gunItem = item;
    return input;
}

void ExpectCode(const KeyCode& actual, const KeyCode& expected, const char* what)
{
    // These are EXPECT checks, so one run reports all the bytes that differ.
    EXPECT_EQ(actual.type, expected.type) << what;
    EXPECT_EQ(actual.parameter, expected.parameter) << what;
    EXPECT_EQ(actual.code, expected.code) << what;
}

TEST(KeyFunctionBuild, EachGroupGivesItsThreeBytes)
{
    const BuildCase cases[] = {
        {"default", Group(KeyGroupDefault), DEFAULT},
        {"tag above 11 is the default", Group(12), DEFAULT},
        {"mouse button middle", ListRow(KeyGroupMouseButton, 1), {0x10, 0x04, 0x00}},
        {"mouse button back", ListRow(KeyGroupMouseButton, 4), {0x10, 0x08, 0x00}},
        {"swing 127 direction 1", Motion(KeyGroupSwing, 1, 127, 2, 3), {0x11, 0x23, 0xFF}},
        {"swing 200 direction 0 keeps 7 bits", Motion(KeyGroupSwing, 0, 200, 0, 0), {0x11, 0x00, 72}},
        {"swing delay 16 and speed 17 keep 4 bits", Motion(KeyGroupSwing, 0, 1, 16, 17), {0x11, 0x01, 1}},
        {"swing without a direction clears bit 7", Motion(KeyGroupSwing, -1, 130, 0, 0), {0x11, 0x00, 2}},
        {"wheel 5 direction 1", Motion(KeyGroupWheel, 1, 5, 1, 2), {0x12, 0x12, 0xFB}},
        {"wheel 0 direction 1 is 0x80", Motion(KeyGroupWheel, 1, 0, 0, 0), {0x12, 0x00, 0x80}},
        {"wheel 5 direction 0", Motion(KeyGroupWheel, 0, 5, 0, 0), {0x12, 0x00, 5}},
        {"DPI cycle", ListRow(KeyGroupDpi, 2), {0x13, 3, 0}},
        {"fire", Fire(20, 300), {0x14, 20, 44}},
        {"key with left Ctrl", Key(1, true), {0x20, 0x01, 0x05}},
        {"key with Shift", Key(2, true), {0x20, 0x02, 0x05}},
        {"key with Alt", Key(3, true), {0x20, 0x04, 0x05}},
        {"key with Win", Key(4, true), {0x20, 0x08, 0x05}},
        {"key with check 0", Key(0, true), {0x20, 0x00, 0x05}},
        {"key with no check", Key(-1, true), {0x20, 0x00, 0x05}},
        {"key with nothing captured", Key(2, false), {0x20, 0x02, 0x00}},
        {"key with a check beyond Win", Key(5, true), {0x20, 0x00, 0x05}},
        {"media play", ListRow(KeyGroupMedia, 1), {0x30, 0xCD, 0x00}},
        {"media calculator", ListRow(KeyGroupMedia, 16), {0x30, 0x92, 0x01}},
        {"media text", ListRow(KeyGroupMedia, 0), {0x30, 0x83, 0x01}},
        {"system wake", ListRow(KeyGroupSystem, 2), {0x40, 0x04, 0}},
        {"macro 2 mode 1", Macro(2, 3, 1, 0), {0x70, 2, 1}},
        {"macro 0 mode 0", Macro(0, 3, 0, 0), {0x70, 0, 0}},
        {"macro without a play mode", Macro(0, 3, -1, 0), {0x70, 0, 0xFF}},
        {"macro counted 300 keeps 8 bits", Macro(1, 3, 4, 300), {0x71, 1, 44}},
        {"gun 3", Gun(3), {0x72, 3, 0}},
        {"gun without a selection", Gun(-1), {0x72, 0xFF, 0}},
        {"shortcut Ctrl+V", ListRow(KeyGroupShortcut, 6), {0x20, 0x01, 0x19}},
        {"shortcut Ctrl+=", ListRow(KeyGroupShortcut, 10), {0x20, 0x01, 0x2E}},
    };
    for (const BuildCase& c : cases) {
        KeyCode built = {};
        ASSERT_TRUE(BuildKeyFunction(c.input, CURRENT, DEFAULT, built)) << c.what;
        ExpectCode(built, c.built, c.what);
    }
}

TEST(KeyFunctionBuild, NoSelectionKeepsTheCurrentFunction)
{
    // The built column is left empty here because it is not read; the loop compares with a fixed
    // marker. Row 18 lies just past the media list, whose row 17 still has a function, and
    // Macro(0, 0, ...) has a selected item but no macros to select from.
    const BuildCase cases[] = {
        {"no function item", Group(NoKeyFunctionGroup), {}},
        {"mouse button without a row", ListRow(KeyGroupMouseButton, -1), {}},
        {"DPI without a row", ListRow(KeyGroupDpi, -1), {}},
        {"media without a row", ListRow(KeyGroupMedia, -1), {}},
        {"system without a row", ListRow(KeyGroupSystem, -1), {}},
        {"shortcut without a row", ListRow(KeyGroupShortcut, -1), {}},
        {"media row beyond the table", ListRow(KeyGroupMedia, 18), {}},
        {"no macro selected", Macro(-1, 3, 1, 0), {}},
        {"no macro in the list", Macro(0, 0, 1, 0), {}},
    };
    for (const BuildCase& c : cases) {
        // No case builds these bytes, so finding them intact proves that a refused build leaves
        // the output alone.
        KeyCode built = {0x99, 0x99, 0x99};
        EXPECT_FALSE(BuildKeyFunction(c.input, CURRENT, DEFAULT, built)) << c.what;
        ExpectCode(built, {0x99, 0x99, 0x99}, c.what);
    }
}

struct ShowCase {
    const char* what;
    KeyCode half;
    KeyFunctionView view;
};

// Fields a case does not set keep the defaults of KeyFunctionView, and ExpectView compares them as
// well.
KeyFunctionView View(int group)
{
    KeyFunctionView view;
    view.group = group;
    return view;
}

// Row -1 means that the group is known from the type but none of its rows matches the bytes.
KeyFunctionView ListView(int group, int row)
{
    KeyFunctionView view = View(group);
    view.listRow = row;
    return view;
}

// The reverse of Motion: 0xFB reads as direction 1 with 256 - 251 = 5, and swing 0xFF as direction
// 1 with 127. The wheel's 0x80 reads as 128, so a count of 0 built with direction 1 does not come
// back as 0.
KeyFunctionView MotionView(int group, int direction, int count, int delay, int speed)
{
    KeyFunctionView view = View(group);
    view.direction = direction;
    view.count = count;
    view.delay = delay;
    view.speed = speed;
    return view;
}

// Left and right modifiers share a check, so 0x20 shows 2 just as 0x02 would, and two bits
// together, 0x03, show 0. The key is cleared only when neither a key row nor a modifier was
// recognised: 0x80 alone has no row but does not clear.
KeyFunctionView KeyView(int group, int check, int keyRow, bool clears)
{
    KeyFunctionView view = View(group);
    view.modifierCheck = check;
    view.keyRow = keyRow;
    view.clearsKey = clears;
    return view;
}

// The count and the repeat field's visibility are separate. For type 0x71 with an unknown macro,
// mode 4 and the count are still given, but repeatVisible is false.
KeyFunctionView MacroView(int item, int mode, bool repeatVisible, bool showsCount, int count)
{
    KeyFunctionView view = View(KeyGroupMacro);
    view.macroItem = item;
    view.playMode = mode;
    view.repeatVisible = repeatVisible;
    view.showsRepeatCount = showsCount;
    view.count = count;
    return view;
}

KeyFunctionView FireView(int interval, int count)
{
    KeyFunctionView view = View(KeyGroupFire);
    view.interval = interval;
    view.count = count;
    return view;
}

KeyFunctionView GunView(int item)
{
    KeyFunctionView view = View(KeyGroupGunKey);
    view.gunItem = item;
    return view;
}

// Fields of other groups are compared too, so a stray count or row in a view fails its case.
void ExpectView(const KeyFunctionView& actual, const KeyFunctionView& expected, const char* what)
{
    EXPECT_EQ(actual.group, expected.group) << what;
    EXPECT_EQ(actual.listRow, expected.listRow) << what;
    EXPECT_EQ(actual.direction, expected.direction) << what;
    EXPECT_EQ(actual.count, expected.count) << what;
    EXPECT_EQ(actual.delay, expected.delay) << what;
    EXPECT_EQ(actual.speed, expected.speed) << what;
    EXPECT_EQ(actual.interval, expected.interval) << what;
    EXPECT_EQ(actual.modifierCheck, expected.modifierCheck) << what;
    EXPECT_EQ(actual.keyRow, expected.keyRow) << what;
    EXPECT_EQ(actual.clearsKey, expected.clearsKey) << what;
    EXPECT_EQ(actual.macroItem, expected.macroItem) << what;
    EXPECT_EQ(actual.playMode, expected.playMode) << what;
    EXPECT_EQ(actual.repeatVisible, expected.repeatVisible) << what;
    EXPECT_EQ(actual.showsRepeatCount, expected.showsRepeatCount) << what;
    EXPECT_EQ(actual.gunItem, expected.gunItem) << what;
}

// Key rows: 1 left Shift among the modifiers, 8 the key A, 9 B, 29 0x19 (V).
TEST(KeyFunctionShow, EachTypeShowsItsGroupAndFields)
{
    // Equality with the default is decided before the type, so the first case shows the default
    // group and not the media list. Type 0x20 splits on its parameter: up to 0x80 it is a key with
    // a modifier, above that a shortcut.
    const ShowCase cases[] = {
        {"equal to the default, though a media key", {0x30, 0xCD, 0x00}, View(KeyGroupDefault)},
        {"mouse button right", {0x10, 0x02, 0x00}, ListView(KeyGroupMouseButton, 2)},
        {"mouse button no row matches", {0x10, 0x40, 0x00}, ListView(KeyGroupMouseButton, -1)},
        {"swing 0xFF", {0x11, 0x23, 0xFF}, MotionView(KeyGroupSwing, 1, 127, 2, 3)},
        {"swing 72 direction 0", {0x11, 0x00, 72}, MotionView(KeyGroupSwing, 0, 72, 0, 0)},
        {"wheel 0xFB", {0x12, 0x12, 0xFB}, MotionView(KeyGroupWheel, 1, 5, 1, 2)},
        {"wheel 0x80 shows 128", {0x12, 0x00, 0x80}, MotionView(KeyGroupWheel, 1, 128, 0, 0)},
        {"wheel 5 direction 0", {0x12, 0x00, 0x05}, MotionView(KeyGroupWheel, 0, 5, 0, 0)},
        {"DPI down", {0x13, 2, 0}, ListView(KeyGroupDpi, 1)},
        {"fire", {0x14, 20, 44}, FireView(20, 44)},
        {"plain key B", {0x20, 0x00, 0x05}, KeyView(KeyGroupKey, 0, 9, false)},
        {"plain key no row", {0x20, 0x00, 0xF0}, KeyView(KeyGroupKey, -1, -1, true)},
        {"right Shift shows check 2", {0x20, 0x20, 0x05}, KeyView(KeyGroupKey, 2, 9, false)},
        {"left Ctrl with V", {0x20, 0x01, 0x19}, KeyView(KeyGroupKey, 1, 29, false)},
        {"right Win alone", {0x20, 0x80, 0x00}, KeyView(KeyGroupKey, 4, -1, false)},
        {"combined 0x03 shows check 0", {0x20, 0x03, 0x05}, KeyView(KeyGroupKey, 0, 9, false)},
        {"parameter above 0x80 is a shortcut", {0x20, 0x81, 0x19}, ListView(KeyGroupShortcut, -1)},
        {"media mail", {0x30, 0x8A, 0x01}, ListView(KeyGroupMedia, 17)},
        {"system sleep", {0x40, 0x02, 0}, ListView(KeyGroupSystem, 1)},
        {"macro 1 mode 2", {0x70, 1, 2}, MacroView(1, 2, false, false, 0)},
        {"macro index not below the count", {0x70, 3, 2}, MacroView(-1, -1, false, false, 0)},
        {"macro counted", {0x71, 2, 44}, MacroView(2, 4, true, true, 44)},
        {"macro counted unknown", {0x71, 5, 44}, MacroView(-1, 4, false, true, 44)},
        {"gun 2", {0x72, 2, 0}, GunView(2)},
        {"shortcut list type", {0xB0, 0, 0}, View(KeyGroupShortcut)},
        {"device key FN", {0xA0, 0x01, 0x00}, View(NoKeyFunctionGroup)},
        {"device macro key", {0xD0, 0x01, 0x00}, View(NoKeyFunctionGroup)},
    };
    // A media key serves as the default so that the first case would have a media row to show if
    // the default were not checked first.
    const KeyCode mediaDefault = {0x30, 0xCD, 0x00};
    for (const ShowCase& c : cases) {
        // The 3 is the number of macros, so indexes 0 to 2 exist and index 3 is the first to show
        // no selection.
        ExpectView(DescribeKeyFunction(c.half, mediaDefault, 3), c.view, c.what);
    }
}

}  // namespace
