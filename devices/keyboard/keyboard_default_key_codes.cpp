/*
 * Expands a compact table of runs into one key code per key index, once, on the first request;
 * later requests get a reference to the same array. FindKeyPositions compares these codes with the
 * key table the keyboard reports, and the caption code uses them to tell whether a key still does
 * its own function, so an edited entry affects both.
 */
#include "devices/keyboard/keyboard_default_key_codes.h"

#include <cstdint>

namespace {

// A run of key indexes whose codes count up from a first code (a run of one
// is a single key). Type 0x20 with parameter 0 is a HID keyboard usage, with
// a parameter a modifier bit; 0xA0 and 0xD0 are keyboard functions.
struct KeyCodeRun {
    uint8_t firstKey;
    uint8_t keyCount;
    uint8_t type;
    uint8_t parameter;
    // 0 marks a run that does not count: each of its keys gets code 0, which suits the blank keys
    // and the entries that are told apart by their parameter alone.
    uint8_t firstCode;
};

// The runs cover key indexes 0 to 125 without gap or overlap. With an overlap the later run would
// win. Keys 18 to 20 and key 104 share the blank code 0x20, 0, 0, so a search by code cannot tell
// them apart.
constexpr KeyCodeRun DEFAULT_KEY_RUNS[] = {
    {0, 1, 0x20, 0, 0x29},    {1, 15, 0x20, 0, 0x3A},   {16, 1, 0xA0, 0x1B, 0},
    {17, 1, 0xA0, 0x24, 0},   {18, 3, 0x20, 0, 0},      {21, 1, 0x20, 0, 0x35},
    {22, 10, 0x20, 0, 0x1E},  {32, 1, 0x20, 0, 0x2D},   {33, 1, 0x20, 0, 0x2E},
    {34, 1, 0x20, 0, 0x2A},   {35, 3, 0x20, 0, 0x49},   {38, 4, 0x20, 0, 0x53},
    {42, 1, 0x20, 0, 0x2B},   {43, 1, 0x20, 0, 0x14},   {44, 1, 0x20, 0, 0x1A},
    {45, 1, 0x20, 0, 0x08},   {46, 1, 0x20, 0, 0x15},   {47, 1, 0x20, 0, 0x17},
    {48, 1, 0x20, 0, 0x1C},   {49, 1, 0x20, 0, 0x18},   {50, 1, 0x20, 0, 0x0C},
    {51, 1, 0x20, 0, 0x12},   {52, 1, 0x20, 0, 0x13},   {53, 3, 0x20, 0, 0x2F},
    {56, 3, 0x20, 0, 0x4C},   {59, 3, 0x20, 0, 0x5F},   {62, 1, 0x20, 0, 0x32},
    {63, 1, 0x20, 0, 0x39},   {64, 1, 0x20, 0, 0x04},   {65, 1, 0x20, 0, 0x16},
    {66, 1, 0x20, 0, 0x07},   {67, 3, 0x20, 0, 0x09},   {70, 3, 0x20, 0, 0x0D},
    {73, 1, 0x20, 0, 0x33},   {74, 1, 0x20, 0, 0x34},   {75, 1, 0x20, 0, 0x28},
    {76, 3, 0x20, 0, 0x5C},   {79, 1, 0x20, 0, 0x8A},   {80, 1, 0x20, 0, 0x8B},
    {81, 1, 0x20, 0, 0x90},   {82, 1, 0x20, 0, 0x91},   {83, 1, 0x20, 0, 0x88},
    {84, 1, 0x20, 0x02, 0},   {85, 1, 0x20, 0, 0x1D},   {86, 1, 0x20, 0, 0x1B},
    {87, 1, 0x20, 0, 0x06},   {88, 1, 0x20, 0, 0x19},   {89, 1, 0x20, 0, 0x05},
    {90, 1, 0x20, 0, 0x11},   {91, 1, 0x20, 0, 0x10},   {92, 3, 0x20, 0, 0x36},
    {95, 1, 0x20, 0x20, 0},   {96, 1, 0x20, 0, 0x52},   {97, 3, 0x20, 0, 0x59},
    {100, 1, 0x20, 0, 0x87},  {101, 1, 0x20, 0, 0x89},  {102, 1, 0x20, 0, 0x64},
    {103, 1, 0x20, 0, 0x85},  {104, 1, 0x20, 0, 0},     {105, 1, 0x20, 0x01, 0},
    {106, 1, 0x20, 0x08, 0},  {107, 1, 0x20, 0x04, 0},  {108, 1, 0x20, 0, 0x2C},
    {109, 1, 0x20, 0x40, 0},  {110, 1, 0xA0, 0x01, 0},  {111, 1, 0x20, 0, 0x65},
    {112, 1, 0x20, 0x10, 0},  {113, 1, 0x20, 0, 0x50},  {114, 1, 0x20, 0, 0x51},
    {115, 1, 0x20, 0, 0x4F},  {116, 1, 0x20, 0, 0x62},  {117, 1, 0x20, 0, 0x63},
    {118, 1, 0x20, 0, 0x58},  {119, 1, 0x20, 0, 0x57},  {120, 5, 0xD0, 0xA2, 0x01},
    {125, 1, 0x20, 0x80, 0},
};

std::array<KeyCode, KEYBOARD_POSITION_COUNT> ExpandRuns()
{
    std::array<KeyCode, KEYBOARD_POSITION_COUNT> codes{};
    for (const KeyCodeRun& run : DEFAULT_KEY_RUNS) {
        // A blank run repeats the blank code rather than counting up.
        const bool counts = run.firstCode != 0;
        for (uint8_t offset = 0; offset < run.keyCount; ++offset) {
            // Run {22, 10, 0x20, 0, 0x1E} gives key 22 code 0x1E and key 31 code 0x27. The index
            // is not checked here, so a run has to end below KEYBOARD_POSITION_COUNT.
            codes[static_cast<size_t>(run.firstKey + offset)] = {
                run.type, run.parameter,
                static_cast<uint8_t>(counts ? run.firstCode + offset : 0)};
        }
    }
    return codes;
}

}  // namespace

const std::array<KeyCode, KEYBOARD_POSITION_COUNT>& KeyboardDefaultKeyCodes()
{
    // A function-local static is initialised exactly once, even if two threads make the first call
    // together.
    static const std::array<KeyCode, KEYBOARD_POSITION_COUNT> codes = ExpandRuns();
    return codes;
}
