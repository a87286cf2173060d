/*
 * Runs a small HTTP server that takes one connection at a time. The constructor opens the listener
 * and starts a thread, which passes each accepted socket to ServeConnection; that either holds it
 * open or reads a request, stores it and answers. The test's thread sets the answer and reads the
 * results through members guarded by m_lock, which is released during socket reads and writes so
 * that these calls don't wait for a slow client. Until Reply is called, the answer is status 200
 * with an empty body.
 */
#include "tests/support/local_http_server.h"

#include <ws2tcpip.h>

#include <cstdlib>

namespace {

SOCKET ListenOnLoopback(int& port)
{
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays 0, which lets the system pick a free one; getsockname then reads back which
    // it was.
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof(address);
    if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 8) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listener != INVALID_SOCKET) {
            closesocket(listener);
        }
        return INVALID_SOCKET;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// Reads until the blank line and the body its Content-Length names.
ReceivedRequest ReadRequest(SOCKET connection)
{
    std::string data;
    char chunk[4096];
    size_t headEnd = std::string::npos;
    ReceivedRequest request;
    for (;;) {
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            // Keeps the line break of the last header, so that Header finds an end for its value
            // too.
            request.head = data.substr(0, headEnd + 2);
        }
        if (headEnd != std::string::npos) {
            // Without a Content-Length the text is empty and strtoul gives 0, so the request is
            // complete at the blank line.
            const size_t wanted = std::strtoul(request.Header("Content-Length").c_str(), nullptr, 10);
            // With headEnd at 40 and 5 bytes wanted, the body starts at 44 and the loop reads on
            // until data holds 49 bytes.
            if (data.size() - (headEnd + 4) >= wanted) {
                request.body = data.substr(headEnd + 4, wanted);
                return request;
            }
        }
        const int got = recv(connection, chunk, sizeof(chunk), 0);
        // When the client closes early or the read fails, what has arrived is returned: the body
        // stays empty, and so does the head if no blank line came.
        if (got <= 0) {
            return request;
        }
        data.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace

std::string ReceivedRequest::Header(const std::string& name) const
{
    // The leading line break ties the match to the start of a header line, so "Length" does not
    // match inside "Content-Length". Case must match as well.
    const std::string key = "\r\n" + name + ":";
    const size_t at = head.find(key);
    if (at == std::string::npos) {
        return std::string();
    }
    size_t start = at + key.size();
    while (start < head.size() && head[start] == ' ') {
        ++start;
    }
    return head.substr(start, head.find("\r\n", start) - start);
}

std::string ReceivedRequest::RequestLine() const
{
    return head.substr(0, head.find("\r\n"));
}

CLocalHttpServer::CLocalHttpServer()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    m_listener = ListenOnLoopback(m_port);
    if (m_listener != INVALID_SOCKET) {
        m_thread = CreateThread(nullptr, 0, Serve, this, 0, nullptr);
    }
}

// Closing the listener ends the accept loop; held connections close last,
// so a client waiting on them sees the end of the stream.
CLocalHttpServer::~CLocalHttpServer()
{
    if (m_listener != INVALID_SOCKET) {
        closesocket(m_listener);
    }
    if (m_thread != nullptr) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    // No lock is needed here, as the thread that fills the list has ended.
    for (SOCKET held : m_heldOpen) {
        closesocket(held);
    }
    WSACleanup();
}

std::wstring CLocalHttpServer::ApiBaseUrl() const
{
    return L"http://127.0.0.1:" + std::to_wstring(m_port) + L"/api/";
}

void CLocalHttpServer::Reply(int status, const std::string& body)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_status = status;
    m_body = body;
    // Ends the silence for later connections; those already held stay open and unanswered.
    m_silent = false;
}

void CLocalHttpServer::StaySilent()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_silent = true;
}

std::vector<ReceivedRequest> CLocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

int CLocalHttpServer::HeldOpenCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_heldOpen.size());
}

DWORD WINAPI CLocalHttpServer::Serve(void* self)
{
    auto* server = static_cast<CLocalHttpServer*>(self);
    for (;;) {
        const SOCKET connection = accept(server->m_listener, nullptr, nullptr);
        if (connection == INVALID_SOCKET) {
            return 0;
        }
        server->ServeConnection(connection);
    }
}

void CLocalHttpServer::ServeConnection(SOCKET connection)
{
    std::unique_lock<std::mutex> guard(m_lock);
    // Decided before anything is read, so a held connection adds nothing to Requests.
    if (m_silent) {
        m_heldOpen.push_back(connection);
        return;
    }
    guard.unlock();
    const ReceivedRequest request = ReadRequest(connection);
    guard.lock();
    // Stored before the answer goes out, so a client that has its reply can already find its
    // request in Requests.
    m_requests.push_back(request);
    // Built under the lock, so status and body come from the same Reply call: the latest one made
    // by the time the request was read.
    const std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " Reply\r\nContent-Type: text/plain\r\n" +
                              "Content-Length: " + std::to_string(m_body.size()) +
                              "\r\nConnection: close\r\n\r\n" + m_body;
    guard.unlock();
    size_t sent = 0;
    // One send may take fewer bytes than offered, so the rest is offered again.
    while (sent < reply.size()) {
        const int part = send(connection, reply.data() + sent, static_cast<int>(reply.size() - sent), 0);
        if (part <= 0) {
            break;
        }
        sent += static_cast<size_t>(part);
    }
    shutdown(connection, SD_SEND);
    closesocket(connection);
}

int UnusedLocalPort()
{
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    // Returned as it is when no listener could be opened.
    int port = 0;
    const SOCKET probe = ListenOnLoopback(port);
    closesocket(probe);
    WSACleanup();
    return port;
}
