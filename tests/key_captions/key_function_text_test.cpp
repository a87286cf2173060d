// The text a key button gives its key's function, case by case, in a stub
// language that shows a language key k as "[k]".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/key_function_text.h"

namespace {

CDuiString Bracketed(const wchar_t* key)
{
    return CDuiString(L"[") + key + L"]";
}

constexpr KeyCaptionDevice K = KeyCaptionDevice::Keyboard;
constexpr KeyCaptionDevice M = KeyCaptionDevice::Mouse;
// No text: the key keeps what it shows.
const wchar_t* const KEEPS = nullptr;

struct Case {
    KeyCode key;
    KeyCaptionDevice device;
    const wchar_t* expected;
};

const Case CASES[] = {
    // Keys and combinations.
    {{0x20, 0x00, 0x06}, K, L"[keyboard_key_C]"},
    {{0x20, 0x01, 0x00}, K, L"[keyboard_key_LCtrl]"},
    {{0x20, 0x01, 0x06}, K, L"[keyboard_key_LCtrl]+[keyboard_key_C]"},
    {{0x20, 0x03, 0x06}, K, L"[keyboard_key_C]"},
    {{0x00, 0x00, 0x00}, K, L"[close_text]"},
    {{0x20, 0x00, 0x00}, M, L"[close_text]"},
    // An unknown usage alone, and modifiers alone, name no key at all (not
    // every key, or every modifier, joined).
    {{0x20, 0x00, 0xF0}, K, KEEPS},
    {{0x20, 0x03, 0x00}, K, KEEPS},
    {{0x20, 0x22, 0xF0}, M, KEEPS},
    // The first row with the parameter and code, whatever its type.
    {{0x00, 0x80, 0x00}, K, L"[keyboard_key_RWin]"},
    // Mouse buttons, tilt, wheel, DPI, fire and the DPI shift.
    {{0x10, 0x04, 0x00}, M, L"[mouse_key_middle]"},
    {{0x10, 0x20, 0x00}, M, KEEPS},
    {{0x11, 0x00, 0x80}, M, L"[mouse_key_right_Swing]"},
    {{0x11, 0x00, 0x7F}, M, L"[mouse_key_left_Swing]"},
    {{0x12, 0x00, 0x81}, K, L"[mouse_key_down_Swing]"},
    {{0x12, 0x00, 0x01}, K, L"[mouse_key_up_Swing]"},
    {{0x13, 0x03, 0x00}, M, L"[mouse_key_DPI_loop]"},
    {{0x14, 0x50, 0x02}, M, L"[mouse_key_fire_key]"},
    {{0x16, 0x05, 0x09}, M, L"[mouse_key_DPI_shift]"},
    // Shortcuts, the window, media and system keys.
    {{0x22, 0x00, 0x08}, K, L"[custem_open]"},
    {{0x22, 0x00, 0x09}, K, KEEPS},
    {{0x23, 0x00, 0x00}, M, L"[show_window]"},
    {{0x23, 0x01, 0x00}, M, KEEPS},
    {{0x30, 0xCD, 0x00}, K, L"[media_play]"},
    {{0x40, 0x04, 0x00}, K, L"[system_wake_up]"},
    // Macros by their stored names, not language keys.
    {{0x70, 0x01, 0x00}, K, L"Fire & forget"},
    {{0x71, 0x00, 0x00}, M, L"Combo one"},
    {{0x70, 0x02, 0x00}, K, KEEPS},
    // Gun keys on the mouse only.
    {{0x72, 0x02, 0x00}, M, L"[gun_3_txt]"},
    {{0x72, 0x04, 0x00}, M, KEEPS},
    {{0x72, 0x02, 0x00}, K, L"关闭"},
    // Device keys; the keyboard's device macros.
    {{0xA0, 0x02, 0x07}, M, L"[mouse_key_smart_key]"},
    {{0xA0, 0x00, 0x00}, K, L"[close_text]"},
    {{0xA0, 0x1B, 0x00}, K, L"[keyboard_key_GM]"},
    {{0xA0, 0x24, 0x00}, K, KEEPS},
    {{0xD0, 0xA2, 0x03}, K, L"[keyboard_key_M3]"},
    {{0xD0, 0xA2, 0x03}, M, L"关闭"},
    // Kinds that are never named, and every other kind.
    {{0x15, 0x00, 0x00}, M, KEEPS},
    {{0x21, 0x00, 0x00}, K, KEEPS},
    {{0x50, 0x00, 0x00}, K, KEEPS},
    {{0x60, 0x00, 0x00}, M, KEEPS},
    {{0xB0, 0x00, 0x00}, K, KEEPS},
    {{0xC0, 0x00, 0x00}, M, KEEPS},
    {{0x05, 0x00, 0x00}, K, L"关闭"},
    {{0x05, 0x00, 0x00}, M, L"关闭"},
    {{0xFF, 0x01, 0x02}, K, L"关闭"},
};

TEST(KeyFunctionText, EachKindOfFunctionReadsAsItsTable)
{
    const std::vector<CDuiString> macros = {L"Combo one", L"Fire & forget"};
    for (const Case& test : CASES) {
        CDuiString text = L"before";
        const bool named = KeyFunctionText(test.key, test.device, macros, Bracketed, text);
        const std::string label = std::to_string(test.key.type) + "/" + std::to_string(test.key.parameter) + "/" +
                                  std::to_string(test.key.code) + (test.device == M ? " mouse" : " keyboard");
        if (test.expected == KEEPS) {
            EXPECT_FALSE(named) << label;
            EXPECT_EQ(text, L"before") << label;
        } else {
            EXPECT_TRUE(named) << label;
            EXPECT_EQ(text, test.expected) << label;
        }
    }
}

TEST(KeyFunctionText, TheOffTextIsTheSameInEveryLanguage)
{
    CDuiString text;
    ASSERT_TRUE(KeyFunctionText({0x05, 0, 0}, KeyCaptionDevice::Keyboard, {},
                                [](const wchar_t*) { return CDuiString(L"translated"); }, text));
    EXPECT_EQ(text, L"关闭");
}

}  // namespace
