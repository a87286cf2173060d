#pragma once
// An HTTP server on 127.0.0.1 (an ephemeral port) on its own thread, for the
// update client's tests: it keeps every request it receives as raw bytes and
// gives each the reply set beforehand, or, when told to stay silent, keeps
// the connection open without a word until the server stops.

#include <winsock2.h>
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

struct ReceivedRequest {
    std::string head;  // request line and headers, up to the blank line
    std::string body;  // as many bytes as its Content-Length names
    std::string Header(const std::string& name) const;
    std::string RequestLine() const;
};

class CLocalHttpServer {
public:
    CLocalHttpServer();
    ~CLocalHttpServer();
    CLocalHttpServer(const CLocalHttpServer&) = delete;
    CLocalHttpServer& operator=(const CLocalHttpServer&) = delete;

    bool IsListening() const { return m_listener != INVALID_SOCKET; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>/api/"
    std::wstring ApiBaseUrl() const;

    void Reply(int status, const std::string& body);
    void StaySilent();
    std::vector<ReceivedRequest> Requests() const;
    // Connections a silent server keeps without a word.
    int HeldOpenCount() const;

private:
    static DWORD WINAPI Serve(void* self);
    void ServeConnection(SOCKET connection);

    mutable std::mutex m_lock;
    std::vector<ReceivedRequest> m_requests;
    std::vector<SOCKET> m_heldOpen;
    int m_status = 200;
    std::string m_body;
    bool m_silent = false;
    SOCKET m_listener = INVALID_SOCKET;
    int m_port = 0;
    HANDLE m_thread = nullptr;
};

// A port on 127.0.0.1 where nothing listens (bound, then closed).
int UnusedLocalPort();
