/*
 * Checks that the update client refuses a TLS server whose certificate is not trusted and accepts
 * the same server once it is. The address and certificate file come from environment variables,
 * and the fixture configures the client with them. Because Wine reads its trusted roots once per
 * process, the second test needs a process in which no certificate check has come before it.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <winhttp.h>

#include <string>

#include "shell/update_client.h"
#include "tests/support/trusted_test_certificate.h"

namespace {

// Gives an empty string when the variable is missing or does not fit: for a value of 512
// characters or more the call returns the size needed, not a length to use.
std::wstring Environment(const wchar_t* name)
{
    wchar_t value[512] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 512);
    return std::wstring(value, length < 512 ? length : 0);
}

// A request with the certificate's issuer check switched off, which the
// program never does: it shows the server answers over TLS, so a failed
// check can only be the certificate's.
std::string AnswerIgnoringTheIssuer(const std::wstring& url)
{
    HINTERNET session = WinHttpOpen(L"test", WINHTTP_ACCESS_TYPE_NO_PROXY, nullptr, nullptr, 0);
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    // A length of -1 with a null pointer asks for pointers into the URL instead of copies. Just
    // the port is used afterwards; host and path are fixed.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    WinHttpCrackUrl(url.c_str(), 0, 0, &parts);
    HINTERNET connection = WinHttpConnect(session, L"localhost", parts.nPort, 0);
    HINTERNET request = WinHttpOpenRequest(connection, L"POST", L"/api/updates", nullptr, WINHTTP_NO_REFERER,
                                           WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    // Lifts the unknown-issuer check alone; a wrong host name or an expired certificate would
    // still fail. It must be set before the request is sent.
    DWORD flags = SECURITY_FLAG_IGNORE_UNKNOWN_CA;
    WinHttpSetOption(request, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof(flags));
    std::string answer;
    if (WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
        WinHttpReceiveResponse(request, nullptr)) {
        char chunk[256];
        DWORD read = 0;
        // A successful read of zero bytes marks the end of the answer.
        while (WinHttpReadData(request, chunk, sizeof(chunk), &read) && read > 0) {
            answer.append(chunk, read);
        }
    }
    WinHttpCloseHandle(request);
    WinHttpCloseHandle(connection);
    WinHttpCloseHandle(session);
    return answer;
}

// serve_over_tls.py runs this exe with the URL of its server and the file
// of its certificate, which nothing in the prefix trusts unless a test makes
// it so.
class HttpsUpdateService : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(url.rfind(L"https://localhost:", 0), 0u) << "run through serve_over_tls.py";
        UpdateServiceConfig config;
        config.apiBaseUrl = url;
        config.connectTimeoutMs = 5000;
        config.sendTimeoutMs = 5000;
        config.receiveTimeoutMs = 5000;
        ConfigureUpdateService(config);
    }
    void TearDown() override { ConfigureUpdateService(DeployedUpdateService()); }

    // Read while the fixture is constructed, so it is ready in SetUp; when the variable is
    // missing, the prefix check there fails.
    const std::wstring url = Environment(L"QORANT_TEST_HTTPS_URL");
};

TEST_F(HttpsUpdateService, ACertificateTheSystemDoesNotTrustFailsTheCheck)
{
    const UpdateInfo refused = CheckForUpdate(L"K1", 0x0102, 1);
    EXPECT_EQ(refused.name, L"NO_LINK_SERVER");
    EXPECT_EQ(refused.status, 7);
    // The offered version 0106 is above 0x0102, so an accepted answer would have given status 1,
    // not 7.
    EXPECT_EQ(AnswerIgnoringTheIssuer(url), R"({"name":"item","version":"0106","version_name":"0.1.0.6"})");
}

TEST_F(HttpsUpdateService, ACertificateTheSystemTrustsIsAnswered)
{
    // Must be a named object made before the check, since the trust ends with its lifetime.
    const TrustedTestCertificate trusted(Environment(L"QORANT_TEST_HTTPS_CERT").c_str());
    ASSERT_TRUE(trusted.IsTrusted());
    const UpdateInfo answered = CheckForUpdate(L"K1", 0x0102, 1);
    EXPECT_EQ(answered.name, L"item");
    EXPECT_EQ(answered.serverVersionText, L"V0106");
    EXPECT_EQ(answered.localVersionText, L"V0102");
    EXPECT_EQ(answered.status, 1);
}

}  // namespace
