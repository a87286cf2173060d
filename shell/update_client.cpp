/*
 * Asks the update service about one item over WinHTTP. CheckForUpdate builds the form body,
 * HttpRequest opens session, connection and request, Exchange sends and reads on them, and
 * ReadAnswerFields compares the answered version with the installed one. Each handle goes into a
 * CHttpRequestHandles as soon as it is opened, so another thread can end a blocked request by
 * Cancel. Failures inside the request travel as negative results until HttpRequest turns them into
 * the NO_LINK_SERVER text. Two settings objects are kept: the configured service, and the copy of
 * it that requests take their time-outs from.
 */
#include "shell/update_client.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "device_link/debug_log.h"
#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "shell/deployment_ids.h"
#include "shell/deployment_update_url.h"

namespace {

constexpr const wchar_t USER_AGENT[] = L"WinHTTP Client/1.0";
constexpr const wchar_t UNINSTALL_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QORANT";
constexpr DWORD ANSWER_BUFFER_BYTES = 102400;
constexpr DWORD LONGEST_DISPLAY_VERSION = 260;

// Read from the deployment at the first call and kept from then on, until ConfigureUpdateService
// replaces it.
UpdateServiceConfig& ConfiguredService()
{
    static UpdateServiceConfig config = DeployedUpdateService();
    return config;
}

// What the next request uses; set by HttpClientInit.
UpdateServiceConfig& ClientSettings()
{
    static UpdateServiceConfig settings = DeployedUpdateService();
    return settings;
}

// Turns a failure into an answer text with a stored count of 0, which CheckForUpdate takes as a
// failed check. The text is cut to fit a shorter buffer.
int NoLinkServer(char* answer, DWORD answerSize)
{
    std::snprintf(answer, answerSize, "%s", NO_LINK_SERVER);
    return 0;
}

bool IsSuccessStatus(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return false;
    }
    return status >= 200 && status < 300;
}

struct CrackedUrl {
    std::wstring host;
    std::wstring path;
    INTERNET_PORT port = 0;
    bool secure = false;
};

bool CrackUrl(const wchar_t* url, CrackedUrl& cracked)
{
    URL_COMPONENTS parts = {};
    parts.dwStructSize = sizeof(parts);
    // A length of -1 with a null pointer makes WinHttpCrackUrl point into url instead of copying.
    // The parts are not zero-terminated, so they are copied by length below.
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url, 0, 0, &parts)) {
        return false;
    }
    cracked.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    cracked.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    // The request needs the query too: "/api/list" and "?x=1" become "/api/list?x=1".
    cracked.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    cracked.port = parts.nPort;
    cracked.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    return true;
}

// One text, single CR LF separators: a blank line inside would end the
// header block early.
std::wstring RequestHeaders(DWORD bodyLength)
{
    return L"Content-Length: " + std::to_wstring(bodyLength) +
           L"\r\nContent-Type: application/x-www-form-urlencoded\r\nAccept:application/prs.Vomel.v1+json\r\n";
}

// Sends the headers and announces the body's length only. The body follows through WriteBody, so a
// second try with another proxy has nothing to take back.
bool Send(HINTERNET request, DWORD bodyLength)
{
    return WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, bodyLength,
                              0) != FALSE;
}

bool SendWithProxy(HINTERNET request, WINHTTP_PROXY_INFO& proxy, DWORD bodyLength)
{
    return WinHttpSetOption(request, WINHTTP_OPTION_PROXY, &proxy, sizeof(proxy)) && Send(request, bodyLength);
}

// The second try through the user's own proxy settings.
bool SendThroughUserProxy(HINTERNET session, HINTERNET request, const wchar_t* url, DWORD bodyLength)
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG user = {};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&user)) {
        return false;
    }
    bool sent = false;
    // A configuration script goes before a named proxy; when the script gives no proxy, the named
    // one is not tried.
    if (user.lpszAutoConfigUrl != nullptr) {
        WINHTTP_AUTOPROXY_OPTIONS options = {};
        options.dwFlags = WINHTTP_AUTOPROXY_AUTO_DETECT | WINHTTP_AUTOPROXY_CONFIG_URL;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP;
        options.lpszAutoConfigUrl = user.lpszAutoConfigUrl;
        options.fAutoLogonIfChallenged = TRUE;
        WINHTTP_PROXY_INFO proxy = {};
        if (WinHttpGetProxyForUrl(session, url, &options, &proxy)) {
            sent = SendWithProxy(request, proxy, bodyLength);
            // WinHTTP allocated these two strings for the caller, who must free them.
            GlobalFree(proxy.lpszProxy);
            GlobalFree(proxy.lpszProxyBypass);
        }
    } else if (user.lpszProxy != nullptr) {
        // Borrows the user's strings, which are freed once, below, after the send.
        WINHTTP_PROXY_INFO proxy = {WINHTTP_ACCESS_TYPE_NAMED_PROXY, user.lpszProxy, user.lpszProxyBypass};
        sent = SendWithProxy(request, proxy, bodyLength);
    }
    GlobalFree(user.lpszAutoConfigUrl);
    GlobalFree(user.lpszProxy);
    GlobalFree(user.lpszProxyBypass);
    return sent;
}

bool WriteBody(HINTERNET request, const char* body, DWORD bodyLength)
{
    DWORD written = 0;
    // An empty body needs no write; a write that took fewer bytes than asked counts as failed.
    return bodyLength == 0 || (WinHttpWriteData(request, body, bodyLength, &written) && written == bodyLength);
}

// Appends the answer up to size - 1 bytes; the rest is read and dropped.
int ReadAnswer(HINTERNET request, char* answer, DWORD answerSize)
{
    DWORD stored = 0;
    std::vector<char> chunk;
    DWORD available = 0;
    while (WinHttpQueryDataAvailable(request, &available) && available > 0) {
        chunk.resize(available);
        DWORD read = 0;
        if (!WinHttpReadData(request, chunk.data(), available, &read) || read == 0) {
            break;
        }
        // One byte stays reserved for the ending zero. With a buffer of 10 and 6 stored, a read of
        // 8 keeps min(8, 3) = 3; after that 0 are kept. stored never passes answerSize - 1, so the
        // unsigned subtraction cannot wrap, given that HttpRequest refuses a size of 0.
        const DWORD kept = std::min(read, answerSize - 1 - stored);
        std::memcpy(answer + stored, chunk.data(), kept);
        stored += kept;
    }
    answer[stored] = '\0';
    return static_cast<int>(stored);
}

// The request on its open handles; the stored byte count, or -2 when no
// usable answer came back.
int Exchange(HINTERNET session, HINTERNET request, const wchar_t* url, const char* body, DWORD bodyLength,
             char* answer, DWORD answerSize, const CHttpRequestHandles& handles)
{
    const std::wstring headers = RequestHeaders(bodyLength);
    if (!WinHttpAddRequestHeaders(request, headers.c_str(), static_cast<DWORD>(-1),
                                  WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_COALESCE_WITH_SEMICOLON)) {
        return -2;
    }
    // The user's proxy is tried only after a failed first send, and not when Cancel caused that
    // failure, because the request handle is closed by then.
    if (!Send(request, bodyLength) &&
        (handles.IsCancelled() || !SendThroughUserProxy(session, request, url, bodyLength))) {
        return -2;
    }
    // Once cancelled the handles are closed and their values may be reused:
    // nothing more is asked of them.
    if (!WriteBody(request, body, bodyLength) || !WinHttpReceiveResponse(request, nullptr) ||
        handles.IsCancelled() || !IsSuccessStatus(request)) {
        return -2;
    }
    return ReadAnswer(request, answer, answerSize);
}

// The wait for the answer's headers has a limit of its own (90 s unless
// set), which some systems apply instead of the receive time-out.
bool LimitWaitForAnswer(HINTERNET request, int receiveTimeoutMs)
{
    DWORD limit = static_cast<DWORD>(receiveTimeoutMs);
    return WinHttpSetOption(request, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &limit, sizeof(limit)) != FALSE;
}

bool IsMethod(const wchar_t* method, const wchar_t* name)
{
    return method != nullptr && _wcsicmp(method, name) == 0;
}

std::string RequestBody(const CDuiString& key, int installedVersion, int hexVersion)
{
    char version[32] = {};
    // The same number reads differently by row: 18 is sent as "12" for a device and as "18" for
    // the application.
    std::snprintf(version, sizeof(version), hexVersion != 0 ? "%x" : "%d", installedVersion);
    return "app_key=" + WideToUtf8(key.GetData()) + "&version=" + version;
}

CDuiString JsonText(const Json::Value& answer, const char* key)
{
    return Utf8ToDuiString(JsonString(answer, key));
}

// Fills info from the answer and sets the status by comparing numbers, not texts. Only a strictly
// greater server version is newer; an equal one is up to date.
void ReadAnswerFields(const Json::Value& answer, int installedVersion, int hexVersion, UpdateInfo& info)
{
    const std::string version = JsonString(answer, "version");
    info.path = JsonText(answer, "path");
    info.name = JsonText(answer, "name");
    info.versionName = JsonText(answer, "version_name");
    info.serverVersionText = L"V" + Utf8ToDuiString(version);
    info.deviceId = JsonInt(answer, "device_id");
    int serverVersion = 0;
    if (hexVersion != 0) {
        // The text is read in the base it was sent in: "0103" is 259, newer than an installed 258,
        // which is shown as "V0102". A text with no leading digits reads as 0.
        serverVersion = static_cast<int>(std::strtoul(version.c_str(), nullptr, 16));
        info.localVersionText.SmallFormat(L"V%04x", installedVersion);
    } else {
        serverVersion = static_cast<int>(std::strtol(version.c_str(), nullptr, 10));
        info.localVersionText.SmallFormat(L"V%d", installedVersion);
        // The application row shows the answer's version name in place of the "V" text set above.
        info.serverVersionText = info.versionName;
    }
    info.status = serverVersion > installedVersion ? UPDATE_STATE_NEWER : UPDATE_STATE_UP_TO_DATE;
}

// An https URL with a host whose path ends in "/" with nothing after it,
// so that "updates" can follow. Answers are trusted only over a verified
// connection, so nothing else is taken from an installation.
bool IsUsableApiBaseUrl(const std::wstring& url)
{
    CrackedUrl cracked;
    // The path here includes the query and fragment: "/api/" passes, "/api" fails on its last
    // character, and "/api/?a/" ends in a slash but is refused for its question mark.
    return !url.empty() && CrackUrl(url.c_str(), cracked) && cracked.secure && !cracked.host.empty() &&
           !cracked.path.empty() && cracked.path.back() == L'/' &&
           cracked.path.find_first_of(L"?#") == std::wstring::npos;
}

}  // namespace

UpdateServiceConfig DeployedUpdateService()
{
    UpdateServiceConfig config;
    config.apiBaseUrl = InstalledUpdateApiUrl();
    if (!IsUsableApiBaseUrl(config.apiBaseUrl)) {
        // An installation that sets no URL is the plain case and is not logged.
        if (!config.apiBaseUrl.empty()) {
            DebugLog(L"UPDATE_API_URL is not a usable https URL: the built-in service is asked");
        }
        config.apiBaseUrl = CONFIGURED_UPDATE_API_URL;
    }
    return config;
}

void ConfigureUpdateService(const UpdateServiceConfig& config)
{
    // The next CheckForUpdate uses the new URL at once; the time-outs reach requests when
    // HttpClientInit copies them.
    ConfiguredService() = config;
}

CHttpRequestHandles::CHttpRequestHandles()
{
    InitializeCriticalSection(&m_lock);
}

CHttpRequestHandles::~CHttpRequestHandles()
{
    CloseAll();
    DeleteCriticalSection(&m_lock);
}

void CHttpRequestHandles::Cancel()
{
    EnterCriticalSection(&m_lock);
    // The flag is set before the handles are closed. A Keep that ran earlier has its handle in the
    // array, where CloseAll finds it; one that runs later is refused. So no handle slips through
    // between the two steps.
    m_cancelled = true;
    LeaveCriticalSection(&m_lock);
    CloseAll();
}

bool CHttpRequestHandles::IsCancelled() const
{
    EnterCriticalSection(&m_lock);
    const bool cancelled = m_cancelled;
    LeaveCriticalSection(&m_lock);
    return cancelled;
}

// Takes ownership whatever the result: after false the handle is already closed and the caller
// must not use it. The three places hold the session, the connection and the request of a single
// HttpRequest, so the object serves one request at a time.
bool CHttpRequestHandles::Keep(HINTERNET handle)
{
    EnterCriticalSection(&m_lock);
    const bool kept = !m_cancelled && m_count < static_cast<int>(std::size(m_handles));
    if (kept) {
        m_handles[m_count++] = handle;
    }
    LeaveCriticalSection(&m_lock);
    if (!kept) {
        WinHttpCloseHandle(handle);
    }
    return kept;
}

void CHttpRequestHandles::CloseAll()
{
    EnterCriticalSection(&m_lock);
    while (m_count > 0) {
        // The count drops under the lock with each close, so when Cancel and the requesting thread
        // both come here, each handle is closed just once. Going backwards closes the request
        // before its connection and the session last.
        WinHttpCloseHandle(m_handles[--m_count]);
        m_handles[m_count] = nullptr;
    }
    LeaveCriticalSection(&m_lock);
}

void HttpClientInit()
{
    ClientSettings() = ConfiguredService();
}

// Runs one request from opening the session to closing its handles. Bad arguments and a session
// that cannot be opened return -1 with the buffer untouched; later failures leave result at -2,
// which the last line turns into the NO_LINK_SERVER text and 0.
int HttpRequest(const wchar_t* method, const wchar_t* url, const char* body, DWORD bodyLength, char* answer,
                DWORD answerSize, CHttpRequestHandles* handles)
{
    if (url == nullptr || *url == L'\0' || (!IsMethod(method, L"GET") && !IsMethod(method, L"POST")) ||
        answer == nullptr || answerSize == 0) {
        return -1;
    }
    const UpdateServiceConfig& settings = ClientSettings();
    // Certificates are checked as the system does by default: no security
    // flag is ever lowered.
    HINTERNET session =
        WinHttpOpen(USER_AGENT, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (session == nullptr) {
        return -1;
    }
    CHttpRequestHandles ownHandles;
    // Without the caller's object the request works the same, but no other thread can cancel it.
    CHttpRequestHandles& kept = handles != nullptr ? *handles : ownHandles;
    CrackedUrl cracked;
    int result = -2;
    // The session is handed over first, so it gets closed whichever later step fails. The
    // time-outs are set on it before the connection and request are made from it.
    if (kept.Keep(session) &&
        WinHttpSetTimeouts(session, settings.resolveTimeoutMs, settings.connectTimeoutMs, settings.sendTimeoutMs,
                           settings.receiveTimeoutMs) &&
        CrackUrl(url, cracked)) {
        HINTERNET connection = WinHttpConnect(session, cracked.host.c_str(), cracked.port, 0);
        // A connection refused by Keep is closed already, so no request may be opened on it.
        HINTERNET request = connection != nullptr && kept.Keep(connection)
                                ? WinHttpOpenRequest(connection, method, cracked.path.c_str(), nullptr,
                                                     WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                     cracked.secure ? WINHTTP_FLAG_SECURE : 0)
                                : nullptr;
        if (request != nullptr && kept.Keep(request) && LimitWaitForAnswer(request, settings.receiveTimeoutMs)) {
            result = Exchange(session, request, url, body, bodyLength, answer, answerSize, kept);
        }
    }
    // Empties the object on success and failure alike, so the caller can pass it again for the
    // next row. After a Cancel there may be nothing left to close.
    kept.CloseAll();
    return result < 0 ? NoLinkServer(answer, answerSize) : result;
}

UpdateInfo CheckForUpdate(const CDuiString& key, int installedVersion, int hexVersion, CHttpRequestHandles* handles)
{
    UpdateInfo info;
    // The service takes the form text with its terminating zero byte,
    // counted in the length.
    const std::string body = RequestBody(key, installedVersion, hexVersion);
    // Joined without a separator: the base URL has to end in a slash, which DeployedUpdateService
    // checks for an installation's URL.
    const std::wstring url = ConfiguredService().apiBaseUrl + L"updates";
    std::vector<char> answer(ANSWER_BUFFER_BYTES, '\0');
    // Copies the configured time-outs before each check, so a changed configuration applies from
    // the next one.
    HttpClientInit();
    const int stored = HttpRequest(L"POST", url.c_str(), body.c_str(), static_cast<DWORD>(body.size() + 1),
                                   answer.data(), ANSWER_BUFFER_BYTES, handles);
    // No answer (-1 included) is a failed check, never "up to date".
    if (stored <= 0) {
        info.name = Utf8ToDuiString(NO_LINK_SERVER);
        return info;
    }
    Json::Value root;
    // The text is built by length from the stored bytes. Anything but a JSON object leaves info at
    // its defaults, with an empty name.
    if (ParseJsonText(std::string(answer.data(), static_cast<size_t>(stored)), root) && root.isObject()) {
        ReadAnswerFields(root, installedVersion, hexVersion, info);
    }
    return info;
}

int GetInstalledVersion()
{
    // One element more than the size offered to the registry call, and zero-filled, so the text
    // ends even when the value fills the rest.
    wchar_t value[LONGEST_DISPLAY_VERSION + 1] = {};
    DWORD size = LONGEST_DISPLAY_VERSION * sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, UNINSTALL_KEY, L"DisplayVersion", RRF_RT_ANY, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return 0;
    }
    // The converted text belongs to this function and is freed with delete[]; a null result is
    // read as an empty text, giving 0.
    char* ansi = WideToAnsi(value);
    std::string digits = ansi != nullptr ? ansi : "";
    delete[] ansi;
    // Without its dots "1.2.3" is read as 123, the decimal form that the application row compares.
    RemoveChar(digits, '.');
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

CDuiString BuildUpdateKey(const UpdateDescriptor& row)
{
    if (row.Version == 0) {
        return L"NULL";
    }
    CDuiString key;
    // Brand "B", kind 1, firmware code "F", model "M" and key number 2 give "B_1_F_M_2".
    key.Format(L"%s_%d_%s_%s_%d", row.Brand.GetData(), row.Kind, row.FirmwareCode.GetData(), row.Model.GetData(),
               row.KeyNumber);
    return key;
}
