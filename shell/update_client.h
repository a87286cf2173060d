#pragma once
// The client of the update service: for one updatable item it posts the
// item's key and installed version and turns the JSON answer into an
// UpdateInfo. Also the installed program version from its uninstall entry
// and the item key of an update descriptor. Requests are synchronous and run
// on the settings window's update-check thread only.

#include <windows.h>
#include <winhttp.h>

#include <string>

#include "platform/duilib/dui_string.h"
#include "shell/device_tables.h"

// Update states of a row (the settings window gives their meaning).
constexpr int UPDATE_STATE_NEWER = 1;
constexpr int UPDATE_STATE_UP_TO_DATE = 7;

// What a check gives when no usable answer came back; the settings window
// counts such a row as failed.
constexpr const char NO_LINK_SERVER[] = "NO_LINK_SERVER";

struct UpdateInfo {
    int status = UPDATE_STATE_UP_TO_DATE;
    int deviceId = 0;
    CDuiString name;
    CDuiString localVersionText;
    CDuiString versionName;
    CDuiString serverVersionText;
    // Where the new version can be fetched; only shown or kept, never fetched.
    CDuiString path;

    void CopyFrom(const UpdateInfo& other) { *this = other; }
};

// Where the service is and how long a request may wait. The deployment's
// values unless a test put others in place; time-outs in milliseconds, 0 for
// none.
struct UpdateServiceConfig {
    std::wstring apiBaseUrl;
    int resolveTimeoutMs = 0;
    int connectTimeoutMs = 60000;
    int sendTimeoutMs = 30000;
    int receiveTimeoutMs = 30000;
};

// The installation's service (deployment_update_url.h) when it is https,
// else the built-in one, with the shipped time-outs.
UpdateServiceConfig DeployedUpdateService();
// Replaces the service the next HttpClientInit takes.
void ConfigureUpdateService(const UpdateServiceConfig& config);

// The WinHTTP handles of the request under way, reachable from another
// thread so that closing them ends a request blocked in a call (the check
// then fails as if no server answered). Once cancelled, no new request
// starts with it.
class CHttpRequestHandles {
public:
    CHttpRequestHandles();
    ~CHttpRequestHandles();
    CHttpRequestHandles(const CHttpRequestHandles&) = delete;
    CHttpRequestHandles& operator=(const CHttpRequestHandles&) = delete;

    // Closes whatever is open now and refuses what comes later.
    void Cancel();
    bool IsCancelled() const;

    // For the requesting thread: keeps the handle, false (and closes it)
    // once cancelled.
    bool Keep(HINTERNET handle);
    // Closes the handles still kept, last opened first.
    void CloseAll();

private:
    mutable CRITICAL_SECTION m_lock;
    HINTERNET m_handles[3] = {};
    int m_count = 0;
    bool m_cancelled = false;
};

// Resets the user agent and the time-outs to the configured service's.
void HttpClientInit();

// The number of answer bytes stored (at most size - 1, the buffer always
// ends with a zero byte); -1 for an empty URL, a method other than GET and
// POST, or a WinHTTP session that cannot be opened. When no request went
// out, or the answer's status is not 2xx, the buffer holds "NO_LINK_SERVER"
// and the result is 0.
int HttpRequest(const wchar_t* method, const wchar_t* url, const char* body, DWORD bodyLength, char* answer,
                DWORD answerSize, CHttpRequestHandles* handles = nullptr);

// hexVersion: a device row (version sent and shown in hexadecimal); 0 for
// the application row (decimal).
UpdateInfo CheckForUpdate(const CDuiString& key, int installedVersion, int hexVersion,
                          CHttpRequestHandles* handles = nullptr);

// "DisplayVersion" of the program's uninstall entry with its dots removed,
// as a decimal number; 0 when it cannot be read.
int GetInstalledVersion();

// "NULL" for a row whose version is 0, else brand_kind_firmware_model_keynumber.
CDuiString BuildUpdateKey(const UpdateDescriptor& row);
