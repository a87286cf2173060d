/*
 * Drives the update client over real HTTP against a server inside the test process, and checks how
 * registry values become an installed version and a service address. The service settings are
 * process-wide: the fixture points them at its own server before a test and puts the deployed ones
 * back after it. A test first sets the server's reply, then calls CheckForUpdate or HttpRequest,
 * then looks at the result or at the requests the server recorded. The registry tests at the end
 * need no server.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/deployment_ids.h"
#include "shell/deployment_update_url.h"
#include "shell/language_list.h"
#include "shell/update_client.h"
#include "tests/support/local_http_server.h"
#include "tests/support/registry_sandbox.h"

namespace {

constexpr const wchar_t UNINSTALL_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QORANT";

// Requests against a server of the test's own, with time-outs short enough
// that a silent server costs the test little.
class UpdateClientTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // failed to listen.
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        UseService(server.ApiBaseUrl());
    }
    // The configured service outlives the fixture, so without this reset a later test would still
    // point at a server that is gone.
    void TearDown() override { ConfigureUpdateService(DeployedUpdateService()); }

    static void UseService(const std::wstring& url)
    {
        UpdateServiceConfig config;
        config.apiBaseUrl = url;
        config.connectTimeoutMs = 2000;
        config.sendTimeoutMs = 2000;
        config.receiveTimeoutMs = 2000;
        ConfigureUpdateService(config);
    }

    // gtest builds a new fixture for each test, so the recorded requests start empty and the exact
    // counts of 1 and 0 below hold.
    CLocalHttpServer server;
};

TEST_F(UpdateClientTest, PostsTheFormWithItsZeroByteAndTheThreeHeaders)
{
    server.Reply(200, "{}");
    // The last number picks the notation of the version: with 1, 0x102 is sent as its hex digits
    // "102"; with 0, as in the next test, 1000 is sent as "1000".
    CheckForUpdate(L"K1", 0x102, 1);
    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const ReceivedRequest& request = requests[0];
    EXPECT_EQ(request.RequestLine(), "POST /api/updates HTTP/1.1");
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Accept"), "application/prs.Vomel.v1+json");
    EXPECT_EQ(request.Header("User-Agent"), "WinHTTP Client/1.0");
    // 22 characters of text and the zero byte after them.
    EXPECT_EQ(request.Header("Content-Length"), "23");
    // The explicit length keeps the zero byte in the expected string; built from the literal alone
    // it would stop at 22 characters.
    EXPECT_EQ(request.body, std::string("app_key=K1&version=102\0", 23));
}

TEST_F(UpdateClientTest, TheApplicationRowSendsItsVersionInDecimal)
{
    server.Reply(200, "{}");
    CheckForUpdate(L"K1", 1000, 0);
    const std::vector<ReceivedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, std::string("app_key=K1&version=1000\0", 24));
}

TEST_F(UpdateClientTest, AnswersBecomeUpdateInfo)
{
    // Status 1 means the server's version is higher, 7 that there is nothing to install. In a hex
    // row "0103" is 0x103, above 0x102, so 1; in a decimal row 999 is below 1000, so 7. Hex rows
    // show the server's version text behind a V, decimal rows show version_name. An answer that is
    // not a JSON object leaves even the local text empty.
    const struct {
        const char* answer;
        int installed;
        int hexVersion;
        int status;
        const wchar_t* local;
        const wchar_t* server;
        const wchar_t* name;
    } cases[] = {
        {R"({"version":"0103","name":"QK75","version_name":"fw 1.3","path":"p","device_id":5})", 0x0102, 1, 1,
         L"V0102", L"V0103", L"QK75"},
        {R"({"version":"0102"})", 0x0102, 1, 7, L"V0102", L"V0102", L""},
        {R"({"version":"999","version_name":"0.9.9.9"})", 1000, 0, 7, L"V1000", L"0.9.9.9", L""},
        {R"({"version":"1001","version_name":"1.0.0.1"})", 1000, 0, 1, L"V1000", L"1.0.0.1", L""},
        {R"({"version":"zz"})", 0x0102, 1, 7, L"V0102", L"Vzz", L""},
        // Comments are part of what the reader takes.
        {"{/* newer */ \"version\":\"0200\"}", 0x0102, 1, 1, L"V0102", L"V0200", L""},
        {"<html>not json</html>", 0x0102, 1, 7, L"", L"", L""},
        {R"(["0103"])", 0x0102, 1, 7, L"", L"", L""},
    };
    for (const auto& c : cases) {
        server.Reply(200, c.answer);
        const UpdateInfo info = CheckForUpdate(L"K1", c.installed, c.hexVersion);
        EXPECT_EQ(info.status, c.status) << c.answer;
        EXPECT_EQ(info.localVersionText, c.local) << c.answer;
        EXPECT_EQ(info.serverVersionText, c.server) << c.answer;
        EXPECT_EQ(info.name, c.name) << c.answer;
    }
    // The table does not compare these three fields, so one more full answer covers them.
    server.Reply(200, R"({"version":"0103","version_name":"fw 1.3","path":"https://x/fw.bin","device_id":5})");
    const UpdateInfo info = CheckForUpdate(L"K1", 0x0102, 1);
    EXPECT_EQ(info.versionName, L"fw 1.3");
    EXPECT_EQ(info.path, L"https://x/fw.bin");
    EXPECT_EQ(info.deviceId, 5);
}

TEST_F(UpdateClientTest, ALongAnswerIsCutAtTheBufferAndNothingBeyondItIsWritten)
{
    // The text around the run of letters takes 9 characters in front and 2 behind, hence the 11.
    const std::string answer = "{\"name\":\"" + std::string(150000 - 11, 'a') + "\"}";
    ASSERT_EQ(answer.size(), 150000u);
    server.Reply(200, answer);
    constexpr size_t BUFFER = 102400;
    constexpr char CANARY = '\x5A';
    // The 64 bytes past the size given to HttpRequest hold a known pattern, so a write beyond the
    // buffer shows up as a changed byte.
    std::vector<char> memory(BUFFER + 64, CANARY);
    HttpClientInit();
    const std::wstring url = server.ApiBaseUrl() + L"updates";
    // The last byte of the buffer is kept for the terminator: of 150000 bytes, 102399 are stored
    // and reported, and a zero follows at index 102399.
    EXPECT_EQ(HttpRequest(L"POST", url.c_str(), "x", 2, memory.data(), BUFFER), 102399);
    EXPECT_EQ(std::memcmp(memory.data(), answer.data(), 102399), 0);
    EXPECT_EQ(memory[102399], '\0');
    for (size_t at = BUFFER; at < memory.size(); ++at) {
        ASSERT_EQ(memory[at], CANARY) << at;
    }
    // Cut off inside the name, the answer is no longer valid JSON. The empty name sets this apart
    // from a failed connection, which gives NO_LINK_SERVER.
    const UpdateInfo info = CheckForUpdate(L"K1", 0x0102, 1);
    EXPECT_EQ(info.status, 7);
    EXPECT_EQ(info.name, L"");
    EXPECT_EQ(info.localVersionText, L"");
}

TEST_F(UpdateClientTest, NoUsableAnswerIsAFailedCheck)
{
    // The first and last rows never reach the server, so their reply status plays no part; the
    // middle two are answered, but with an error status whose body must not be used.
    const struct {
        const char* what;
        std::wstring url;
        int status;
    } cases[] = {
        {"nothing listens", L"http://127.0.0.1:" + std::to_wstring(UnusedLocalPort()) + L"/api/", 200},
        {"an error page", server.ApiBaseUrl(), 500},
        {"not found", server.ApiBaseUrl(), 404},
        {"not a URL", L"no url", 200},
    };
    for (const auto& c : cases) {
        UseService(c.url);
        server.Reply(c.status, R"(<html><body>{"version":"ffff"}</body></html>)");
        const UpdateInfo info = CheckForUpdate(L"K1", 0x0102, 1);
        // The name is what marks a failed check, since status 7 is also the result when the
        // installed version is current.
        EXPECT_EQ(info.name, L"NO_LINK_SERVER") << c.what;
        EXPECT_EQ(info.status, 7) << c.what;
        char answer[64] = {};
        HttpClientInit();
        const std::wstring url = c.url + L"updates";
        // Called directly, HttpRequest reports these failures as 0 and leaves the marker text in
        // the caller's buffer, where CheckForUpdate's name shows the same text.
        EXPECT_EQ(HttpRequest(L"GET", url.c_str(), nullptr, 0, answer, sizeof(answer)), 0) << c.what;
        EXPECT_STREQ(answer, "NO_LINK_SERVER") << c.what;
    }
}

TEST_F(UpdateClientTest, RequestsThatCannotStartGiveMinusOne)
{
    server.Reply(200, "ok");
    const std::wstring url = server.ApiBaseUrl() + L"updates";
    char answer[16] = {};
    HttpClientInit();
    // An empty URL or a method other than GET and POST gives -1, unlike the 0 of a request that
    // was tried and failed.
    EXPECT_EQ(HttpRequest(L"POST", L"", "x", 2, answer, sizeof(answer)), -1);
    EXPECT_EQ(HttpRequest(L"PUT", url.c_str(), "x", 2, answer, sizeof(answer)), -1);
    // This count has to come before the next call, which does reach the server. That call also
    // shows that the method's case does not matter.
    EXPECT_EQ(server.Requests().size(), 0u);
    EXPECT_EQ(HttpRequest(L"post", url.c_str(), "x", 2, answer, sizeof(answer)), 2);
    EXPECT_STREQ(answer, "ok");
}

TEST_F(UpdateClientTest, CancelledHandlesStartNoRequest)
{
    server.Reply(200, R"({"version":"ffff"})");
    CHttpRequestHandles handles;
    // Cancelling is remembered: handles cancelled before the call still stop it. The prepared
    // reply has a higher version, so a request that slipped through would change the result.
    handles.Cancel();
    const UpdateInfo info = CheckForUpdate(L"K1", 0x0102, 1, &handles);
    EXPECT_EQ(info.name, L"NO_LINK_SERVER");
    EXPECT_EQ(server.Requests().size(), 0u);
}

// Shared by the test and its thread. The thread writes info before it sets the event, so the test
// may read info once the event is signalled. The event is manual-reset and stays set after a wait.
struct BlockedCheck {
    CHttpRequestHandles handles;
    UpdateInfo info;
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~BlockedCheck() { CloseHandle(ended); }
};

DWORD WINAPI RunCheck(void* parameter)
{
    auto* check = static_cast<BlockedCheck*>(parameter);
    check->info = CheckForUpdate(L"K1", 0x0102, 1, &check->handles);
    SetEvent(check->ended);
    return 0;
}

// Closing the handles ends the blocked call at once where the system
// supports it, else with the receive time-out; either way as a failed check.
TEST_F(UpdateClientTest, ClosingTheHandlesEndsARequestASilentServerHolds)
{
    server.StaySilent();
    BlockedCheck check;
    HANDLE thread = CreateThread(nullptr, 0, RunCheck, &check, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    // The wait must time out, which shows that the check is still held by the silent server when
    // it is cancelled.
    EXPECT_EQ(WaitForSingleObject(check.ended, 200), static_cast<DWORD>(WAIT_TIMEOUT));
    check.handles.Cancel();
    EXPECT_EQ(WaitForSingleObject(check.ended, 20000), WAIT_OBJECT_0);
    // The event is set shortly before the thread returns, and the thread works on an object on
    // this stack, so its end is waited for as well.
    WaitForSingleObject(thread, 20000);
    CloseHandle(thread);
    EXPECT_EQ(check.info.name, L"NO_LINK_SERVER");
    EXPECT_TRUE(check.handles.IsCancelled());
}

class InstalledVersionTest : public ::testing::Test {
protected:
    void TearDown() override { RegDeleteKeyW(HKEY_CURRENT_USER, UNINSTALL_KEY); }

    // Creates the key or opens the existing one, so repeated calls replace the value. The byte
    // count includes the terminator, as REG_SZ data should.
    static void SetDisplayVersion(const wchar_t* text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, L"DisplayVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
};

TEST_F(InstalledVersionTest, DisplayVersionWithoutItsDotsReadAsDecimal)
{
    // A key left by an earlier run would spoil the first check, which expects 0 when there is
    // none.
    RegDeleteKeyW(HKEY_CURRENT_USER, UNINSTALL_KEY);
    EXPECT_EQ(GetInstalledVersion(), 0);
    SetDisplayVersion(L"1.0.0.0");
    EXPECT_EQ(GetInstalledVersion(), 1000);
    SetDisplayVersion(L"2.1.3.4");
    EXPECT_EQ(GetInstalledVersion(), 2134);
    // Text without digits gives 0, the same as a missing key.
    SetDisplayVersion(L"beta");
    EXPECT_EQ(GetInstalledVersion(), 0);
}

TEST(UpdateKeyTest, VersionZeroGivesNullElseTheFiveParts)
{
    UpdateDescriptor row{1, 3, 0, L"VOMEL", L"QK75F1", L"QK75", L"QK75 name", L""};
    // Version zero gives the four-letter text NULL, not an empty string. Otherwise the version
    // only lets the key be built and does not appear in it.
    EXPECT_EQ(BuildUpdateKey(row), L"NULL");
    row.Version = 0x102;
    EXPECT_EQ(BuildUpdateKey(row), L"VOMEL_1_QK75F1_QK75_3");
}

TEST(UpdateServiceTest, TheDeployedServiceIsHttps)
{
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(DeployedUpdateService().apiBaseUrl.rfind(L"https://", 0), 0u);
    EXPECT_EQ(DeployedUpdateService().resolveTimeoutMs, 0);
    EXPECT_EQ(DeployedUpdateService().connectTimeoutMs, 60000);
    EXPECT_EQ(DeployedUpdateService().sendTimeoutMs, 30000);
    EXPECT_EQ(DeployedUpdateService().receiveTimeoutMs, 30000);
}

// What an installation puts in its settings key decides the service only
// when it is an https URL the request can be built on; anything else leaves
// the built-in service.
TEST(UpdateServiceTest, TheInstallationsUrlServesOnlyWhenItIsHttps)
{
    struct Case {
        const wchar_t* stored;
        DWORD type;
        const wchar_t* expected;
    };
    const std::wstring builtIn = CONFIGURED_UPDATE_API_URL;
    // The request appends "updates" to the stored text. Without the final slash that would give
    // "/apiupdates", and after a query it would land in the query, so both are refused although
    // they are https. The last row holds a good URL under the wrong registry type.
    const Case cases[] = {
        {L"https://updates.example.net/api/", REG_SZ, L"https://updates.example.net/api/"},
        {L"https://localhost:8443/api/", REG_SZ, L"https://localhost:8443/api/"},
        {L"http://127.0.0.1:8080/api/", REG_SZ, builtIn.c_str()},
        {L"http://updates.example.net/api/", REG_SZ, builtIn.c_str()},
        {L"ftp://updates.example.net/api/", REG_SZ, builtIn.c_str()},
        {L"https://updates.example.net/api", REG_SZ, builtIn.c_str()},
        {L"https://updates.example.net/api/?next=/", REG_SZ, builtIn.c_str()},
        {L"https:///api/", REG_SZ, builtIn.c_str()},
        {L"not a url", REG_SZ, builtIn.c_str()},
        {L"", REG_SZ, builtIn.c_str()},
        {L"https://updates.example.net/api/", REG_BINARY, builtIn.c_str()},
    };
    for (const Case& c : cases) {
        // A new sandbox for each row keeps one row's value from being seen by the next.
        RegistrySandbox registry;
        ASSERT_TRUE(registry.CreateKey(LANGUAGE_KEY_PATH));
        HKEY key = nullptr;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        RegSetValueExW(key, UPDATE_API_URL_VALUE_NAME, 0, c.type, reinterpret_cast<const BYTE*>(c.stored),
                       static_cast<DWORD>((wcslen(c.stored) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        // The registry has to be read on each call: a result kept from the first row would fail
        // the second.
        EXPECT_EQ(DeployedUpdateService().apiBaseUrl, c.expected) << c.stored;
    }
    RegistrySandbox noKey;
    EXPECT_EQ(DeployedUpdateService().apiBaseUrl, builtIn);
}

}  // namespace
