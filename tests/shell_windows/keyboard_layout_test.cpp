// The keyboard page as the layout generator writes it: one button per key
// index, lit through its own LED, labelled with the name of the key it holds
// by default, and placed where that key sits on a full-size keyboard.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "devices/keyboard/keyboard_default_key_codes.h"
#include "panels/key_tables/key_tables.h"
#include "platform/duilib/xml_source.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

constexpr int PANEL_WIDTH = 964;
constexpr int PANEL_HEIGHT = 244;

struct KeyButton {
    RECT pos = {};
    std::wstring userData;
    std::wstring legend;
    bool resourceText = false;
};

RECT ParseRect(const std::wstring& text)
{
    RECT rect = {};
    std::swscanf(text.c_str(), L"%ld,%ld,%ld,%ld", &rect.left, &rect.top, &rect.right, &rect.bottom);
    return rect;
}

std::wstring Attribute(const pugi::xml_node& node, const char* name)
{
    return XmlText(node.attribute(name).value()).Str();
}

// The key buttons that are direct children of the picture, by key index
// (the band selection visits direct children only).
std::map<int, KeyButton> ReadKeyButtons(int& strayButtons)
{
    std::map<int, KeyButton> keys;
    strayButtons = 0;
    pugi::xml_document layout;
    if (!LoadXmlDocument((ProgramFolder() + L"skin\\XML\\DeviceXml\\keyboarddevice.xml").c_str(), layout)) {
        return keys;
    }
    const pugi::xml_node panel = layout.find_node([](const pugi::xml_node& node) {
        return std::string(node.name()) == "SelectPanel" &&
               std::string(node.attribute("name").value()) == "keyboard_device_key_light";
    });
    for (const pugi::xml_node& child : panel.children("DeviceKeyButton")) {
        const std::wstring name = Attribute(child, "name");
        if (name.rfind(L"key_", 0) != 0) {
            ++strayButtons;
            continue;
        }
        KeyButton& key = keys[std::wcstol(name.c_str() + 4, nullptr, 10)];
        key.pos = ParseRect(Attribute(child, "pos"));
        key.userData = Attribute(child, "userdata");
        key.legend = Attribute(child, "text");
        key.resourceText = Attribute(child, "resourcetext") == L"true";
    }
    return keys;
}

class KeyboardPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        int stray = 0;
        m_keys = ReadKeyButtons(stray);
        ASSERT_EQ(stray, 0);
        ASSERT_EQ(m_keys.size(), KEYBOARD_POSITION_COUNT);
    }

    // The button of the key that holds `code` by default (the first such).
    const RECT& Key(KeyCode code) const
    {
        for (size_t index = 0; index < KEYBOARD_POSITION_COUNT; ++index) {
            if (KeyboardDefaultKeyCodes()[index] == code) {
                return m_keys.at(static_cast<int>(index)).pos;
            }
        }
        ADD_FAILURE() << "no key holds " << int(code.type) << "/" << int(code.parameter) << "/" << int(code.code);
        static const RECT none = {};
        return none;
    }
    const RECT& Usage(std::uint8_t usage) const { return Key(KeyCode{KeyTypeKeyboard, 0, usage}); }
    const RECT& Modifier(std::uint8_t bit) const { return Key(KeyCode{KeyTypeKeyboard, bit, 0}); }

    // One key unit: the distance from one letter key to the next.
    double Unit() const { return Usage(0x16).left - Usage(0x04).left; }
    double Gap() const { return Usage(0x16).left - Usage(0x04).right; }
    // One row: from the number row to the Q row, shorter than a unit across.
    double RowPitch() const { return Usage(0x14).top - Usage(0x1E).top; }
    double WidthInUnits(const RECT& key) const { return (key.right - key.left + Gap()) / Unit(); }
    double HeightInRows(const RECT& key) const { return (key.bottom - key.top + Gap()) / RowPitch(); }

    std::map<int, KeyButton> m_keys;
};

TEST_F(KeyboardPicture, EveryKeyIndexHasOneButtonLitByItsOwnLed)
{
    for (const auto& [index, key] : m_keys) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(KEYBOARD_POSITION_COUNT));
        EXPECT_EQ(key.userData, L"light_" + std::to_wstring(index));
        EXPECT_GE(key.pos.left, 0) << index;
        EXPECT_GE(key.pos.top, 0) << index;
        EXPECT_LE(key.pos.right, PANEL_WIDTH) << index;
        EXPECT_LE(key.pos.bottom, PANEL_HEIGHT) << index;
        EXPECT_LT(key.pos.left, key.pos.right) << index;
        EXPECT_LT(key.pos.top, key.pos.bottom) << index;
    }
}

TEST_F(KeyboardPicture, NoTwoKeysOverlap)
{
    for (const auto& [index, key] : m_keys) {
        for (const auto& [other, otherKey] : m_keys) {
            RECT overlap = {};
            if (other > index) {
                EXPECT_FALSE(::IntersectRect(&overlap, &key.pos, &otherKey.pos)) << index << " and " << other;
            }
        }
    }
}

TEST_F(KeyboardPicture, EachKeyShowsTheNameOfTheKeyItHoldsByDefault)
{
    for (const auto& [index, key] : m_keys) {
        const int row = FindKeyRowByKeyCode(KeyboardDefaultKeyCodes()[index]);
        if (row < 0) {
            EXPECT_EQ(key.legend, L"") << index;
            continue;
        }
        EXPECT_EQ(key.legend, KeyNameTable[row]) << index;
        EXPECT_TRUE(key.resourceText) << index;
    }
}

TEST_F(KeyboardPicture, LetterAndNumberRowsAreStaggeredAsOnAKeyboard)
{
    const std::vector<std::vector<std::uint8_t>> rows = {
        {0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A},  // ` 1 ... = Backspace
        {0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0x31},  // Tab Q ... ] backslash
        {0x39, 0x04, 0x16, 0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x28},        // Caps A ... ' Enter
        {0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38},                          // Z ... /
    };
    for (size_t row = 0; row < rows.size(); ++row) {
        for (size_t key = 1; key < rows[row].size(); ++key) {
            EXPECT_EQ(Usage(rows[row][key]).top, Usage(rows[row][0]).top) << row << ", " << key;
            EXPECT_GT(Usage(rows[row][key]).left, Usage(rows[row][key - 1]).right) << row << ", " << key;
        }
        if (row > 0) {
            EXPECT_GT(Usage(rows[row][0]).top, Usage(rows[row - 1][0]).bottom) << row;
        }
    }
    // 1, Q, A, Z: each row starts further right than the one above.
    EXPECT_LT(Usage(0x1E).left, Usage(0x14).left);
    EXPECT_LT(Usage(0x14).left, Usage(0x04).left);
    EXPECT_LT(Usage(0x04).left, Usage(0x1D).left);
    // Shift before Z, Space under the letters, the function row on top.
    EXPECT_LT(Modifier(0x02).right, Usage(0x1D).left);
    EXPECT_GT(Usage(0x2C).top, Usage(0x1D).bottom);
    EXPECT_LT(Usage(0x3A).bottom, Usage(0x1E).top);
    EXPECT_EQ(Usage(0x29).left, Usage(0x35).left);  // Esc over `
}

TEST_F(KeyboardPicture, WideKeysAreWide)
{
    const struct {
        const char* key;
        RECT area;
        double units;
    } wide[] = {
        {"Space", Usage(0x2C), 6.25},        {"Enter", Usage(0x28), 2.25},    {"left Shift", Modifier(0x02), 2.25},
        {"right Shift", Modifier(0x20), 2.75}, {"Backspace", Usage(0x2A), 2}, {"Tab", Usage(0x2B), 1.5},
        {"Caps Lock", Usage(0x39), 1.75},    {"keypad 0", Usage(0x62), 2},    {"A", Usage(0x04), 1},
    };
    for (const auto& key : wide) {
        EXPECT_NEAR(WidthInUnits(key.area), key.units, 0.05) << key.key;
    }
    EXPECT_NEAR(HeightInRows(Usage(0x57)), 2, 0.05) << "keypad +";
    EXPECT_NEAR(HeightInRows(Usage(0x58)), 2, 0.05) << "keypad Enter";
    EXPECT_NEAR(HeightInRows(Usage(0x04)), 1, 0.05) << "A";
}

TEST_F(KeyboardPicture, BlocksStandApartWithGapsBetweenThem)
{
    const double blockGap = 0.2 * Unit();
    // Main block, then the editing block, then the keypad.
    EXPECT_GT(Usage(0x49).left - Usage(0x2A).right, blockGap);  // Backspace | Insert
    EXPECT_GT(Usage(0x53).left - Usage(0x4B).right, blockGap);  // Page Up | Num Lock
    EXPECT_GT(Usage(0x3A).left - Usage(0x29).right, blockGap);  // Esc | F1
    EXPECT_GT(Usage(0x3E).left - Usage(0x3D).right, blockGap);  // F4 | F5
    // The arrows: Up over Down, Left and Right beside Down.
    EXPECT_EQ(Usage(0x52).left, Usage(0x51).left);
    EXPECT_LT(Usage(0x52).bottom, Usage(0x51).top);
    EXPECT_EQ(Usage(0x50).top, Usage(0x51).top);
    EXPECT_LT(Usage(0x50).right, Usage(0x51).left);
    EXPECT_LT(Usage(0x51).right, Usage(0x4F).left);
    // The keypad: 7 8 9 over 4 5 6 over 1 2 3, 0 under 1.
    EXPECT_EQ(Usage(0x5F).left, Usage(0x5C).left);
    EXPECT_EQ(Usage(0x5C).left, Usage(0x59).left);
    EXPECT_EQ(Usage(0x59).left, Usage(0x62).left);
    EXPECT_LT(Usage(0x5F).bottom, Usage(0x5C).top);
    EXPECT_LT(Usage(0x5C).bottom, Usage(0x59).top);
    EXPECT_LT(Usage(0x59).bottom, Usage(0x62).top);
}

}  // namespace
