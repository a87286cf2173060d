#pragma once
// A worker's stop owned by a test, set as a worker's owner sets it: the flag
// first, then the event.

#include <windows.h>

#include <atomic>

#include "devices/worker_stop.h"

class OwnedWorkerStop {
public:
    explicit OwnedWorkerStop(bool set = false)
        : m_event(CreateEventW(nullptr, TRUE, set ? TRUE : FALSE, nullptr)), m_flag(set)
    {
    }
    ~OwnedWorkerStop() { CloseHandle(m_event); }
    OwnedWorkerStop(const OwnedWorkerStop&) = delete;
    OwnedWorkerStop& operator=(const OwnedWorkerStop&) = delete;

    WorkerStop View() const { return WorkerStop{m_event, &m_flag}; }
    HANDLE Event() const { return m_event; }
    void Set()
    {
        m_flag.store(true);
        SetEvent(m_event);
    }

private:
    HANDLE m_event;
    std::atomic<bool> m_flag;
};
