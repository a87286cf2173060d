/*
 * Checks how one stored macro event becomes the four bytes the device plays: a delay in two bytes,
 * low byte first, a type that also carries the press flag, and a button. The table pairs JSON
 * texts with expected bytes, and each text passes through a real file and the JSON reader before
 * ReadMacroEvent converts it. Fields that are missing or of the wrong kind give zeros and do not
 * make the conversion fail.
 */
#include <gtest/gtest.h>

#include <string>

#include "device_link/json_file_helper.h"
#include "device_link/macro_event.h"
#include "tests/support/temp_folder.h"

namespace {

struct MacroEventCase {
    const char* event;
    std::uint8_t delayLow;
    std::uint8_t delayHigh;
    std::uint8_t type;
    std::uint8_t button;
};

// The temporary folder lives until the return value has been built, so the file is still there
// while it is read.
Json::Value ParseEvent(const std::string& text)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"event.json");
    WriteBytes(path, text);
    return CJsonFileHelper().ReadJsonFile(path.c_str());
}

}  // namespace

TEST(MacroEventTest, TurnsStoredEventsIntoTheFourDeviceBytes)
{
    // A delay of 300 is 0x012C, stored as 2C 01. The action "down", in lower case only, adds 0x80
    // to the type, so 10 becomes 0x8A. A button keeps its low byte, 260 becoming 4. Delay texts
    // are read up to the first character that is not a digit: "12ms" is 12 and "abc" is 0.
    const MacroEventCase cases[] = {
        {R"({"Action": "down", "Button": 4, "Type": 10, "Delay": "300"})", 0x2C, 0x01, 0x8A, 0x04},
        {R"({"Action": "down", "Button": 4, "Type": 10, "Delay": 300})", 0x2C, 0x01, 0x8A, 0x04},
        {R"({"Action": "Down", "Button": 4, "Type": 10, "Delay": 300})", 0x2C, 0x01, 0x0A, 0x04},
        {R"({"Action": "up", "Button": 1, "Type": 1, "Delay": "0"})", 0x00, 0x00, 0x01, 0x01},
        {R"({"Button": 260, "Type": 5, "Delay": "abc"})", 0x00, 0x00, 0x05, 0x04},
        {R"({"Action": "down", "Type": 1, "Delay": "65535"})", 0xFF, 0xFF, 0x81, 0x00},
        {R"({"Action": "down", "Type": 1, "Delay": "12ms"})", 0x0C, 0x00, 0x81, 0x00},
        // Delays the editor shows as 65535 play as 65535, not as their low 16 bits.
        {R"({"Action": "up", "Type": 1, "Delay": 70000})", 0xFF, 0xFF, 0x01, 0x00},
        {R"({"Action": "up", "Type": 1, "Delay": "70000"})", 0xFF, 0xFF, 0x01, 0x00},
        {R"({"Action": "up", "Type": 1, "Delay": "-5"})", 0xFF, 0xFF, 0x01, 0x00},
        {R"({"Action": "up", "Type": 1, "Delay": "99999999999"})", 0xFF, 0xFF, 0x01, 0x00},
        {R"({"Action": "up", "Type": 1})", 0x00, 0x00, 0x01, 0x00},
        {R"({"Action": 1, "Type": "9", "Button": [], "Delay": {}})", 0x00, 0x00, 0x00, 0x00},
    };
    for (const MacroEventCase& testCase : cases) {
        SCOPED_TRACE(testCase.event);
        // No row expects 0xEE, so a byte that the conversion failed to set would be noticed.
        MacroDeviceEvent deviceEvent = {0xEE, 0xEE, 0xEE, 0xEE};
        // True is expected for each row, even the last, where no field has a usable kind. The
        // result does not tell a caller that values were replaced by zeros.
        EXPECT_TRUE(ReadMacroEvent(ParseEvent(testCase.event), deviceEvent));
        EXPECT_EQ(deviceEvent.delayLow, testCase.delayLow);
        EXPECT_EQ(deviceEvent.delayHigh, testCase.delayHigh);
        EXPECT_EQ(deviceEvent.type, testCase.type);
        EXPECT_EQ(deviceEvent.button, testCase.button);
    }
}
