/*
 * Writes and reads JSON files in a temporary folder and checks both the parsed values and the raw
 * bytes on disk. The writing tests cover encoding, line ends, and what remains when a file cannot
 * be replaced or its folder is absent; the reading tests cover which documents are refused and
 * come back as null. Failures are observed through return values, the captured debug log and the
 * contents of the folder.
 */
#include "device_link/json_file_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>

#include "device_link/text_utils.h"
#include "tests/support/debug_log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

Json::Value NestedDocument()
{
    Json::Value document;
    // The game pad sign lies outside the basic plane: two UTF-16 units as a wide string, four
    // bytes in UTF-8. A conversion that handled each unit alone would break it.
    document["ProfileName"] = WideToUtf8(L"配置文件一 🎮");
    document["Light"]["Mode"] = 3;
    document["Light"]["Colors"].append(0xFF0000);
    document["Light"]["Colors"].append(0x00FF00);
    document["Enabled"] = true;
    return document;
}

}  // namespace

TEST(JsonFileHelperTest, RoundTripKeepsTextOutsideTheBasicPlane)
{
    TempFolder folder;
    CJsonFileHelper helper;
    const std::wstring path = folder.File(L"profile.Json");

    helper.WriteJsonFile(path.c_str(), NestedDocument());
    Json::Value readBack = helper.ReadJsonFile(path.c_str());

    EXPECT_EQ(readBack, NestedDocument());
    EXPECT_EQ(Utf8ToDuiString(readBack["ProfileName"].asString()), L"配置文件一 🎮");
}

TEST(JsonFileHelperTest, WrittenFileUsesCrLfAndEndsWithAnEmptyLine)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"layout.Json");
    CJsonFileHelper().WriteJsonFile(path.c_str(), NestedDocument());

    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    // The five bytes are the closing brace and two CR LF pairs, the second of which makes the
    // empty last line.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), "}\r\n\r\n");
    // Visits each line feed in turn and requires a carriage return before it; the position is
    // checked first so that the index at - 1 stays valid.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
        ASSERT_GT(at, 0u);
        EXPECT_EQ(bytes[at - 1], '\r') << "bare line feed at byte " << at;
    }
    // jsoncpp's styled layout indents by three spaces.
    EXPECT_NE(bytes.find("\r\n   \"Enabled\""), std::string::npos);
}

TEST(JsonFileHelperTest, UnreadableDocumentsReadAsNull)
{
    TempFolder folder;
    struct Case {
        const wchar_t* name;
        bool created;
        std::string bytes;
    };
    // The NUL case gives its length, 15, because the 14 characters of the document are followed by
    // a zero byte that a plain C string would drop. The next four hold broken UTF-8: a lone
    // Latin-1 byte, an overlong form, an encoded surrogate and a sequence missing its last byte.
    // In the large case the value alone fills the limit, so the braces, key and quotes push the
    // document 12 bytes over it.
    const Case cases[] = {
        {L"missing.Json", false, ""},
        {L"empty.Json", true, ""},
        {L"malformed.Json", true, "{ \"Mode\": 3, "},
        {L"text.Json", true, "not json at all"},
        // The reader throws past its nesting limit.
        {L"nested.Json", true, std::string(100000, '[')},
        // The reader itself would take these whole.
        {L"nul.Json", true, std::string("{\"Name\": \"ab\"}\0", 15)},
        {L"latin1.Json", true, "{\"Name\": \"caf\xE9\"}"},
        {L"overlong.Json", true, "{\"Name\": \"\xC0\xAF\"}"},
        {L"surrogate.Json", true, "{\"Name\": \"\xED\xA0\x80\"}"},
        {L"cut.Json", true, "{\"Name\": \"\xE4\xB8\"}"},
        {L"large.Json", true, "{\"Name\": \"" + std::string(CJsonFileHelper::LARGEST_DOCUMENT_BYTES, 'x') + "\"}"},
    };
    for (const Case& testCase : cases) {
        const std::wstring path = folder.File(testCase.name);
        if (testCase.created) {
            ASSERT_TRUE(WriteBytes(path, testCase.bytes));
        }
        // Only the first 40 bytes go into the failure message, since two of the documents are very
        // long.
        EXPECT_TRUE(CJsonFileHelper().ReadJsonFile(path.c_str()).isNull()) << std::string(testCase.bytes, 0, 40);
    }
    // The counterpart to the refused cases: valid sequences of two, three and four bytes must come
    // through unchanged, so the encoding check cannot simply refuse everything beyond ASCII.
    const std::string wellFormed = "{\"Name\": \"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\"}";
    ASSERT_TRUE(WriteBytes(folder.File(L"utf8.Json"), wellFormed));
    EXPECT_EQ(CJsonFileHelper().ReadJsonFile(folder.File(L"utf8.Json").c_str())["Name"].asString(),
              "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80");
}

TEST(JsonFileHelperTest, EmptyFileReportsItsPathAndEveryOpenIsLogged)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"empty.Json");
    ASSERT_TRUE(WriteBytes(path, ""));
    // The capture starts after the file is prepared, so it covers the read that follows.
    DebugLogCapture log;

    CJsonFileHelper().ReadJsonFile(path.c_str());

    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains(L"readjsonFile 错误吗：："));
}

TEST(JsonFileHelperTest, CommentsAreAllowedWhenReading)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"commented.Json");
    ASSERT_TRUE(WriteBytes(path, "// seeded from the template\r\n{ \"Mode\" : 2 }\r\n"));
    EXPECT_EQ(CJsonFileHelper().ReadJsonFile(path.c_str())["Mode"].asInt(), 2);
}

TEST(JsonFileHelperTest, FailedReplaceLeavesTheOldFileWhole)
{
    TempFolder folder;
    const std::wstring path = folder.File(L"locked.Json");
    CJsonFileHelper helper;
    helper.WriteJsonFile(path.c_str(), NestedDocument());
    const std::string before = ReadBytes(path);

    // An open handle that does not share deletion makes the replace fail.
    HANDLE holder = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    DebugLogCapture log;
    Json::Value other;
    other["Mode"] = 9;
    EXPECT_FALSE(helper.WriteJsonFileChecked(path.c_str(), other));
    // The plain call returns 0 on this failed write, and the reason appears only in the log; a
    // caller that has to react to a failure needs WriteJsonFileChecked.
    EXPECT_EQ(helper.WriteJsonFile(path.c_str(), other), 0);
    // Until this handle is closed, Windows refuses to delete or replace the file.
    CloseHandle(holder);

    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(log.Contains(L"WriteJsonFile: cannot replace"));
    WIN32_FIND_DATAW found;
    // The search fails when no name matches, so an invalid handle means that the failed writes
    // left no temporary file in the folder.
    HANDLE search = FindFirstFileW(folder.File(L"*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
    }
}

TEST(JsonFileHelperTest, WriteIntoAMissingFolderFailsAndCreatesNothing)
{
    TempFolder folder;
    // The folder absent is never created, so the write has nowhere to go; it must report false and
    // not build the path itself.
    const std::wstring path = folder.File(L"absent\\profile.Json");
    EXPECT_FALSE(CJsonFileHelper().WriteJsonFileChecked(path.c_str(), NestedDocument()));
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(JsonFileHelperTest, TimeStampHasTheStoredIdentifierFormat)
{
    const std::string stamp = CJsonFileHelper().GetTimeStamp();
    // The whole stamp must match: four digits, five groups of two and a final three, as in
    // 2024_03_07_09_05_01_042.
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}(_\d{2}){5}_\d{3})"))) << stamp;
}
