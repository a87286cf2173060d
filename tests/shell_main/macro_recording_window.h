#pragma once
// The main window on the emulated keyboard as a user records macros on it:
// the keys of a recording handed over by the hook procedure as the system's
// hook would hand them, with the recorder's clock in the test's hands, and a
// macro given to a key and saved to the keyboard from the keys tab. The
// macro list and files of the user's data folder can be read back.

#include <json/json.h>

#include <string>
#include <vector>

#include "panels/macro/macro_control.h"
#include "tests/shell_main/emulated_keyboard_window.h"

// Scroll Lock and Pause, two keys of the page.
constexpr int KEY_SCROLL_LOCK = 14;
constexpr int KEY_PAUSE = 15;
constexpr DWORD SCAN_A = 0x1E;
constexpr DWORD SCAN_B = 0x30;
constexpr std::uint8_t USAGE_A = 0x04;
constexpr std::uint8_t USAGE_B = 0x05;
// The key table's type of a key that plays a macro.
constexpr std::uint8_t MACRO_KEY = 0x70;
// A key step's type.
constexpr int KEY_STEP = 10;

struct TypedKey {
    WPARAM message;
    DWORD scanCode;
    DWORD at;  // milliseconds on the recorder's clock
};

class MacroRecordingWindow : public EmulatedKeyboardWindow {
protected:
    void SetUp() override;
    void TearDown() override;

    void ShowTab(const wchar_t* tab, CControlUI* page);
    // The user clicks the row of the macro list.
    void PickMacro(int row);
    // Keys pressed while the recording's hooks are in, as the hook procedure
    // is called for them; each is taken from the other programs.
    void Type(const std::vector<TypedKey>& keys);
    // Start, the keys, stop: the keys go to the end of the selected macro.
    void RecordMacro(const std::vector<TypedKey>& keys);
    // On the keys tab: the key, the macro function group, the macro, and the
    // save to the keyboard.
    void GiveKeyMacro(int key, int macro);

    Json::Value MacroList();
    std::string MacroListEntry(int entry, const char* member);
    Json::Value MacroSteps(int entry);
    std::wstring CaptionOf(int key);

    CMacroControlUI* editor = nullptr;
    std::wstring folder;
    DWORD now = 5000;
    // The texts of the message boxes shown, each confirmed.
    std::vector<std::wstring> boxes;
};
