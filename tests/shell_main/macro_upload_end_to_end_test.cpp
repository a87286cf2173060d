// A new user's macros reach the keyboard, end to end: macros recorded on the
// program's main window, one given to a key and saved to the emulated
// keyboard, whose firmware decodes the macro image it took in; then a macro
// grown past the keyboard's macro memory, which the user is told of and which
// leaves the keyboard as it was.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "device_link/command_report.h"
#include "tests/shell_main/macro_recording_window.h"

namespace {

// A 4-byte device event: delay low and high byte, type (0x80 added for a
// press), button.
using DeviceEvent = std::array<std::uint8_t, 4>;
constexpr std::uint8_t KEY_PRESS = KEY_STEP | 0x80;
constexpr std::uint8_t KEY_RELEASE = KEY_STEP;
// The Chinese text of "message_text_16" with 6 in place of its number.
const std::wstring SIX_TOO_MANY = L"宏超出设备存储空间 6。";

std::vector<DeviceEvent> EventsOf(const std::vector<MacroDeviceEvent>& entry)
{
    std::vector<DeviceEvent> events;
    for (const MacroDeviceEvent& event : entry) {
        events.push_back({event.delayLow, event.delayHigh, event.type, event.button});
    }
    return events;
}

// Strokes of A and B in turn, 10 ms apart, from `at` on the recorder's clock.
std::vector<TypedKey> Strokes(int count, DWORD at)
{
    std::vector<TypedKey> keys;
    for (int stroke = 0; stroke < count; ++stroke, at += 10) {
        const DWORD scanCode = stroke % 2 == 0 ? SCAN_A : SCAN_B;
        keys.push_back({WM_KEYDOWN, scanCode, at});
        keys.push_back({WM_KEYUP, scanCode, at + 5});
    }
    return keys;
}

class MacroUploadEndToEnd : public MacroRecordingWindow {
protected:
    // A held 300 ms, then a quick B; then a second macro of one B. Together
    // 16 + 2 x 6 + 6 x 4 = 52 bytes on the device.
    void RecordTwoMacros()
    {
        ShowTab(L"macro_Op_tab", editor);
        Click(L"macro_btn_name_add");
        RecordMacro({{WM_KEYDOWN, SCAN_A, 5100}, {WM_KEYUP, SCAN_A, 5400}, {WM_KEYDOWN, SCAN_B, 5450},
                     {WM_KEYUP, SCAN_B, 5470}});
        Click(L"macro_btn_name_add");
        RecordMacro({{WM_KEYDOWN, SCAN_B, 6100}, {WM_KEYUP, SCAN_B, 6120}});
        ASSERT_EQ(editor->GetSelectedMacroIndex(), 1);
    }
    size_t WritesOf(std::uint8_t command)
    {
        size_t writes = 0;
        for (const WireRecord& record : bus.CommandLog()) {
            writes += record.Command == command ? 1 : 0;
        }
        return writes;
    }
};

TEST_F(MacroUploadEndToEnd, TwoRecordedMacrosReachTheKeyboardInTheirOrderWithTheKeyThatPlaysOne)
{
    RecordTwoMacros();
    GiveKeyMacro(KEY_PAUSE, 1);

    const ParsedMacroImage image = emulated.MacroImage();
    ASSERT_TRUE(image.Valid) << ::testing::PrintToString(image.Problems);
    EXPECT_EQ(image.Total, 52);
    ASSERT_EQ(image.Entries.size(), 2u);
    // 300 ms is 0x012C: low byte first.
    EXPECT_EQ(EventsOf(image.Entries[0]), (std::vector<DeviceEvent>{{0x2C, 0x01, KEY_PRESS, USAGE_A},
                                                                     {0x32, 0x00, KEY_RELEASE, USAGE_A},
                                                                     {0x14, 0x00, KEY_PRESS, USAGE_B},
                                                                     {0x00, 0x00, KEY_RELEASE, USAGE_B}}));
    EXPECT_EQ(EventsOf(image.Entries[1]),
              (std::vector<DeviceEvent>{{0x14, 0x00, KEY_PRESS, USAGE_B}, {0x00, 0x00, KEY_RELEASE, USAGE_B}}));
    const KeyboardCounters counters = emulated.Counters();
    EXPECT_EQ(counters.SessionBegins, counters.SessionEnds);

    const KeyCode held = KeyboardHolds(KEY_PAUSE);
    EXPECT_EQ(held.type, MACRO_KEY);
    EXPECT_EQ(held.parameter, 1);
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

TEST_F(MacroUploadEndToEnd, AMacroGrownPastTheKeyboardsMemoryIsToldWithTheExcessAndWritesNothing)
{
    // One unit, 128 bytes: the two macros fit.
    emulated.SetMacroMemory(1);
    RecordTwoMacros();
    GiveKeyMacro(KEY_SCROLL_LOCK, 0);
    ASSERT_TRUE(emulated.MacroImage().Valid) << ::testing::PrintToString(emulated.MacroImage().Problems);
    ASSERT_EQ(KeyboardHolds(KEY_SCROLL_LOCK).type, MACRO_KEY);
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    // Twelve strokes more on the first macro: 52 + 12 x 2 x 4 = 148 bytes,
    // 20 past the memory, five events too many.
    ShowTab(L"macro_Op_tab", editor);
    PickMacro(0);
    RecordMacro(Strokes(12, 7000));
    const KeyCode pauseBefore = KeyboardHolds(KEY_PAUSE);
    bus.ClearCommandLog();
    GiveKeyMacro(KEY_PAUSE, 0);

    EXPECT_EQ(boxes, std::vector<std::wstring>{SIX_TOO_MANY});
    EXPECT_EQ(WritesOf(CMD_WRITE_MACROS), 0u);
    EXPECT_EQ(WritesOf(CMD_WRITE_KEY_TABLE), 0u);
    EXPECT_EQ(KeyboardHolds(KEY_PAUSE), pauseBefore);
    // The keyboard still holds the macros as they were written first.
    const ParsedMacroImage image = emulated.MacroImage();
    ASSERT_EQ(image.Entries.size(), 2u);
    EXPECT_EQ(image.Entries[0].size(), 4u);
}

}  // namespace
