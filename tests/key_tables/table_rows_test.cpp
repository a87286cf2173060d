// Values pinned from the tables' published rows, so that a row moved, two
// keys swapped or a code mistyped fails here and not only in a round trip.

#include <gtest/gtest.h>

#include <string>

#include "panels/key_tables/key_tables.h"
#include "panels/key_tables/mouse_tables.h"

namespace {

// Marks rows to be tested as lying beyond the scan table. Being negative, it cannot be mistaken
// for one of the scan codes below.
constexpr int NoScanRow = -1;

// One expected row across the name, code and scan tables. The numbers are written out and not
// taken from the tables' own constants, so a wrong constant shows up as well.
struct KeyRowSpot {
    int row;
    const wchar_t* name;
    // Wider than a byte on purpose: Windows gives both Enter keys 0x0D, while the table sets Num
    // Enter apart as 0x101. Power and Wakeup also lie above the byte range of real virtual keys.
    int virtualKey;
    int scanCode;  // NoScanRow: the key is never reported by the hook
    // Tells apart keys that share a scan code, such as Pause (0) and Num Lock (1), both at 0x45.
    int extended;
    int type;
    // Its meaning depends on the type. For 0x20 it is a modifier bit. For 0x30 it is the low byte
    // of the HID consumer usage, with the high byte in code: 0x92 and 0x01 make 0x0192, and 0xCD
    // and 0x00 make 0x00CD.
    int parameter;
    int code;
};

// Includes both sides of each type change (113 and 114, 131 and 132, 134 and 135, 139 and 140),
// where a lost or added row shows first. Rows do not simply follow usages: 0x65 stands at row 103
// before 0x64 at row 104, and 0x32 is missing between rows 53 and 54 and found at 113. An index
// can therefore not be computed from a usage.
const KeyRowSpot KEY_ROW_SPOTS[] = {
    {0, L"keyboard_key_LCtrl", 0xA2, 0x1D, 0, 0x20, 0x01, 0x00},
    {3, L"keyboard_key_LWin", 0x5B, 0x5B, 1, 0x20, 0x08, 0x00},
    {6, L"keyboard_key_RAlt", 0xA5, 0x38, 1, 0x20, 0x40, 0x00},
    {7, L"keyboard_key_RWin", 0x5C, 0x5C, 1, 0x20, 0x80, 0x00},
    {8, L"keyboard_key_A", 0x41, 0x1E, 0, 0x20, 0x00, 0x04},
    {9, L"keyboard_key_B", 0x42, 0x30, 0, 0x20, 0x00, 0x05},
    {24, L"keyboard_key_Q", 0x51, 0x10, 0, 0x20, 0x00, 0x14},
    {33, L"keyboard_key_Z", 0x5A, 0x2C, 0, 0x20, 0x00, 0x1D},
    {34, L"keyboard_key_1", 0x31, 0x02, 0, 0x20, 0x00, 0x1E},
    {43, L"keyboard_key_0", 0x30, 0x0B, 0, 0x20, 0x00, 0x27},
    {44, L"keyboard_key_Enter", 0x0D, 0x1C, 0, 0x20, 0x00, 0x28},
    {53, L"keyboard_key_xiegang", 0xDC, 0x2B, 0, 0x20, 0x00, 0x31},
    {54, L"keyboard_key_;", 0xBA, 0x27, 0, 0x20, 0x00, 0x33},
    {59, L"keyboard_key_/", 0xBF, 0x35, 0, 0x20, 0x00, 0x38},
    {61, L"keyboard_key_F1", 0x70, 0x3B, 0, 0x20, 0x00, 0x3A},
    {62, L"keyboard_key_F2", 0x71, 0x3C, 0, 0x20, 0x00, 0x3B},
    {70, L"keyboard_key_F10", 0x79, 0x44, 0, 0x20, 0x00, 0x43},
    {71, L"keyboard_key_F11", 0x7A, 0x57, 0, 0x20, 0x00, 0x44},
    {72, L"keyboard_key_F12", 0x7B, 0x58, 0, 0x20, 0x00, 0x45},
    {73, L"keyboard_key_Print Scr", 0x2C, 0x37, 1, 0x20, 0x00, 0x46},
    {75, L"keyboard_key_Pause", 0x13, 0x45, 0, 0x20, 0x00, 0x48},
    {76, L"keyboard_key_Insert", 0x2D, 0x52, 1, 0x20, 0x00, 0x49},
    {79, L"keyboard_key_Delete", 0x2E, 0x53, 1, 0x20, 0x00, 0x4C},
    {82, L"keyboard_key_Right", 0x27, 0x4D, 1, 0x20, 0x00, 0x4F},
    {85, L"keyboard_key_Up", 0x26, 0x48, 1, 0x20, 0x00, 0x52},
    {86, L"keyboard_key_Num Lock", 0x90, 0x45, 1, 0x20, 0x00, 0x53},
    {87, L"keyboard_key_Num /", 0x6F, 0x35, 1, 0x20, 0x00, 0x54},
    {88, L"keyboard_key_Num *", 0x6A, 0x37, 0, 0x20, 0x00, 0x55},
    {91, L"keyboard_key_Num Enter", 0x101, 0x1C, 1, 0x20, 0x00, 0x58},
    {92, L"keyboard_key_Num 1", 0x61, 0x4F, 0, 0x20, 0x00, 0x59},
    {93, L"keyboard_key_Num 2", 0x62, 0x50, 0, 0x20, 0x00, 0x5A},
    {101, L"keyboard_key_Num 0", 0x60, 0x52, 0, 0x20, 0x00, 0x62},
    {102, L"keyboard_key_Decimal", 0x6E, 0x53, 0, 0x20, 0x00, 0x63},
    {103, L"keyboard_key_App", 0x5D, 0x5D, 1, 0x20, 0x00, 0x65},
    {104, L"keyboard_key_K45", 0xE2, 0x56, 0, 0x20, 0x00, 0x64},
    {106, L"keyboard_key_K14", 0xFF, 0x7D, 0, 0x20, 0x00, 0x89},
    {112, L"keyboard_key_K151", 0xFF, 0x72, 0, 0x20, 0x00, 0x90},
    {113, L"keyboard_key_K42", 0xBF, NoScanRow, 0, 0x20, 0x00, 0x32},
    {114, L"keyboard_key_Launch App2", 0xB7, NoScanRow, 0, 0x30, 0x92, 0x01},
    {116, L"keyboard_key_Media Play Pause", 0xB3, NoScanRow, 0, 0x30, 0xCD, 0x00},
    {119, L"keyboard_key_Volume Up", 0xAF, NoScanRow, 0, 0x30, 0xE9, 0x00},
    {122, L"keyboard_key_Volume Down", 0xAE, NoScanRow, 0, 0x30, 0xEA, 0x00},
    {126, L"keyboard_key_Media Prev Track", 0xB1, NoScanRow, 0, 0x30, 0xB6, 0x00},
    {127, L"keyboard_key_Media Next Track", 0xB0, NoScanRow, 0, 0x30, 0xB5, 0x00},
    {130, L"wed_stop", 0xA9, NoScanRow, 0, 0x30, 0x26, 0x02},
    {131, L"keyboard_key_Launch Media Select", 0xB5, NoScanRow, 0, 0x30, 0x83, 0x01},
    {132, L"keyboard_key_Power", 0x103, NoScanRow, 0, 0x40, 0x01, 0x00},
    {134, L"keyboard_key_Wakeup", 0x105, NoScanRow, 0, 0x40, 0x04, 0x00},
    {135, L"keyboard_key_M1", 0x00, NoScanRow, 0, 0xD0, 0xA2, 0x01},
    {139, L"keyboard_key_M5", 0x00, NoScanRow, 0, 0xD0, 0xA2, 0x05},
    {140, L"keyboard_key_FN", 0x00, NoScanRow, 0, 0xA0, 0x01, 0x00},
    {141, L"keyboard_key_GM", 0x00, NoScanRow, 0, 0xA0, 0x1B, 0x00},
};

TEST(KeyTableRows, SpotRowsHoldTheirPublishedValues)
{
    for (const KeyRowSpot& spot : KEY_ROW_SPOTS) {
        // Adds the row number to failures in this round, since the checks below print just the
        // differing values.
        SCOPED_TRACE(spot.row);
        // Wrapped in a string so that the text is compared; two wide character pointers would be
        // compared by address.
        EXPECT_EQ(std::wstring(KeyRowName(spot.row)), spot.name);
        const KeyCodeRow& code = KeyCodeTable[spot.row];
        EXPECT_EQ(code.virtualKey, spot.virtualKey);
        EXPECT_EQ(code.keyCode.type, spot.type);
        EXPECT_EQ(code.keyCode.parameter, spot.parameter);
        EXPECT_EQ(code.keyCode.code, spot.code);
        // The scan table is shorter than the code table, so such a row must not be used as an
        // index into it. The row is checked to lie past its end, and then the scan part is
        // skipped.
        if (spot.scanCode == NoScanRow) {
            EXPECT_GE(spot.row, KeyScanTableCount);
            continue;
        }
        const KeyScanRow& scan = KeyScanTable[spot.row];
        // The virtual key is stored in both tables, and both copies are held to the same expected
        // value.
        EXPECT_EQ(scan.virtualKey, spot.virtualKey);
        EXPECT_EQ(scan.scanCode, spot.scanCode);
        EXPECT_EQ(scan.extended, spot.extended);
    }
    // Code rows end at 141, so 142 exists as a name alone.
    EXPECT_EQ(std::wstring(KeyRowName(142)), L"keyboard_key_COLOR");
}

// One expected row of the action table together with its name.
struct MouseRowSpot {
    int row;
    // A Windows message for buttons and the wheel, an axis number for movements. It does not
    // identify a button by itself: forward and back both have 0x20B for a press.
    unsigned messageOrAxis;
    int category;
    // Separates the buttons that share a message, 0x10 for forward and 0x08 for back. Movements
    // and the wheel have 0.
    int buttonBit;
    // The macro type, plus 0x80 for a press or for movement to the left or up: 0x81 is a button
    // press, 0x84 a move to the left and 0x04 a move to the right.
    int eventCode;
    const wchar_t* name;
};

// Every row: the table is small enough to pin whole.
const MouseRowSpot MOUSE_ROW_SPOTS[] = {
    {0, 0x201, 0x10, 0x01, 0x81, L"mouse_key_left"},
    {1, 0x202, 0x10, 0x01, 0x01, L"mouse_key_left"},
    {2, 0x204, 0x10, 0x02, 0x81, L"mouse_key_right"},
    {3, 0x205, 0x10, 0x02, 0x01, L"mouse_key_right"},
    {4, 0x207, 0x10, 0x04, 0x81, L"mouse_key_middle"},
    {5, 0x208, 0x10, 0x04, 0x01, L"mouse_key_middle"},
    {6, 0x20B, 0x10, 0x10, 0x81, L"mouse_key_forward"},
    {7, 0x20C, 0x10, 0x10, 0x01, L"mouse_key_forward"},
    {8, 0x20B, 0x10, 0x08, 0x81, L"mouse_key_back"},
    {9, 0x20C, 0x10, 0x08, 0x01, L"mouse_key_back"},
    {10, 4, 0x15, 0, 0x84, L"mouse_move_to_left_text"},
    {11, 4, 0x15, 0, 0x04, L"mouse_move_to_right_text"},
    {12, 5, 0x15, 0, 0x85, L"mouse_move_to_up_text"},
    {13, 5, 0x15, 0, 0x05, L"mouse_move_to_down_text"},
    {14, 0x20A, 0x12, 0, 0x00, L"mouse_cursor_text"},
};

// Complements the tests that compare the table with itself: if forward and back were swapped in
// all their fields, a round trip would still succeed, but the fixed values here would not match.
TEST(MouseTableRows, EveryRowHoldsItsPublishedValues)
{
    for (const MouseRowSpot& spot : MOUSE_ROW_SPOTS) {
        SCOPED_TRACE(spot.row);
        const MouseActionRow& action = MouseActionTable[spot.row];
        EXPECT_EQ(action.messageOrAxis, spot.messageOrAxis);
        EXPECT_EQ(action.category, spot.category);
        EXPECT_EQ(action.buttonBit, spot.buttonBit);
        EXPECT_EQ(action.eventCode, spot.eventCode);
        // The name table runs one entry past the action rows.
        EXPECT_EQ(std::wstring(MouseRowName(spot.row)), spot.name);
    }
    // Row 15 has a name and no action, so it must not be used as an index into MouseActionTable.
    EXPECT_EQ(std::wstring(MouseRowName(15)), L"mouse_text");
}

TEST(MediaNameRows, SpotEntriesHoldTheirPublishedKeys)
{
    struct Spot {
        int row;
        const wchar_t* name;
    };
    // A selection of rows, 0 and 17 among them. Neighbours such as previous and next or volume
    // down and up are pinned one by one, because exchanging them would keep all names distinct and
    // pass a check for duplicates.
    const Spot spots[] = {{0, L"media_text"},   {1, L"media_play"},   {2, L"media_stop"},
                          {3, L"media_prev"},   {4, L"media_next"},   {5, L"media_vol_sub"},
                          {6, L"media_vol_add"}, {8, L"web_text"},    {10, L"wed_stop"},
                          {11, L"wed_back"},    {12, L"wed_forward"}, {17, L"media_mail"}};
    for (const Spot& spot : spots) {
        // MediaRowName gives an empty string beyond the end, so a table that became too short
        // fails on the comparison and is not read out of bounds.
        EXPECT_EQ(std::wstring(MediaRowName(spot.row)), spot.name) << spot.row;
    }
}

}  // namespace
