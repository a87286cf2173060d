/*
 * Runs IsBareFileName over a table of names that are accepted as plain file names or refused as
 * paths, empty names or reserved DOS devices.
 */
#include <gtest/gtest.h>

#include "device_link/bare_file_name.h"

namespace {

struct NameCase {
    const wchar_t* name;
    bool bare;
};

TEST(BareFileNameTest, OnlyPlainFileNamesInTheSameFolderAreBare)
{
    // A device name counts only as the whole part before the extension, and COM and LPT only with
    // one digit from 1 to 9: COM1 is refused, COM0, COM10 and xCON pass. A space before the
    // extension does not hide CON.
    const NameCase cases[] = {
        {L"effect1", true},
        {L"2024_03_07_09_05_01_042", true},
        {L"CONSOLE", true},
        {L"COM10", true},
        {L"COM0", true},
        {L"LPT", true},
        {L"xCON", true},
        {L"", false},
        {L"..", false},
        {L"..\\effect1", false},
        {L"sub/effect1", false},
        {L"C:effect1", false},
        // DOS device names, with or without an extension, in any case.
        {L"CON", false},
        {L"con", false},
        {L"PRN", false},
        {L"AUX", false},
        {L"Nul", false},
        {L"NUL.txt", false},
        {L"CON .light", false},
        {L"COM1", false},
        {L"com9", false},
        {L"COM5.x", false},
        {L"LPT1", false},
        {L"lpt9.light", false},
    };
    for (const NameCase& testCase : cases) {
        EXPECT_EQ(IsBareFileName(testCase.name), testCase.bare) << testCase.name;
    }
}

}  // namespace
