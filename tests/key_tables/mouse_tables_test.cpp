/*
 * Checks the layout of the mouse action table and the lookups that turn hook messages and recorded
 * macro steps into its rows. Buttons come first as pairs of press and release, then the four
 * movements, then the wheel, and the code finds rows by that order, so moving one breaks several
 * tests here. A hook message leads to the exact press or release row, while a recorded step leads
 * to the press row of its button or to the row of its direction. Lookups without a match give -1,
 * and names for rows out of range are empty.
 */
#include "panels/key_tables/mouse_tables.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

namespace {

TEST(MouseTables, RowsAreButtonsThenMovementsThenTheWheel)
{
    for (int row = 0; row < MouseActionTableCount; ++row) {
        const MouseActionRow& action = MouseActionTable[row];
        // Removes the press bit, so that 0x81 and 0x01 both leave type 1, the mouse button.
        const int type = action.eventCode & ~MouseEventDownBit;
        if (row < MouseFirstMovementRow) {
            EXPECT_EQ(MouseCategoryButton, action.category) << row;
            EXPECT_EQ(MacroTypeMouseButton, type) << row;
            EXPECT_NE(0, action.buttonBit) << row;
            // A press row is followed by the release row of the same button.
            EXPECT_EQ(row % 2 == 0, (action.eventCode & MouseEventDownBit) != 0) << row;
        } else if (row < MouseRowWheel) {
            EXPECT_EQ(MouseCategoryMovement, action.category) << row;
            // In a movement row this field holds the axis, which is also the macro type, and not a
            // Windows message.
            EXPECT_EQ(action.messageOrAxis, type) << row;
            EXPECT_EQ(0, action.buttonBit) << row;
        } else {
            EXPECT_EQ(MouseCategoryWheel, action.category);
            EXPECT_EQ(WM_MOUSEWHEEL, action.messageOrAxis);
        }
    }
}

TEST(MouseTables, ButtonBitsAreDistinctSingleBits)
{
    std::set<int> bits;
    // Steps by two because a button fills two rows; the release row must carry the same bit as the
    // press row before it.
    for (int row = 0; row < MouseFirstMovementRow; row += 2) {
        const int bit = MouseActionTable[row].buttonBit;
        // Zero for a power of two, but also for 0 itself; the test above rules out 0 for button
        // rows.
        EXPECT_EQ(0, bit & (bit - 1)) << row;
        EXPECT_EQ(bit, MouseActionTable[row + 1].buttonBit) << row;
        EXPECT_TRUE(bits.insert(bit).second) << row;
    }
}

TEST(MouseTables, HookMessagesFindTheirRows)
{
    struct Case {
        unsigned message;
        unsigned xButton;
        int row;
    };
    // Both X buttons send the same message, so the second argument has to choose: XBUTTON2 is
    // forward and XBUTTON1 is back. The messages 4 and 5 are the axis numbers stored in the
    // movement rows and must not match as messages, and 0x10000 added to WM_LBUTTONDOWN must not
    // be cut away.
    const Case cases[] = {
        {WM_LBUTTONDOWN, 0, 0},      {WM_LBUTTONUP, 0, 1},        {WM_RBUTTONDOWN, 0, 2},
        {WM_RBUTTONUP, 0, 3},        {WM_MBUTTONDOWN, 0, 4},      {WM_MBUTTONUP, 0, 5},
        {WM_XBUTTONDOWN, XBUTTON2, 6}, {WM_XBUTTONUP, XBUTTON2, 7}, {WM_XBUTTONDOWN, XBUTTON1, 8},
        {WM_XBUTTONUP, XBUTTON1, 9},
        // Not recorded: other X buttons, moves, the wheel, double clicks.
        {WM_XBUTTONDOWN, 0, -1},     {WM_XBUTTONUP, 3, -1},       {WM_MOUSEMOVE, 0, -1},
        {WM_MOUSEWHEEL, 0, -1},      {WM_LBUTTONDBLCLK, 0, -1},   {4, 0, -1},
        {5, 0, -1},                  {0x10000 | WM_LBUTTONDOWN, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.row, FindMouseRowByMessage(c.message, c.xButton)) << std::hex << c.message << " " << c.xButton;
    }
    EXPECT_STREQ(L"mouse_key_forward", MouseRowName(FindMouseRowByMessage(WM_XBUTTONUP, XBUTTON2)));
    EXPECT_STREQ(L"mouse_key_back", MouseRowName(FindMouseRowByMessage(WM_XBUTTONDOWN, XBUTTON1)));
}

TEST(MouseTables, RecordedStepsFindARowOfTheSameName)
{
    // Stops before the wheel row, which cannot be turned into a macro step.
    for (int row = 0; row < MouseRowWheel; ++row) {
        MouseMacroEvent event{};
        ASSERT_TRUE(MouseRowMacroEvent(row, event)) << row;
        EXPECT_EQ(MouseActionTable[row].buttonBit, event.button) << row;
        // The release in row 1 comes back as row 0, since 1 - 1 % 2 is 0. Press and release share
        // one name, so the text shown is still right.
        const int found = FindMouseRowByMacroEvent(event.type, event.button, event.down);
        // A button's release is named by its press row; a movement by itself.
        EXPECT_EQ(row < MouseFirstMovementRow ? row - row % 2 : row, found) << row;
        EXPECT_STREQ(MouseRowName(row), MouseRowName(found)) << row;
    }
}

TEST(MouseTables, MovementStepsFollowTheirDirection)
{
    struct Case {
        int type;
        bool down;
        int row;
        const wchar_t* name;
    };
    // For movements the flag means direction and not press: true is left or up, false is right or
    // down.
    const Case cases[] = {
        {MacroTypeMoveHorizontal, true, MouseRowMoveLeft, L"mouse_move_to_left_text"},
        {MacroTypeMoveHorizontal, false, MouseRowMoveRight, L"mouse_move_to_right_text"},
        {MacroTypeMoveVertical, true, MouseRowMoveUp, L"mouse_move_to_up_text"},
        {MacroTypeMoveVertical, false, MouseRowMoveDown, L"mouse_move_to_down_text"},
    };
    for (const Case& c : cases) {
        // The button value has no say in the choice: 0x7F must find the same rows that 0 found in
        // the test above.
        const int row = FindMouseRowByMacroEvent(c.type, 0x7F, c.down);
        EXPECT_EQ(c.row, row) << c.type << c.down;
        EXPECT_STREQ(c.name, MouseRowName(row));
    }
}

TEST(MouseTables, StepsWithoutAnActionFindNoRow)
{
    struct Case {
        int type;
        int button;
        bool down;
    };
    // 0x101 would pass as the left button if cut to one byte. Types 2 and 3 come with a valid
    // button bit, which must not count without the mouse button type.
    const Case cases[] = {
        {MacroTypeMouseButton, 0, true}, {MacroTypeMouseButton, 0x20, true}, {MacroTypeMouseButton, 0x101, false},
        {0, 0, false},                   {2, 0x01, true},                    {3, 0x01, true},
        {6, 0, true},                    {10, 0x04, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(-1, FindMouseRowByMacroEvent(c.type, c.button, c.down)) << c.type << " " << c.button;
    }
    // Holds values that no lookup here would produce, so a failed call that writes to the event
    // shows.
    MouseMacroEvent event{9, 9, true};
    EXPECT_FALSE(MouseRowMacroEvent(MouseRowWheel, event));
    EXPECT_FALSE(MouseRowMacroEvent(-1, event));
    EXPECT_EQ(9, event.type);
}

TEST(MouseTables, NameTablesEndAtTheirOwnLastEntry)
{
    EXPECT_STREQ(L"mouse_text", MouseRowName(MouseNameTableCount - 1));
    EXPECT_STREQ(L"", MouseRowName(MouseNameTableCount));
    EXPECT_STREQ(L"", MouseRowName(-1));
    EXPECT_STREQ(L"media_text", MediaRowName(0));
    EXPECT_STREQ(L"media_mail", MediaRowName(MediaNameTableCount - 1));
    EXPECT_STREQ(L"", MediaRowName(MediaNameTableCount));
    EXPECT_STREQ(L"", MediaRowName(-1));

    // Copies the entries into strings, so the set compares their text and not their addresses. The
    // mouse names get no such check below because a press and its release share one name.
    std::set<std::wstring> mediaNames(MediaNameTable, MediaNameTable + MediaNameTableCount);
    EXPECT_EQ(static_cast<size_t>(MediaNameTableCount), mediaNames.size());
    for (int row = 0; row < MouseNameTableCount; ++row) {
        EXPECT_TRUE(std::wstring(MouseNameTable[row]).rfind(L"mouse_", 0) == 0) << row;
    }
}

}  // namespace
