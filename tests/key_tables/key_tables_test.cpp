/*
 * Checks that the key tables agree with one another and that each lookup leads back to the right
 * row. A single row index joins the name, scan and code tables: modifiers come first, then plain
 * keys, then media, system and device keys, while the scan table covers just the leading rows that
 * the keyboard hook can report. The lookups start from a full key code, a scan code, a usage or a
 * macro step and return that index, or -1 when nothing matches. Many tests therefore walk the
 * rows, look each one up from its own values and expect the same index, so reordering one table
 * without the others fails here.
 */
#include "panels/key_tables/key_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// Bit 0 of the flags of a Windows low-level keyboard hook event.
constexpr std::uint32_t ExtendedFlag = 0x01;

TEST(KeyTables, NameTableHoldsOneDistinctLanguageKeyPerRow)
{
    std::set<std::wstring> names;
    for (int row = 0; row < KeyNameTableSize; ++row) {
        ASSERT_NE(nullptr, KeyNameTable[row]) << row;
        const std::wstring name = KeyNameTable[row];
        EXPECT_TRUE(name.rfind(L"keyboard_key_", 0) == 0 || name == L"wed_stop") << row;
        names.insert(name);
    }
    // A set drops repeated names, so equal sizes mean that no two rows share one.
    EXPECT_EQ(static_cast<size_t>(KeyNameTableSize), names.size());
    EXPECT_EQ(KeyScanTableCount, KeyNameTableCount);
    // The name table runs one entry past the code table, so this index is valid for names but not
    // for KeyCodeTable.
    EXPECT_STREQ(L"keyboard_key_COLOR", KeyNameTable[KeyCodeTableCount]);
}

TEST(KeyTables, ScanRowsAreDistinctAndAgreeWithCodeRows)
{
    std::set<std::pair<int, int>> scanKeys;
    for (int row = 0; row < KeyScanTableCount; ++row) {
        const KeyScanRow& scan = KeyScanTable[row];
        EXPECT_LE(scan.extended, 1) << row;
        // The pair has to be unique, not the scan code alone: 0x1C is Enter without the extended
        // flag and Num Enter with it.
        EXPECT_TRUE(scanKeys.insert({scan.scanCode, scan.extended}).second) << row;
        EXPECT_EQ(scan.virtualKey, KeyCodeTable[row].virtualKey) << row;
    }
}

TEST(KeyTables, CodeRowGroupsHoldTheirTypes)
{
    struct Group {
        int first;
        int last;
        std::uint8_t type;
    };
    // Both ends are inclusive and each range starts right after the one before. A row inserted in
    // the middle shifts the later ranges, which then have to be changed here.
    const Group groups[] = {{0, 113, KeyTypeKeyboard},  {114, 131, KeyTypeMedia},     {132, 134, KeyTypeSystem},
                            {135, 139, KeyTypeDeviceMacro}, {140, 141, KeyTypeDeviceKey}};
    int covered = 0;
    for (const Group& group : groups) {
        for (int row = group.first; row <= group.last; ++row) {
            EXPECT_EQ(group.type, KeyCodeTable[row].keyCode.type) << row;
            ++covered;
        }
    }
    // The ranges add up to 114 + 18 + 3 + 5 + 2 = 142 rows. Without this sum, a row appended to
    // the table would belong to no range and go unchecked.
    EXPECT_EQ(KeyCodeTableCount, covered);
}

TEST(KeyTables, EveryKeyCodeIsDistinctAndFoundAgain)
{
    for (int row = 0; row < KeyCodeTableCount; ++row) {
        EXPECT_EQ(row, FindKeyRowByKeyCode(KeyCodeTable[row].keyCode)) << row;
    }
    // The keyboard type with neither modifier nor usage stands for no key, and must not match a
    // row through its type alone.
    EXPECT_EQ(-1, FindKeyRowByKeyCode(KeyCode{0x20, 0x00, 0x00}));
}

TEST(KeyTables, ParameterAndCodeFindTheFirstRowWhateverItsType)
{
    // A keyboard KeyCode always names its own key; FN and the system keys
    // share parameter and code with modifiers, which come first.
    for (int row = 0; row < KeyCodeTableCount; ++row) {
        const KeyCode& keyCode = KeyCodeTable[row].keyCode;
        // The type is not part of this search. Power is {0x40, 0x01, 0x00} and left Ctrl is {0x20,
        // 0x01, 0x00}, so a search with Power's values stops at row 0.
        const int found = FindKeyRowByParameterAndCode(keyCode.parameter, keyCode.code);
        if (keyCode.type == KeyTypeKeyboard) {
            EXPECT_EQ(row, found) << row;
        } else {
            ASSERT_GE(found, 0) << row;
            EXPECT_LE(found, row) << row;
            EXPECT_EQ(keyCode.parameter, KeyCodeTable[found].keyCode.parameter) << row;
            EXPECT_EQ(keyCode.code, KeyCodeTable[found].keyCode.code) << row;
        }
    }
    EXPECT_STREQ(L"keyboard_key_LCtrl", KeyRowName(FindKeyRowByParameterAndCode(0x01, 0x00)));
    EXPECT_EQ(-1, FindKeyRowByParameterAndCode(0, 0));
    // Cut to one byte, 0x100 would become 0 and the search would find the A key.
    EXPECT_EQ(-1, FindKeyRowByParameterAndCode(0x100, 0x04));
}

TEST(KeyTables, ModifierRowsHoldOneBitEachInOrder)
{
    for (int row = 0; row < KeyModifierRowCount; ++row) {
        const KeyCode& keyCode = KeyCodeTable[row].keyCode;
        EXPECT_EQ(1 << row, keyCode.parameter) << row;
        EXPECT_EQ(0, keyCode.code) << row;
        EXPECT_EQ(row, FindModifierRow(keyCode.parameter)) << row;
    }
    // Zero bits, two bits, a single bit above the byte, and a negative value: none of them names
    // one modifier.
    for (int notOneModifier : {0, 0x03, 0x11, 0x100, -1}) {
        EXPECT_EQ(-1, FindModifierRow(notOneModifier)) << notOneModifier;
    }
}

TEST(KeyTables, EveryHookKeyResolvesToItsOwnRowAndBack)
{
    for (int row = 0; row < KeyScanTableCount; ++row) {
        const KeyScanRow& scan = KeyScanTable[row];
        // Rebuilds the hook's flags from the table's 0 or 1, so that the lookup gets the same form
        // of input as from a real event.
        const std::uint32_t flags = scan.extended ? ExtendedFlag : 0;
        ASSERT_EQ(row, FindKeyRowByScan(scan.scanCode, flags)) << row;

        KeyMacroEvent event{};
        ASSERT_TRUE(KeyRowMacroEvent(row, event)) << row;
        EXPECT_EQ(row < KeyModifierRowCount ? MacroTypeModifier : MacroTypeKey, event.type) << row;
        // Closes the circle from scan code to row to macro step and back. The type is needed on
        // the way back because a modifier step carries a bit and a key step a usage, and the same
        // number can occur as both.
        EXPECT_EQ(row, FindKeyRowByMacroEvent(event.type, event.button)) << row;
    }
}

TEST(KeyTables, HookEventsResolveByScanCodeAndExtendedFlag)
{
    struct Case {
        std::uint32_t scanCode;
        std::uint32_t flags;
        const wchar_t* name;  // nullptr: no row
    };
    // The pairs with equal scan codes show that the flag alone separates two keys. In the last
    // group, 0x11D would turn into left Ctrl, and 0x11E into A, if the code were cut to one byte.
    const Case cases[] = {
        {0x1C, 0, L"keyboard_key_Enter"},
        {0x1C, ExtendedFlag, L"keyboard_key_Num Enter"},
        {0x1D, 0, L"keyboard_key_LCtrl"},
        {0x1D, ExtendedFlag, L"keyboard_key_RCtrl"},
        {0x45, 0, L"keyboard_key_Pause"},
        {0x45, ExtendedFlag, L"keyboard_key_Num Lock"},
        {0x35, 0, L"keyboard_key_/"},
        {0x35, ExtendedFlag, L"keyboard_key_Num /"},
        // Only bit 0 of the flags is the extended flag (0x80: key up, 0x20: Alt).
        {0x1C, ExtendedFlag | 0x80 | 0x20, L"keyboard_key_Num Enter"},
        {0x2A, 0x80, L"keyboard_key_LShift"},
        // Right Shift arrives without the extended flag.
        {0x36, 0, L"keyboard_key_RShift"},
        {0x36, ExtendedFlag, nullptr},
        // Keys without a Windows key code still resolve.
        {0x7D, 0, L"keyboard_key_K14"},
        {0x79, 0, L"keyboard_key_K132"},
        {0x70, 0, L"keyboard_key_K133"},
        {0x72, 0, L"keyboard_key_K151"},
        // Scan codes above one byte are never truncated onto a row.
        {0x11D, 0, nullptr},
        {0x100 | 0x1E, 0, nullptr},
        {0x00, 0, nullptr},
        {0x59, 0, nullptr},
    };
    for (const Case& c : cases) {
        const int row = FindKeyRowByScan(c.scanCode, c.flags);
        if (c.name == nullptr) {
            EXPECT_EQ(-1, row) << std::hex << c.scanCode;
        } else {
            ASSERT_GE(row, 0) << std::hex << c.scanCode;
            EXPECT_STREQ(c.name, KeyRowName(row)) << std::hex << c.scanCode;
        }
    }
}

TEST(KeyTables, SharedVirtualKeyStillNamesTwoKeys)
{
    const int slash = FindKeyRowByUsage(0x38);
    const int k42 = FindKeyRowByUsage(0x32);
    ASSERT_GE(slash, 0);
    ASSERT_GE(k42, 0);
    // Both keys have virtual key 0xBF, so a virtual key cannot be turned back into one row; the
    // usages 0x38 and 0x32 can.
    EXPECT_EQ(KeyCodeTable[slash].virtualKey, KeyCodeTable[k42].virtualKey);
    EXPECT_STREQ(L"keyboard_key_/", KeyRowName(slash));
    EXPECT_STREQ(L"keyboard_key_K42", KeyRowName(k42));
    // Assignable and shown in a macro, but the hook never reports it.
    EXPECT_GE(k42, KeyScanTableCount);
    EXPECT_EQ(k42, FindKeyRowByMacroEvent(MacroTypeKey, 0x32));
}

TEST(KeyTables, PlainKeyUsagesAreDistinct)
{
    std::set<int> usages;
    for (int row = KeyModifierRowCount; row < KeyCodeTableCount; ++row) {
        const KeyCode& keyCode = KeyCodeTable[row].keyCode;
        if (keyCode.type == KeyTypeKeyboard) {
            // A plain key is identified by its usage alone, so its parameter must be free of
            // modifier bits and its usage must not be 0, the value for no key.
            EXPECT_EQ(0, keyCode.parameter) << row;
            EXPECT_NE(0, keyCode.code) << row;
            EXPECT_TRUE(usages.insert(keyCode.code).second) << row;
            EXPECT_EQ(row, FindKeyRowByUsage(keyCode.code)) << row;
        }
    }
    // The 114 keyboard rows less the 8 modifiers.
    EXPECT_EQ(106u, usages.size());
}

TEST(KeyTables, MacroStepsWithoutAKeyFindNoRow)
{
    struct Case {
        int type;
        int button;
    };
    // 0x104 and 0x102 would become A and left Shift if cut to one byte, and 0x06 sets two modifier
    // bits. The last two rows hold values that name a key or a modifier, but under a type that is
    // neither.
    const Case cases[] = {
        {MacroTypeKey, 0},    {MacroTypeKey, 0x01},        {MacroTypeKey, 0xFF},
        {MacroTypeKey, 0x104}, {MacroTypeKey, -1},         {MacroTypeModifier, 0},
        {MacroTypeModifier, 0x06}, {MacroTypeModifier, 0x102}, {1, 0x01},
        {0, 0x04},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(-1, FindKeyRowByMacroEvent(c.type, c.button)) << c.type << " " << c.button;
    }
    // Usage 0x04 is the A key, but a modifier step of bit 0x04 is left Alt.
    EXPECT_STREQ(L"keyboard_key_A", KeyRowName(FindKeyRowByMacroEvent(MacroTypeKey, 0x04)));
    EXPECT_STREQ(L"keyboard_key_LAlt", KeyRowName(FindKeyRowByMacroEvent(MacroTypeModifier, 0x04)));
}

TEST(KeyTables, RowsOutsideTheTablesGiveNothing)
{
    // Filled with 7 so that a failed call which still writes to its output is noticed.
    KeyMacroEvent event{7, 7};
    EXPECT_FALSE(KeyRowMacroEvent(-1, event));
    EXPECT_FALSE(KeyRowMacroEvent(KeyCodeTableCount, event));
    EXPECT_EQ(7, event.type);
    // A row out of range gives an empty string and not null, so the result can be displayed or
    // compared without a check.
    EXPECT_STREQ(L"", KeyRowName(-1));
    EXPECT_STREQ(L"", KeyRowName(KeyNameTableSize));
    EXPECT_STREQ(L"keyboard_key_COLOR", KeyRowName(KeyNameTableSize - 1));
}

TEST(KeyTables, DeviceOnlyKeysAreFoundByTheirWholeCode)
{
    // The type decides here: by parameter and code alone, 0x01 and 0x00 would lead to left Ctrl.
    const int fn = FindKeyRowByKeyCode(KeyCode{KeyTypeDeviceKey, 0x01, 0x00});
    ASSERT_GE(fn, 0);
    EXPECT_STREQ(L"keyboard_key_FN", KeyRowName(fn));
    EXPECT_EQ(0, KeyCodeTable[fn].virtualKey);
    const int m3 = FindKeyRowByKeyCode(KeyCode{KeyTypeDeviceMacro, 0xA2, 0x03});
    EXPECT_STREQ(L"keyboard_key_M3", KeyRowName(m3));
}

}  // namespace
